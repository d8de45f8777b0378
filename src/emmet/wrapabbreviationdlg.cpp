/*
 * Shows the dialog that asks for an abbreviation and previews its result. Each change of the text
 * runs UpdatePreview, which calls the given expander and sets the preview, the problem line and
 * the OK button from what it returns. Accepting checks the expansion once more and then stores the
 * abbreviation in the history.
 */
#include "wrapabbreviationdlg.h"
#include "emmetoptions.h"
#include "editor/dialogsupport.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

CWrapAbbreviationDlg::CWrapAbbreviationDlg(ProfileStore &profile, Preview preview, int tabSize, QWidget *parent)
    : QDialog(parent), profile_(profile), expand_(std::move(preview)), abbreviation_(MakeHistoryCombo(0, this)),
      preview_(new QPlainTextEdit(this)), problem_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Wrap with Abbreviation"));
    LoadComboHistory(profile, kAbbreviationHistory, abbreviation_);
    // Starts with an empty field whatever the history loaded. The change signal is not connected
    // yet, so this triggers no preview.
    abbreviation_->setEditText(QString());
    preview_->setReadOnly(true);
    preview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    preview_->setTabStopDistance(preview_->fontMetrics().horizontalAdvance(u' ') * std::clamp(tabSize, 1, 32));
    preview_->setFocusPolicy(Qt::NoFocus);
    problem_->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(QStringLiteral("&Abbreviation:"), abbreviation_));
    layout->addWidget(abbreviation_);
    layout->addWidget(new QLabel(QStringLiteral("Result:"), this));
    layout->addWidget(preview_, 1);
    layout->addWidget(problem_);
    layout->addWidget(MakeOkCancelButtons(this));
    connect(abbreviation_, &QComboBox::editTextChanged, this, [this] { UpdatePreview(); });
    // Sets the first state, with OK disabled for the empty field. It must follow the creation of
    // the buttons, which UpdatePreview looks up.
    UpdatePreview();
    resize(480, 320);
}

QString CWrapAbbreviationDlg::abbreviation() const { return abbreviation_->currentText().trimmed(); }

void CWrapAbbreviationDlg::UpdatePreview()
{
    const QString abbr = abbreviation();
    // An empty abbreviation gives a default result, which counts as ok: no problem is shown, and
    // only the isEmpty test below keeps OK disabled.
    const EmmetResult r = abbr.isEmpty() ? EmmetResult{} : expand_(abbr);
    preview_->setPlainText(r.ok() ? TakeFields(r.text).text : QString());
    problem_->setText(r.error);
    problem_->setVisible(!r.ok());
    if (auto *ok = findChild<QDialogButtonBox *>()) ok->button(QDialogButtonBox::Ok)->setEnabled(!abbr.isEmpty() && r.ok());
}

void CWrapAbbreviationDlg::accept()
{
    // Returning without QDialog::accept keeps the dialog open and leaves the history unchanged.
    if (abbreviation().isEmpty() || !expand_(abbreviation()).ok()) return;
    AddToComboHistory(abbreviation_, abbreviation());
    SaveComboHistory(profile_, kAbbreviationHistory, abbreviation_);
    QDialog::accept();
}
