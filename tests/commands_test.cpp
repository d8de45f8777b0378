/*
 * Checks the path of a command from a menu item or key, through the router, to the object that
 * handles it, and the way its state comes back as enabled and check marks. The first tests use
 * bare targets and routers, the next ones walk the static command, accelerator and menu tables,
 * and the rest run the application with its main frame. Menu actions keep their last known state,
 * so tests that change the program from outside call UpdateCommandStates before reading them.
 * Tests that press keys first make the window active and give the view the focus.
 */
#include "core/commandids.h"
#include "framework/commandrouting.h"
#include "framework/commandtable.h"
#include "editor/chtmlview.h"
#include "editor/findreplacedlg.h"
#include "support/apptest.h"
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

TEST(CommandRouting, FirstTargetWithAHandlerTakesTheCommand)
{
    // The view and the frame have no handlers and must be passed over. Command 1 has two, in the
    // document and the main frame, and only the document's may run.
    CommandTarget view, doc, frame, main, app;
    QStringList ran;
    doc.commands().On(1, [&] { ran << "doc"; });
    main.commands().On(1, [&] { ran << "main"; });
    main.commands().On(2, [&] { ran << "main2"; });
    app.commands().On(3, [&] { ran << "app"; });
    CommandRouter router([&] { return QList<CommandTarget *>{&view, &doc, &frame, &main, &app}; });
    EXPECT_TRUE(router.Execute(1));
    EXPECT_TRUE(router.Execute(2));
    EXPECT_TRUE(router.Execute(3));
    // No target handles 4, so Execute reports false and adds nothing to the list.
    EXPECT_FALSE(router.Execute(4));
    EXPECT_EQ(ran, QStringList({"doc", "main2", "app"}));
}

TEST(CommandRouting, RangeHandlersGetTheId)
{
    CommandTarget view, main;
    QList<int> ids;
    view.commands().OnRange(ID_CUSTOM_FIRST, ID_CUSTOM_LAST, [&](int id) { ids << id; });
    CommandRouter router([&] { return QList<CommandTarget *>{&view, &main}; });
    // Both ends of the range belong to it. The separator's id and the id after the last one lie
    // outside, so five commands are sent and three arrive.
    for (int id : {ID_CUSTOM_SEPARATOR, ID_CUSTOM_FIRST, 10500, ID_CUSTOM_LAST, ID_CUSTOM_LAST + 1}) router.Execute(id);
    EXPECT_EQ(ids, QList<int>({ID_CUSTOM_FIRST, 10500, ID_CUSTOM_LAST}));
}

TEST(CommandRouting, UnreachableCommandsAreDisabledAndUpdateHandlersDecide)
{
    CommandTarget view, main;
    bool on = true;
    main.commands().On(5, [] {});
    main.commands().On(6, [] {});
    // The update handler sits on the view while the handler for 6 sits on the main frame. The
    // state is thus decided separately from who runs the command, and can disable one that has a
    // reachable handler.
    view.commands().OnUpdate(6, [&](CommandState &s) {
        s.enabled = false;
        s.checked = on;
    });
    // The router asks for the chain at each query, so changing this list later takes effect
    // without a new router, as when the active view changes.
    QList<CommandTarget *> chain{&view, &main};
    CommandRouter router([&] { return chain; });
    EXPECT_TRUE(router.State(5).enabled);
    EXPECT_FALSE(router.State(6).enabled);
    EXPECT_EQ(router.State(6).checked, std::optional<bool>(true));
    // Nothing handles 7 in the chain, so it is disabled without an update handler saying so.
    EXPECT_FALSE(router.State(7).enabled);
    chain = {&view};   // the main frame's handler is out of reach
    EXPECT_FALSE(router.State(5).enabled);
}

// Every id on a menu or an accelerator has a row in the command table, and no
// row is there twice. A key is written once, in the accelerator table: no
// command's text names one, and a menu shows at most one key per command.
TEST(CommandTable, MenusAndAcceleratorsNameOnlyKnownCommands)
{
    QSet<int> seen;
    for (const CommandInfo &c : CommandTable()) {
        EXPECT_FALSE(seen.contains(c.id)) << c.id;
        seen.insert(c.id);
        EXPECT_TRUE(c.menuText && *c.menuText) << c.id;
        EXPECT_FALSE(QString::fromUtf8(c.menuText).contains('\t')) << c.menuText;
    }
    QSet<int> withMenuKey;
    for (const Accelerator &a : AcceleratorTable()) {
        // A command may have several keys, but only one may be marked for the menu, so the others
        // are left out of the count.
        if (!a.onMenu) continue;
        EXPECT_FALSE(withMenuKey.contains(a.id)) << a.key.toString().toStdString();
        withMenuKey.insert(a.id);
    }
    // A std::function, because the lambda calls itself for the nested entries and needs a name it
    // can capture.
    std::function<void(const QList<MenuEntry> &)> walk = [&](const QList<MenuEntry> &items) {
        for (const MenuEntry &e : items) {
            if (e.kind == MenuEntry::Command) {
                EXPECT_NE(FindCommand(e.id), nullptr) << e.id;
            }
            walk(e.items);
        }
    };
    walk(MainMenuLayout());
    walk(DocumentMenuLayout());
    for (const Accelerator &a : AcceleratorTable()) EXPECT_NE(FindCommand(a.id), nullptr) << a.id;
    // The order counts as well: Ctrl+C comes before the older Ctrl+Ins.
    EXPECT_EQ(AcceleratorsFor(ID_EDIT_COPY), QList<QKeySequence>({QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")}));
}

// The key shown after a menu text is one that issues the command, and every
// command with a key shows one on its menu. The window system's own keys close
// a window or the program without a row of ours.
TEST(CommandTable, MenuKeyTextsAgreeWithTheAcceleratorTable)
{
    const QList<QKeySequence> windowSystemKeys = {QKeySequence("Alt+F4")};   // the window manager's
    QSet<int> shown, onMenus;
    std::function<void(const QList<MenuEntry> &)> walk = [&](const QList<MenuEntry> &items) {
        for (const MenuEntry &e : items) {
            // Nested entries are walked before the kind is tested, since a popup is no command
            // itself and would be skipped along with its contents.
            walk(e.items);
            if (e.kind != MenuEntry::Command && e.kind != MenuEntry::OptionalCommand) continue;
            onMenus.insert(e.id);
            // A text given on the menu entry replaces the command's usual one. Otherwise MenuText
            // supplies it, with the key, if there is one, after a tab.
            const QString text = e.text ? QString::fromUtf8(e.text) : MenuText(*FindCommand(e.id));
            if (!text.contains('\t')) continue;
            const QKeySequence key(text.section('\t', 1), QKeySequence::PortableText);
            ASSERT_FALSE(key.isEmpty()) << text.toStdString();
            // Skipped before the id is recorded as shown, so a window system key does not count as
            // showing one of the accelerator table's keys.
            if (windowSystemKeys.contains(key)) continue;
            EXPECT_TRUE(AcceleratorsFor(e.id).contains(key)) << text.toStdString();
            shown.insert(e.id);
        }
    };
    walk(MainMenuLayout());
    walk(DocumentMenuLayout());
    // The opposite direction: a command that has a key and stands on a menu must have shown one.
    // Keys for commands on no menu are ignored.
    for (const Accelerator &a : AcceleratorTable())
        if (onMenus.contains(a.id)) {
            EXPECT_TRUE(shown.contains(a.id)) << a.key.toString().toStdString();
        }
}

// The letter a menu text gives Alt or a key press in the open menu; none for
// a text without one ("&&" is an ampersand).
static QChar Mnemonic(const QString &text)
{
    // Stops one short of the end, so a lone "&" in last place marks nothing and the look at the
    // next character stays in range.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return text[i + 1].toUpper();
        // Steps over the second half of "&&". In "A && &B" the pair is passed as a whole and the
        // answer is B; without this step the second "&" would be taken as a marker of its own.
        ++i;
    }
    return {};
}

// In the menu bar and in every menu, no two items answer the same letter.
TEST(CommandTable, NoMenuHasTwoItemsOnOneLetter)
{
    std::function<void(const QString &, const QList<MenuEntry> &)> walk = [&](const QString &menu,
                                                                             const QList<MenuEntry> &items) {
        // Local to each call, so a letter may be used again in another menu. A popup's own title
        // takes its letter in the menu that holds it, not in the one it opens.
        QHash<QChar, QString> taken;
        for (const MenuEntry &e : items) {
            const char *text = e.text;
            // Entries without a text of their own show the command's, so that text is the one
            // whose letter counts.
            if (!text && (e.kind == MenuEntry::Command || e.kind == MenuEntry::OptionalCommand))
                text = FindCommand(e.id)->menuText;
            if (!text) continue;   // separators and the lists of files and windows
            const QString shown = QString::fromUtf8(text).section('\t', 0, 0);
            // Done before the letter is looked at, so a popup without a mnemonic still has its
            // contents checked.
            if (e.kind == MenuEntry::Popup) walk(menu + " > " + shown, e.items);
            const QChar letter = Mnemonic(shown);
            if (letter.isNull()) continue;
            EXPECT_FALSE(taken.contains(letter)) << menu.toStdString() << ": " << taken.value(letter).toStdString()
                                                 << " and " << shown.toStdString();
            taken.insert(letter, shown);
        }
    };
    walk("main menu bar", MainMenuLayout());
    walk("document menu bar", DocumentMenuLayout());
}

namespace {
// The menu bar as text: "&File: &New\tCtrl+N | ... | -" with popups in brackets.
QString Describe(const QList<QAction *> &actions)
{
    QStringList parts;
    for (QAction *a : actions) {
        // Hidden actions are left out, so the text describes what a user would see in the menus.
        if (!a->isVisible()) continue;
        if (a->isSeparator())
            parts << "-";
        else if (a->menu())
            parts << a->text() + " [" + Describe(a->menu()->actions()) + "]";
        else
            parts << a->text();
    }
    return parts.join(" | ");
}
} // namespace

using MainMenus = AppTest;

TEST_F(MainMenus, MenuWithoutADocumentAndWithOne)
{
    Start();
    const QString none = Describe(frame()->menuBar()->actions());
    // Cuts the text before the View menu, leaving just the File menu to compare in full.
    EXPECT_EQ(none.section(" | &View", 0, 0),
              "&File [&New\tCtrl+N | New Document &Wizard... | &Open...\tCtrl+O | Open Fol&der... | Close &Folder | "
              "Reopen Last Sess&ion | - | Check Site | - | "
              "P&rint Setup... | - | "
              "Recent File | - | E&xit]");
    EXPECT_TRUE(none.contains("&Options [&Autosave | Force Forward-&Slashes | &Relative Paths | &Word Wrap"));
    EXPECT_TRUE(none.contains("&Tag Case [&Lower | &Upper]"));
    EXPECT_TRUE(none.endsWith("&Custom [Edit Tag &List...] | &Help [&About Marrowquill...]"));
    EXPECT_FALSE(none.contains("&Window"));

    // A new document brings in the other menu layout, so the menu bar is described again
    // afterwards. It gains the Window menu, and Exit now shows Alt+F4.
    app->router().Execute(ID_FILE_NEW);
    const QString doc = Describe(frame()->menuBar()->actions());
    EXPECT_TRUE(doc.startsWith("&File [&New\tCtrl+N | New Document &Wizard... | &Open...\tCtrl+O | Open Fol&der... | "
                               "Close &Folder | Reopen Last Sess&ion | Reopen wit&h Encoding [&UTF-8 | &Latin-1 (Single Byte)] | "
                               "&Close\tCtrl+F4 | "
                               "Clos&e All | - | &Save\tCtrl+S | Save &As... | Save Al&l | - | &Print...\tCtrl+P | "
                               "Print Pre&view | P&rint Setup... | - | &Test Page\tCtrl+Alt+T | Chec&k Page\tF7 | Check Site | - | Recent File | - | "
                               "E&xit\tAlt+F4]"))
        << doc.toStdString();
    EXPECT_TRUE(doc.contains("Li&sts [De&finition | Director&y | &Menu | &Ordered | &Unordered | - | "
                             "Definition De&scription | Definition &Term | &List Item\tCtrl+L]"));
    EXPECT_TRUE(doc.contains("&Window [&Cascade | &Tile Horizontally | Tile &Vertically]"));
}

TEST_F(MainMenus, StatusBarShowsPromptWhileHighlightedElseReady)
{
    Start();
    EXPECT_EQ(frame()->messageText(), "Ready");
    QAction *open = frame()->action(ID_FILE_OPEN);
    // Sends the frame the same status tip event that highlighting the item would, without opening
    // a menu. The empty tip further down stands for the highlight leaving it.
    open->showStatusText(frame());
    EXPECT_EQ(frame()->messageText(), "Open an existing document");
    QStatusTipEvent clear{QString()};
    QCoreApplication::sendEvent(frame(), &clear);
    EXPECT_EQ(frame()->messageText(), "Ready");
}

TEST_F(MainMenus, CommandsWithoutAReachableHandlerAreDisabled)
{
    Start();
    frame()->UpdateCommandStates();
    EXPECT_TRUE(frame()->action(ID_FILE_NEW)->isEnabled());
    EXPECT_FALSE(frame()->action(ID_EDIT_UNDO)->isEnabled());   // no view
    app->router().Execute(ID_FILE_NEW);
    CHTMLView *v = activeView();
    // Text added through the editor's own message is recorded for undo, which gives Undo something
    // to take back.
    v->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1, "x");
    frame()->UpdateCommandStates();
    EXPECT_TRUE(frame()->action(ID_EDIT_UNDO)->isEnabled());
}

TEST_F(MainMenus, OptionTogglesFlipTheirFlagAndShowACheckMark)
{
    Start();
    // Each command is paired with a pointer to its settings member, so one loop can set and read
    // the flag behind each toggle.
    const struct {
        int id;
        int AppSettings::*flag;
    } toggles[] = {
        {ID_OPTIONS_AUTOSAVE, &AppSettings::autoSave},
        {ID_OPTIONS_SLASHES, &AppSettings::forceForwardSlashes},
        {ID_OPTIONS_RELATIVE_PATHS, &AppSettings::relativePaths},
        {ID_OPTIONS_WORD_WRAP, &AppSettings::wordWrap},
        {ID_OPTIONS_SYNTAX_HIGHLIGHTING, &AppSettings::syntaxHighlighting},
    };
    for (const auto &t : toggles) {
        SCOPED_TRACE(t.id);
        AppSettings &s = app->settings();
        // The first trigger must give 0 and the second 1, not the old 5: a toggle writes plain on
        // or off and does not flip bits or restore the value.
        s.*t.flag = 5;   // any non-zero value is on, and turns off
        frame()->UpdateCommandStates();
        EXPECT_TRUE(frame()->action(t.id)->isChecked());
        frame()->action(t.id)->trigger();
        EXPECT_EQ(s.*t.flag, 0);
        // Read without another UpdateCommandStates, so triggering the action must bring its check
        // mark up to date by itself.
        EXPECT_FALSE(frame()->action(t.id)->isChecked());
        frame()->action(t.id)->trigger();
        EXPECT_EQ(s.*t.flag, 1);
    }
}

TEST_F(MainMenus, TagCaseRadioMarksFollowTheStoredValue)
{
    Start();
    QAction *lower = frame()->action(ID_OPTIONS_TAGCASE_LOWER), *upper = frame()->action(ID_OPTIONS_TAGCASE_UPPER);
    // 2 stands for a stored value that matches neither item: both marks stay off, and the menu
    // does not pick a default.
    for (int stored : {0, 1, 2}) {
        app->settings().tagCase = stored;
        frame()->UpdateCommandStates();
        EXPECT_EQ(lower->isChecked(), stored == 0) << stored;
        EXPECT_EQ(upper->isChecked(), stored == 1) << stored;
    }
    upper->trigger();
    EXPECT_EQ(app->settings().tagCase, 1);
    lower->trigger();
    EXPECT_EQ(app->settings().tagCase, 0);
    EXPECT_TRUE(lower->isChecked());
    EXPECT_FALSE(upper->isChecked());
}

// A command goes to the active view, its document, its frame, the main frame
// and the application, in that order: each level that handles an id takes it
// from every level after it.
TEST_F(MainMenus, RoutingOrderIsViewDocumentFrameMainFrameApplication)
{
    Start();
    app->router().Execute(ID_FILE_NEW);
    CChildFrame *child = frame()->activeChild();
    ASSERT_NE(child, nullptr);
    const int id = 39999;
    ASSERT_EQ(FindCommand(id), nullptr);   // no command of the program has it
    QStringList ran;
    // Listed from the last level asked to the first. Each round adds a handler one step nearer the
    // front and runs the command again, so the new one must win over those already there. After
    // three rounds the application, main frame and frame all have one, and the frame's runs. A
    // wrong order would repeat an earlier name.
    const std::pair<CommandTarget *, const char *> levels[] = {
        {app.get(), "application"}, {frame(), "main frame"}, {child, "frame"},
        {child->document(), "document"}, {child->view(), "view"},
    };
    for (const auto &[target, name] : levels) {
        // The name is copied into the handler under its own capture, because the loop's binding is
        // gone by the time a later round could run it.
        target->commands().On(id, [&ran, name = name] { ran << name; });
        ASSERT_TRUE(app->router().Execute(id));
    }
    EXPECT_EQ(ran, QStringList({"application", "main frame", "frame", "document", "view"}));
}

// The keys reach the program's commands, not the editor's own bindings of the
// same keys (cut line for Ctrl+L, lower case for Ctrl+U).
TEST_F(MainMenus, AcceleratorsReachTheirCommandsInsteadOfTheEditorsBindings)
{
    Start();
    const struct {
        Qt::Key key;
        const char *expected;
    } cases[] = {{Qt::Key_L, "AB<li>\r\nCD"}, {Qt::Key_U, "AB<u></u>\r\nCD"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        app->router().Execute(ID_FILE_NEW);
        CHTMLView *v = activeView();
        v->SetBytes("AB\r\nCD");
        // An empty selection after "AB", before the line end, so the inserted tag shows exactly
        // where the command acted.
        v->SetSelection(2, 2);
        frame()->activateWindow();
        v->setFocus();
        // Qt matches shortcuts against the active window, so a key sent earlier could miss the
        // command and go to the editor.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
        QTest::keyClick(v, c.key, Qt::ControlModifier);
        EXPECT_EQ(v->Bytes(), QByteArray(c.expected));
    }
}

// A "&" in a recent file's name is shown as itself, not as a mnemonic.
TEST_F(MainMenus, AnAmpersandInARecentFileNameIsShownAsItself)
{
    Start();
    const QString path = QDir::toNativeSeparators(WriteFile("Tom&Jerry.html", "x"));
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    frame()->RebuildMenus();
    const QString text = frame()->action(ID_FILE_MRU_FILE1)->text();
    // The entry's number carries the mnemonic, so Alt+1 must remain the answer even though the
    // file name holds an "&" too.
    EXPECT_EQ(QKeySequence::mnemonic(text), QKeySequence(Qt::ALT | Qt::Key_1));
    // What a menu draws: "&&" as "&", a single "&" marks the next letter and goes.
    QString shown;
    // On an "&" the index moves on and the next character is copied as it is. "&1" gives "1" and
    // "Tom&&Jerry" gives "Tom&Jerry"; an "&" at the very end stops the loop before it reads past
    // the text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && ++i == text.size()) break;
        shown += text[i];
    }
    EXPECT_EQ(shown, "1 " + path);
}

namespace {
// The selection of `v` as "start-end".
std::string Sel(CHTMLView *v)
{
    // Both ends are positions in the document's bytes, the end just after the last selected one,
    // so "ab" at the start gives "0-2".
    return std::to_string(v->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)) + "-" +
           std::to_string(v->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
}
} // namespace

// Redo stands under Undo and answers Ctrl+Y and Ctrl+Shift+Z, not the
// editor's own bindings.
TEST_F(MainMenus, RedoStandsUnderUndoAndAnswersItsKeys)
{
    Start();
    app->router().Execute(ID_FILE_NEW);
    const QString edit = Describe(frame()->menuBar()->actions());
    EXPECT_TRUE(edit.contains("&Edit [&Undo\tCtrl+Z | Red&o\tCtrl+Y | Cu&t\tCtrl+X")) << edit.toStdString();
    EXPECT_TRUE(edit.contains("&Find...\tCtrl+F | Find &Next\tF3 | Find Prev&ious\tShift+F3 | R&eplace..."));
    CHTMLView *v = activeView();
    frame()->activateWindow();
    v->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        v->SetBytes("");
        // SetBytes may itself leave something to undo. Clearing the history makes the typed "ab"
        // the only step, so a single Undo must lead back to the empty text.
        v->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        QTest::keyClicks(v, "ab");
        frame()->UpdateCommandStates();
        // Typing leaves nothing to redo. The command becomes available only once Undo has run.
        EXPECT_FALSE(frame()->action(ID_EDIT_REDO)->isEnabled());
        app->router().Execute(ID_EDIT_UNDO);
        EXPECT_EQ(v->Bytes(), "");
        frame()->UpdateCommandStates();
        EXPECT_TRUE(frame()->action(ID_EDIT_REDO)->isEnabled());
        // The view receives the raw key, so this passes only if the shortcut reaches Redo and puts
        // both letters back.
        QTest::keyClick(v, key.key(), key.keyboardModifiers());
        EXPECT_EQ(v->Bytes(), "ab");
    }
}

// F3 and Shift+F3 repeat the last search after Find has closed; before any
// search they open Find.
TEST_F(MainMenus, F3AndShiftF3RepeatTheLastSearchAfterFindClosed)
{
    Start();
    app->router().Execute(ID_FILE_NEW);
    CHTMLView *v = activeView();
    // The three matches lie at 0-2, 3-5 and 6-8, and the expected selections below are these.
    v->SetBytes("ab ab ab");
    frame()->activateWindow();
    v->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    QTest::keyClick(v, Qt::Key_F3);
    CFindReplaceDlg *find = CFindReplaceDlg::ForWindow(v);
    EXPECT_TRUE(find->isVisible()) << "nothing to repeat: Find asks";
    find->findChild<QLineEdit *>("findText")->setText("ab");
    find->findChild<QPushButton *>("findNext")->click();
    EXPECT_EQ(Sel(v), "0-2");
    // Find is closed but its search text must survive, since the following keys repeat that search
    // without the dialog.
    find->reject();
    ASSERT_FALSE(find->isVisible());

    // The dialog held the focus, so the frame and the view must have it back before more keys are
    // sent.
    frame()->activateWindow();
    v->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    const struct {
        Qt::KeyboardModifiers mods;
        const char *selected;
    } steps[] = {{Qt::NoModifier, "3-5"}, {Qt::NoModifier, "6-8"}, {Qt::ShiftModifier, "3-5"}, {Qt::ShiftModifier, "0-2"}};
    // Each step starts from the selection the last one left, so the order matters: forward from
    // 0-2 to 3-5 and 6-8, then backward over the same matches to 0-2.
    for (const auto &s : steps) {
        QTest::keyClick(v, Qt::Key_F3, s.mods);
        EXPECT_EQ(Sel(v), s.selected);
    }
    EXPECT_FALSE(find->isVisible());
    // From the first match there is nothing further back, so the search continues from the end and
    // selects 6-8.
    QTest::keyClick(v, Qt::Key_F3, Qt::ShiftModifier);   // round the start: the status bar says so
    EXPECT_EQ(Sel(v), "6-8");
    EXPECT_EQ(frame()->statusBar()->currentMessage(), "Passed the start of the document; continued from the end.");
}
