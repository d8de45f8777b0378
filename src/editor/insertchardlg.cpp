/*
 * Lets the user enter one character and shows the reference for it below the field. Each change of
 * the field goes through OnEditChange, which cuts the text to one character, updates the reference
 * and switches OK on or off. On OK, accept works the reference out again from the field and writes
 * it to the caller's record, which must outlive the dialog; cancelling leaves the record as it
 * was.
 */
#include "insertchardlg.h"
#include "editor/dialogsupport.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CInsertCharDlg::CInsertCharDlg(QWidget *parent, CharEntityInfo *record, TextEncoding encoding)
    : QDialog(parent), record_(record), encoding_(encoding)
{
    setWindowTitle(tr("Insert Character"));
    character_ = WithId(new QComboBox(this), 1077);
    character_->setEditable(true);
    character_->setInsertPolicy(QComboBox::NoInsert);
    character_->setCompleter(nullptr);   // completion would turn a typed "a" into a listed "A"
    character_->addItems(OfferedCharacters());
    // Adding items to an empty combo box selects the first one, which this undoes. The handler is
    // connected at the end, so the setup does not reach it.
    character_->setCurrentIndex(-1);
    character_->setEditText(QString());
    reference_ = WithId(new QLineEdit(this), 1012);
    reference_->setReadOnly(true);
    auto *buttons = MakeOkCancelButtons(this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setEnabled(false);

    auto *label = new QLabel(tr("Character:"), this);
    label->setBuddy(character_);
    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(character_, 0, 1);
    grid->addWidget(reference_, 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);

    // Picking from the list sets the field's text too, so one handler serves both.
    connect(character_, &QComboBox::editTextChanged, this, &CInsertCharDlg::OnEditChange);
}

QString CInsertCharDlg::ReferenceFor(const QString &text) const
{
    return FormatCharReference(CharacterCode(FirstCharacter(text), encoding_));
}

void CInsertCharDlg::OnEditChange(const QString &text)
{
    if (text.isEmpty()) {
        ok_->setEnabled(false);
        reference_->clear();
        return;
    }
    ok_->setEnabled(true);
    const char32_t code = FirstCharacter(text);
    const QString first = QString::fromUcs4(&code, 1);
    // For "xy" the field is set to "x" and the nested call fills in the reference; this outer call
    // must then return, as its text is out of date.
    if (text != first) {
        character_->setEditText(first);   // comes back here with the one character
        return;
    }
    reference_->setText(ReferenceFor(text));
    character_->lineEdit()->selectAll();   // the next key replaces the character
}

void CInsertCharDlg::accept()
{
    record_->text = ReferenceFor(character_->currentText());
    QDialog::accept();
}
