/*
 * Builds the find and replace window and carries its buttons, shortcuts and the menu's repeated
 * search to the editor it currently points at. Each action refreshes the buttons, stops if its
 * button is disabled or the editor refuses commands, runs a fresh EditorSearch with the options
 * read from the widgets, and reports the outcome. The widgets themselves hold the last search, so
 * it can be repeated while the dialog is closed. The current editor is a guarded pointer that
 * changes on opening, on a repeated search and when the keyboard focus moves.
 */
#include "findreplacedlg.h"
#include "core/commandids.h"
#include "framework/commandrouting.h"
#include "framework/commandtable.h"
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

using SB = QsciScintillaBase;

CFindReplaceDlg::CFindReplaceDlg(QWidget *parent) : QDialog(parent)
{
    setModal(false);
    findText_ = new QLineEdit;
    findText_->setObjectName("findText");
    auto *findLabel = new QLabel(tr("Fi&nd what:"));
    findLabel->setObjectName("findLabel");
    findLabel->setBuddy(findText_);
    replaceText_ = new QLineEdit;
    replaceText_->setObjectName("replaceText");
    replaceLabel_ = new QLabel(tr("Rep&lace with:"));
    replaceLabel_->setObjectName("replaceLabel");
    replaceLabel_->setBuddy(replaceText_);

    matchCase_ = new QCheckBox(tr("Match &case"));
    matchCase_->setObjectName("matchCase");
    wholeWord_ = new QCheckBox(tr("Match &whole word only"));
    wholeWord_->setObjectName("wholeWord");
    regex_ = new QCheckBox(tr("Regular e&xpression"));
    regex_->setObjectName("regex");
    regex_->setToolTip(tr("ECMAScript syntax, matched within one line at a time; "
                          "\\1 to \\9 in the replacement insert the groups"));
    wrapAround_ = new QCheckBox(tr("Wra&p around"));
    wrapAround_->setObjectName("wrapAround");
    wrapAround_->setChecked(true);

    status_ = new QLabel;
    status_->setObjectName("status");

    findNext_ = new QPushButton(tr("&Find Next"));
    findNext_->setObjectName("findNext");
    // As the default button it also answers Enter pressed in either text field.
    findNext_->setDefault(true);
    findPrevious_ = new QPushButton(tr("Find Pre&vious"));
    findPrevious_->setObjectName("findPrevious");
    replace_ = new QPushButton(tr("&Replace"));
    replace_->setObjectName("replace");
    replaceAll_ = new QPushButton(tr("Replace &All"));
    replaceAll_->setObjectName("replaceAll");
    close_ = new QPushButton(tr("Close"));
    close_->setObjectName("close");

    auto *fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(findText_, 0, 1);
    fields->addWidget(replaceLabel_, 1, 0);
    fields->addWidget(replaceText_, 1, 1);
    auto *options = new QVBoxLayout;
    options->addWidget(matchCase_);
    options->addWidget(wholeWord_);
    options->addWidget(regex_);
    options->addWidget(wrapAround_);
    fields->addLayout(options, 2, 1);
    fields->addWidget(status_, 3, 0, 1, 2);
    // Row 4 is empty and takes the spare height, which keeps the fields together at the top.
    fields->setRowStretch(4, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(findNext_);
    buttons->addWidget(findPrevious_);
    buttons->addWidget(replace_);
    buttons->addWidget(replaceAll_);
    buttons->addWidget(close_);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    connect(findNext_, &QPushButton::clicked, this, &CFindReplaceDlg::FindNext);
    connect(findPrevious_, &QPushButton::clicked, this, &CFindReplaceDlg::FindPrevious);
    connect(replace_, &QPushButton::clicked, this, &CFindReplaceDlg::Replace);
    connect(replaceAll_, &QPushButton::clicked, this, &CFindReplaceDlg::ReplaceAll);
    // Rejecting only hides the dialog, so the text and options are still there for FindAgain.
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // An outcome shown for the old text no longer applies to the new one, and the buttons depend
    // on whether there is any text.
    connect(findText_, &QLineEdit::textChanged, this, [this] {
        status_->clear();
        UpdateButtons();
    });
    // The menu's keys for the last search work here too.
    for (const QKeySequence &key : AcceleratorsFor(ID_EDIT_FIND_NEXT))
        new QShortcut(key, this, this, &CFindReplaceDlg::FindNext);
    for (const QKeySequence &key : AcceleratorsFor(ID_EDIT_FIND_PREV))
        new QShortcut(key, this, this, &CFindReplaceDlg::FindPrevious);

    // Follow the editor the user works in, as long as it belongs to our window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The focus may land on a child of the editor, so the walk goes up through the parents. It
        // stops at the first window: with the focus in this dialog's own fields it ends at the
        // dialog, and the current editor is kept.
        for (QWidget *w = now; w; w = w->parentWidget()) {
            if (auto *ed = qobject_cast<QsciScintilla *>(w)) {
                // An editor under another top-level window is left to that window's own dialog.
                if (parentWidget() && ed->window() == parentWidget()->window()) SetEditor(ed);
                return;
            }
            if (w->isWindow()) return;
        }
    });
    UpdateButtons();
}

// The dialog is found again as a direct child of the top-level window, so no separate pointer has
// to be kept, and Qt deletes it together with that window.
CFindReplaceDlg *CFindReplaceDlg::ForWindow(QWidget *w)
{
    QWidget *top = w->window();
    if (auto *dlg = top->findChild<CFindReplaceDlg *>(QString(), Qt::FindDirectChildrenOnly)) return dlg;
    return new CFindReplaceDlg(top);
}

void CFindReplaceDlg::OpenFind(QsciScintilla *editor) { Open(editor, false); }

void CFindReplaceDlg::OpenReplace(QsciScintilla *editor) { Open(editor, true); }

// Find and Replace are the same dialog with the replacement widgets hidden or shown. The editor
// has to be set first, because the seed is read from its selection.
void CFindReplaceDlg::Open(QsciScintilla *editor, bool replace)
{
    SetEditor(editor);
    setWindowTitle(replace ? tr("Replace") : tr("Find"));
    replaceLabel_->setVisible(replace);
    replaceText_->setVisible(replace);
    replace_->setVisible(replace);
    replaceAll_->setVisible(replace);
    const QString seed = SelectionAsSearchText();
    // With no usable selection the previous search text stays.
    if (!seed.isEmpty()) findText_->setText(seed);
    // Setting the same text again sends no textChanged, so the old outcome is cleared here as
    // well.
    status_->clear();
    // Hidden widgets take no room in the layout, so the size is worked out after the visibility
    // changes.
    adjustSize();
    show();
    raise();
    activateWindow();
    findText_->setFocus();
    findText_->selectAll();
}

void CFindReplaceDlg::FindAgain(QsciScintilla *editor, bool forward)
{
    SetEditor(editor);
    if (findText_->text().isEmpty()) return OpenFind(editor);
    Find(forward);
}

// Setting the same editor again returns early, so a click back into the text does not wipe the
// last outcome from the status line.
void CFindReplaceDlg::SetEditor(QsciScintilla *editor)
{
    if (editor_ == editor) return;
    editor_ = editor;
    status_->clear();
    UpdateButtons();
}

// A short one-line selection, when it converts to text and back unchanged.
QString CFindReplaceDlg::SelectionAsSearchText() const
{
    if (!editor_) return {};
    const long start = editor_->SendScintilla(SB::SCI_GETSELECTIONSTART);
    const long len = editor_->SendScintilla(SB::SCI_GETSELECTIONEND) - start;
    // The limit counts bytes, not characters: 200 two-byte UTF-8 characters make 400 bytes and are
    // not used as a seed.
    if (len <= 0 || len > 256) return {};
    // Sized by Scintilla itself: a rectangular selection's text differs from its range.
    QByteArray bytes(editor_->SendScintilla(SB::SCI_GETSELTEXT, 0, static_cast<void *>(nullptr)), Qt::Uninitialized);
    editor_->SendScintilla(SB::SCI_GETSELTEXT, 0, static_cast<void *>(bytes.data()));
    // The size Scintilla gave includes the terminating null, which is not part of the text.
    bytes.chop(1);
    if (bytes.contains('\n') || bytes.contains('\r') || bytes.contains('\0')) return {};
    const bool utf8 = editor_->SendScintilla(SB::SCI_GETCODEPAGE) == SB::SC_CP_UTF8;
    const QString text = utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    // Bytes that do not survive the round trip would make a search that misses the selection
    // itself. In UTF-8 mode a lone byte E9 decodes to U+FFFD, which encodes as EF BF BD, so the
    // seed is empty.
    return EditorSearch::DocumentBytes(editor_, text) == bytes ? text : QString();
}

SearchOptions CFindReplaceDlg::Options() const
{
    SearchOptions o;
    o.findText = findText_->text();
    o.matchCase = matchCase_->isChecked();
    o.wholeWord = wholeWord_->isChecked();
    o.regex = regex_->isChecked();
    o.wrapAround = wrapAround_->isChecked();
    return o;
}

// The enabled states set here are also the guards that Find, Replace and ReplaceAll test before
// they touch the editor, so each calls this first. A destroyed editor reads as null and disables
// all four buttons.
void CFindReplaceDlg::UpdateButtons()
{
    const bool canFind = editor_ && !findText_->text().isEmpty();
    // canFind comes first because it proves that the editor exists before it is asked for its
    // read-only state.
    const bool canReplace = canFind && !editor_->isReadOnly();
    findNext_->setEnabled(canFind);
    findPrevious_->setEnabled(canFind);
    replace_->setEnabled(canReplace);
    replaceAll_->setEnabled(canReplace);
}

void CFindReplaceDlg::FindNext() { Find(true); }

void CFindReplaceDlg::FindPrevious() { Find(false); }

// Whether the editor can be searched now; if not, the status line says why.
bool CFindReplaceDlg::EditorTakesCommands()
{
    // An editor that is not a CommandTarget has no reason to refuse, and an empty reason means
    // that it can be searched.
    const auto *target = dynamic_cast<const CommandTarget *>(editor_.data());
    const QString why = target ? target->WhyNoCommands() : QString();
    if (!why.isEmpty()) ShowStatus(why, true);
    return why.isEmpty();
}

void CFindReplaceDlg::Find(bool forward)
{
    UpdateButtons();   // the editor may have gone or become read-only
    // Both find buttons are set alike, so the state of Find Next stands for either direction. The
    // test matters for shortcuts and FindAgain, which do not go through a button.
    if (!findNext_->isEnabled() || !EditorTakesCommands()) return;
    EditorSearch search(editor_, Options());
    Report(search.Find(forward), forward);
}

void CFindReplaceDlg::Replace()
{
    UpdateButtons();
    if (!replace_->isEnabled() || !EditorTakesCommands()) return;
    EditorSearch search(editor_, Options());
    // The search after a replacement goes forward, whichever way the last find went, and the
    // status line tells its outcome.
    Report(search.Replace(replaceText_->text(), true), true);
}

void CFindReplaceDlg::ReplaceAll()
{
    UpdateButtons();
    if (!replaceAll_->isEnabled() || !EditorTakesCommands()) return;
    EditorSearch search(editor_, Options());
    // Qt stacks override cursors, so this one must be paired with the restore below; a return
    // added between them would leave the wait cursor on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int count = search.ReplaceAll(replaceText_->text());
    QGuiApplication::restoreOverrideCursor();
    // A count of 0 can mean no match, a pattern that does not compile or text that cannot be
    // encoded; result() tells which.
    if (count == 0)
        Report(search.result(), true);
    else
        ShowStatus(count == 1 ? tr("Replaced 1 occurrence.") : tr("Replaced %1 occurrences.").arg(count), false);
}

void CFindReplaceDlg::Report(EditorSearch::Result result, bool forward)
{
    // Found passes an empty text to wipe an earlier message. Wrapping counts as success and does
    // not beep; the three failures do.
    switch (result) {
    case EditorSearch::Found: ShowStatus(QString(), false); break;
    case EditorSearch::Wrapped:
        ShowStatus(forward ? tr("Passed the end of the document; continued from the start.")
                           : tr("Passed the start of the document; continued from the end."),
                   false);
        break;
    case EditorSearch::NotFound: ShowStatus(tr("Not found."), true); break;
    case EditorSearch::InvalidPattern: ShowStatus(tr("Invalid regular expression."), true); break;
    case EditorSearch::Unencodable:
        ShowStatus(tr("The search text has characters that this document cannot hold."), true);
        break;
    }
}

void CFindReplaceDlg::ShowStatus(const QString &text, bool beep)
{
    status_->setText(text);
    // Closed, the dialog says it in its window's status bar.
    auto *frame = qobject_cast<QMainWindow *>(parentWidget());
    // The message stays for five seconds. A dialog whose parent is not a QMainWindow has no status
    // bar to use and sets only its own label.
    if (!isVisible() && frame && frame->statusBar()) frame->statusBar()->showMessage(text, 5000);
    if (beep) QApplication::beep();
}
