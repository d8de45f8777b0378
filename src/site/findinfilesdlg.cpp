/*
 * Gathers the options of a Find in Files search. The constructor builds the fields, fills their
 * histories from the profile and then sets the starting texts. From then on the widgets are the
 * only state: options() reads them into a SiteSearchOptions and SetOptions() writes one back.
 * accept() builds the expression from options() and keeps the dialog open when it is invalid, so
 * histories are stored only for a search that can run.
 */
#include "findinfilesdlg.h"
#include "editor/dialogsupport.h"
#include "framework/filedialogs.h"
#include "framework/messages.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// Each string names the profile section of one field's history. The constructor and accept() must
// use the same one, and changing it leaves the entries already saved unread.
const QString kTextHistory = QStringLiteral("Find in Files MRU");
const QString kPatternHistory = QStringLiteral("File Patterns MRU");
const QString kFolderHistory = QStringLiteral("Find Folder MRU");
const QString kReplaceHistory = QStringLiteral("Replace in Files MRU");
} // namespace

CFindInFilesDlg::CFindInFilesDlg(ProfileStore &profile, const QString &text, const QString &folder, QWidget *parent)
    : QDialog(parent), profile_(profile), text_(MakeHistoryCombo(0, this)), patterns_(MakeHistoryCombo(0, this)),
      folder_(MakeHistoryCombo(0, this)), regex_(new QCheckBox(QStringLiteral("Regular e&xpression"), this)),
      case_(new QCheckBox(QStringLiteral("Match &case"), this)), word_(new QCheckBox(QStringLiteral("&Whole word"), this)),
      replacing_(new QCheckBox(QStringLiteral("&Replace with:"), this)), replacement_(MakeHistoryCombo(0, this))
{
    setWindowTitle(QStringLiteral("Find in Files"));
    // The histories come before the starting texts, so whatever text loading leaves in a field is
    // replaced by the setEditText calls further down.
    LoadComboHistory(profile, kTextHistory, text_);
    LoadComboHistory(profile, kPatternHistory, patterns_);
    LoadComboHistory(profile, kFolderHistory, folder_);
    LoadComboHistory(profile, kReplaceHistory, replacement_);
    replacement_->setEditText(QString());
    // Set by hand because the box starts unchecked and toggled is sent only on a change; the
    // connection below takes over from the first click.
    replacement_->setEnabled(false);
    connect(replacing_, &QCheckBox::toggled, replacement_, &QWidget::setEnabled);
    text_->setEditText(text);
    patterns_->setEditText(DefaultSearchPatterns().join(u';'));
    folder_->setEditText(QDir::toNativeSeparators(folder));
    auto *browse = new QPushButton(QStringLiteral("&Browse..."), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        FileDialogRequest request;
        request.mode = FileDialogRequest::Folder;
        request.parent = this;
        request.caption = QStringLiteral("Folder to Search");
        request.initialPath = folder_->currentText();
        const QStringList chosen = RunFileDialog(request);
        // An empty list means that no folder was chosen, and the folder already typed stays.
        if (!chosen.isEmpty()) folder_->setEditText(QDir::toNativeSeparators(chosen.first()));
    });
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse);
    auto *form = new QFormLayout(this);
    form->addRow(MakeLabel(QStringLiteral("Fi&nd what:"), text_), text_);
    form->addRow(QString(), regex_);
    form->addRow(QString(), case_);
    form->addRow(QString(), word_);
    // The check box takes the place of the row's label, so it both names the field and switches it
    // on.
    form->addRow(replacing_, replacement_);
    form->addRow(MakeLabel(QStringLiteral("File &patterns:"), patterns_), patterns_);
    form->addRow(MakeLabel(QStringLiteral("&Folder:"), folder_), folderRow);
    auto *buttons = MakeOkCancelButtons(this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Find"));
    form->addRow(buttons);
}

SiteSearchOptions CFindInFilesDlg::options() const
{
    SiteSearchOptions o;
    o.text = text_->currentText();
    o.regularExpression = regex_->isChecked();
    o.matchCase = case_->isChecked();
    o.wholeWord = word_->isChecked();
    o.patterns = SplitSearchPatterns(patterns_->currentText());
    // The field shows the platform's separators, while paths inside the program use '/'. Blanks
    // around a pasted folder are dropped; those in the search text are kept, since they may be
    // part of what is sought.
    o.folder = QDir::fromNativeSeparators(folder_->currentText().trimmed());
    o.replacing = replacing_->isChecked();
    // Read even when the box is off; it is o.replacing that tells whether the text counts.
    o.replacement = replacement_->currentText();
    return o;
}

void CFindInFilesDlg::SetOptions(const SiteSearchOptions &o)
{
    text_->setEditText(o.text);
    regex_->setChecked(o.regularExpression);
    case_->setChecked(o.matchCase);
    word_->setChecked(o.wholeWord);
    // Joined with ';', one of the signs SplitSearchPatterns separates at, so that options() gets
    // the same patterns back.
    patterns_->setEditText(o.patterns.join(u';'));
    folder_->setEditText(QDir::toNativeSeparators(o.folder));
    // A change here also enables or disables the replacement field, through the toggled
    // connection.
    replacing_->setChecked(o.replacing);
    replacement_->setEditText(o.replacement);
}

void CFindInFilesDlg::accept()
{
    QString error;
    // The expression is built just to test it. This catches an empty text as well as a bad regular
    // expression, and returning without QDialog::accept() leaves the dialog open with the input
    // intact.
    if (!SiteSearchExpression(options(), &error).isValid()) {
        ShowMessage(error, MessageIcon::Warning, MessageButtons::Ok, this);
        text_->setFocus();
        return;
    }
    for (auto [combo, section] : {std::pair{text_, kTextHistory}, {patterns_, kPatternHistory}, {folder_, kFolderHistory},
                                  {replacement_, kReplaceHistory}}) {
        // A replacement text left over from an unticked box was not used, so it stays out of the
        // history.
        if (combo == replacement_ && !replacing_->isChecked()) continue;
        AddToComboHistory(combo, combo->currentText());
        SaveComboHistory(profile_, section, combo);
    }
    QDialog::accept();
}
