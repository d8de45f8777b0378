/*
 * Connects spelling to the user: word actions in a view's context menu, the Next Misspelling
 * command, and the two spelling options of the main window. RegisterSpellingCommands is for one
 * view and InstallSpelling for a main window, which also configures the shared Spelling object if
 * nothing has yet. Handlers that change what is accepted or chosen go through that object, whose
 * changed signal brings the marks up to date.
 */
#include "spellingcommands.h"
#include "spelldictionary.h"
#include "spelling.h"
#include "spellmarks.h"
#include "spelllanguagedlg.h"
#include "core/appsettings.h"
#include "core/commandids.h"
#include "editor/chtmlview.h"
#include "framework/commandrouting.h"
#include "framework/dialogrunner.h"
#include "framework/messages.h"
#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QStandardPaths>

namespace {

constexpr int kMostSuggestions = 8;

// Leaves the menu as it is unless position lies on a marked word. The actions are children of the
// menu and go with it; their handlers use view as context, so they are disconnected if the view is
// destroyed first.
void AddWordItems(CHTMLView *view, QMenu &menu, qsizetype position)
{
    const std::optional<CSpellMarks::Word> w = CSpellMarks::For(view)->MarkedAt(position);
    if (!w) return;
    const QStringList suggestions = w->dictionary->Suggest(w->text, kMostSuggestions);
    QList<QAction *> items;
    for (const QString &s : suggestions) {
        items << new QAction(QString(s).replace('&', QStringLiteral("&&")), &menu);   // an & is no mnemonic here
        // The byte range and the suggestion are copied, as w and s are gone when the user picks an
        // item. The range fits only while the page stays unchanged between opening the menu and
        // choosing.
        QObject::connect(items.last(), &QAction::triggered, view, [view, start = w->start, end = w->end, s] {
            view->SetSelection(start, end);
            view->ReplaceSelection(s);   // one undo step
        });
    }
    if (items.isEmpty()) {
        items << new QAction(QStringLiteral("(No Suggestions)"), &menu);
        items.last()->setEnabled(false);
    }
    auto *add = new QAction(QStringLiteral("A&dd to Dictionary"), &menu);
    QObject::connect(add, &QAction::triggered, view, [word = w->text] {
        QString error;
        if (!Spelling::Instance().AddToPersonal(word, &error)) ShowMessage(error, MessageIcon::Warning);
    });
    auto *ignore = new QAction(QStringLiteral("I&gnore All"), &menu);
    QObject::connect(ignore, &QAction::triggered, view, [word = w->text] { Spelling::Instance().IgnoreAll(word); });
    items << menu.addSeparator() << add << ignore << menu.addSeparator();
    // The items go above what the menu already holds; with a null first, insertActions appends
    // them.
    QAction *first = menu.actions().isEmpty() ? nullptr : menu.actions().first();
    menu.insertActions(first, items);
}

} // namespace

void RegisterSpellingCommands(CHTMLView &view)
{
    CHTMLView *v = &view;
    // Called for its effect: the first call creates the marks object as a child of the view, and
    // it watches the view from then on.
    CSpellMarks::For(v);
    v->AddContextMenuItems([v](QMenu &menu, qsizetype position) { AddWordItems(v, menu, position); });
    v->commands().On(ID_EDIT_NEXT_MISSPELLING, [v] {
        if (CSpellMarks::For(v)->GoToNext()) return;
        // Reasons are tried from the broadest down: no dictionary, the option off, highlighting
        // off. The last message is left for when none of these applies.
        const QString unavailable = Spelling::Instance().unavailable();
        emit v->statusMessage(!unavailable.isEmpty()                    ? unavailable
                              : !v->host().settings().checkSpelling     ? QStringLiteral("Spelling is not checked: Options > Check Spelling is off")
                              : !v->host().settings().syntaxHighlighting ? QStringLiteral("Spelling is checked with Options > Syntax Highlighting on, which tells the text from the markup")
                                                                          : QStringLiteral("No misspelt words in this page"));
    });
}

void InstallSpelling(QMainWindow *win, CommandMap &commands, AppSettings &settings, QAction *checkAction)
{
    Spelling &sp = Spelling::Instance();
    // A second window, or a test that gave its own folders, keeps the dictionaries already found.
    if (!sp.configured())
        sp.Configure(SystemDictionaryFolders(),
                     QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("words.txt"));
    sp.SetChosen(settings.spellingLanguage);
    // The handlers keep this pointer, so settings must outlive them.
    AppSettings *s = &settings;
    commands.On(ID_OPTIONS_CHECK_SPELLING, [s] {
        // Flipped before OptionsChanged, because the views read the setting when they mark again.
        s->checkSpelling = s->checkSpelling ? 0 : 1;
        Spelling::Instance().OptionsChanged();
    });
    commands.OnUpdate(ID_OPTIONS_CHECK_SPELLING, [s](CommandState &st) {
        const bool available = Spelling::Instance().unavailable().isEmpty();
        st.enabled = available;
        // Without a dictionary the item shows unchecked, while the stored setting stays as it was.
        st.checked = available && s->checkSpelling != 0;
    });
    if (checkAction && !sp.unavailable().isEmpty()) {
        checkAction->setStatusTip(sp.unavailable());
        checkAction->setToolTip(sp.unavailable());
        // Adds to the present text, so this is meant to run once for an action.
        checkAction->setText(checkAction->text() + QStringLiteral(" (No Dictionary Installed)"));
    }
    commands.On(ID_OPTIONS_SPELLING_LANGUAGE, [s, win] {
        Spelling &sp = Spelling::Instance();
        CSpellLanguageDlg dlg(sp.installedNames(), sp.fallback(), win);
        if (RunModal(dlg) != QDialog::Accepted || dlg.chosen().isEmpty()) return;
        // InstallSpelling reads this setting back when it runs; SetChosen applies the choice now.
        s->spellingLanguage = dlg.chosen();
        sp.SetChosen(dlg.chosen());
    });
    commands.OnUpdate(ID_OPTIONS_SPELLING_LANGUAGE,
                      [](CommandState &st) { st.enabled = Spelling::Instance().unavailable().isEmpty(); });
}
