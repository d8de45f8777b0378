/*
 * Edits one tag in a dialog, working on the text in its boxes and touching the caller's tag only
 * when OK passes the checks. The tag must therefore outlive the dialog. Line breaks are "\n" on
 * the way into a box and "\r\n" again on the way out.
 */
#include "edittagdlg.h"
#include "core/stringids.h"
#include "customtags/customtaglist.h"
#include "editor/dialogsupport.h"
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// A multi-line box that keeps long lines unbroken and leaves Tab to move the focus.
QPlainTextEdit *MakeTextBox(int id, const QFont *font, QWidget *parent)
{
    auto *box = WithId(new QPlainTextEdit(parent), id);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (font) box->setFont(*font);
    return box;
}

void SetBoxText(QPlainTextEdit *box, const QString &text) { box->setPlainText(QString(text).replace("\r\n", "\n")); }

// The raw text keeps what plain text would change (a no-break space); only its
// line breaks become "\r\n".
QString BoxText(const QPlainTextEdit *box)
{
    // The raw text marks its breaks with Unicode separators instead of "\n", so both kinds are
    // replaced: "a", a paragraph separator and "b" become "a\r\nb".
    QString text = box->document()->toRawText();
    for (const QChar breakChar : {QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        text.replace(breakChar, QLatin1String("\r\n"));
    return text;
}

} // namespace

CEditTagDlg::CEditTagDlg(QWidget *parent, CCustomTag *tag, const QFont *displayFont) : QDialog(parent), tag_(tag)
{
    setWindowTitle(tr("Edit Tag"));
    name_ = WithId(new QLineEdit(this), 1070);
    start_ = MakeTextBox(1001, displayFont, this);
    end_ = MakeTextBox(1002, displayFont, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(tr("Tag &name:"), name_));
    layout->addWidget(name_);
    layout->addWidget(MakeLabel(tr("&Start text:"), start_));
    layout->addWidget(start_, 1);
    layout->addWidget(MakeLabel(tr("&End text:"), end_));
    layout->addWidget(end_, 1);
    layout->addWidget(MakeOkCancelButtons(this));
    resize(320, 320);

    // No end text without a start text.
    connect(start_, &QPlainTextEdit::textChanged, this, [this] { end_->setEnabled(!start_->document()->isEmpty()); });
    name_->setText(tag_->name);
    SetBoxText(start_, tag_->startText);
    SetBoxText(end_, tag_->endText);
    // Sets the first state without relying on a change signal: for a new tag the start box is
    // empty, so the end box opens disabled.
    end_->setEnabled(!start_->document()->isEmpty());
}

// Both checks come before the first write, so a refused OK leaves the tag as it was and the dialog
// open. Only empty input is refused; a name or start text of spaces passes.
void CEditTagDlg::accept()
{
    if (name_->text().isEmpty()) return RefuseField(name_, IDS_NEED_TAG_NAME);
    if (start_->document()->isEmpty()) return RefuseField(start_, IDS_EMPTY_TAG);
    tag_->name = name_->text();
    tag_->startText = BoxText(start_);
    tag_->endText = BoxText(end_);
    QDialog::accept();
}
