/*
 * Walks the frame's menu bar through its actions, once before and once after the New command runs,
 * and compares the flat list of rows with one expected table. The comparison covers order,
 * nesting, separators and exact text, so a moved item fails as surely as a reworded one. Both
 * walks append to the same list, which is why rows begin with "no document" or "document" and why
 * the walks must run in that order. Commands found on no menu are looked up by id afterwards, and
 * a helper prints the actual rows in a form that can replace the table.
 */
#include "core/commandids.h"
#include "support/apptest.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {
// Every item of both menu bars with its menu, as the program has shown them:
// the texts, with their tabs and keys, stay byte for byte whatever builds them.
const char *const kMenuItems[] = {
    "no document: &File",
    "no document > &File: &New\tCtrl+N",
    "no document > &File: New Document &Wizard...",
    "no document > &File: &Open...\tCtrl+O",
    "no document > &File: Open Fol&der...",
    "no document > &File: Close &Folder",
    "no document > &File: Reopen Last Sess&ion",
    "no document > &File: -",
    "no document > &File: P&rint Setup...",
    "no document > &File: -",
    "no document > &File: Recent File",
    "no document > &File: -",
    "no document > &File: E&xit",
    "no document: &View",
    "no document > &View: &Toolbars",
    "no document > &View > &Toolbars: &File",
    "no document > &View > &Toolbars: &Edit",
    "no document > &View > &Toolbars: &Style",
    "no document > &View > &Toolbars: &Breaks",
    "no document > &View > &Toolbars: Ob&jects",
    "no document > &View > &Toolbars: &Custom",
    "no document > &View: &Status Bar",
    "no document > &View: -",
    "no document > &View: Fi&les",
    "no document > &View: Searc&h Results",
    "no document > &View: Pro&blems",
    "no document > &View: &Next Problem\tF8",
    "no document > &View: Pre&vious Problem\tShift+F8",
    "no document > &View: Fi&x Problem\tCtrl+.",
    "no document > &View: -",
    "no document > &View: &Preview\tF12",
    "no document > &View: -",
    "no document > &View: &Document Tabs",
    "no document > &View: &Folding",
    "no document > &View: Fold &All",
    "no document > &View: &Unfold All",
    "no document > &View: -",
    "no document > &View: Zoom &In\tCtrl++",
    "no document > &View: Zoom &Out\tCtrl+-",
    "no document > &View: &Reset Zoom\tCtrl+0",
    "no document: &Options",
    "no document > &Options: &Autosave",
    "no document > &Options: Force Forward-&Slashes",
    "no document > &Options: &Relative Paths",
    "no document > &Options: &Word Wrap",
    "no document > &Options: Syntax &Highlighting",
    "no document > &Options: -",
    "no document > &Options: &Tag Case",
    "no document > &Options > &Tag Case: &Lower",
    "no document > &Options > &Tag Case: &Upper",
    "no document > &Options: -",
    "no document > &Options: Change Display &Font...",
    "no document > &Options: &Configure Test Application...",
    "no document > &Options: Change Tab Si&ze...",
    "no document > &Options: -",
    "no document > &Options: Check on Sa&ve",
    "no document > &Options: Auto &Indent",
    "no document > &Options: E&xpand Abbreviations with Tab",
    "no document > &Options: HT&ML5 for Pages Without a Doctype",
    "no document > &Options: Re&open Session at Start",
    "no document: &Custom",
    "no document > &Custom: Edit Tag &List...",
    "no document: &Help",
    "no document > &Help: &About Marrowquill...",
    "document: &File",
    "document > &File: &New\tCtrl+N",
    "document > &File: New Document &Wizard...",
    "document > &File: &Open...\tCtrl+O",
    "document > &File: Open Fol&der...",
    "document > &File: Close &Folder",
    "document > &File: Reopen Last Sess&ion",
    "document > &File: Reopen wit&h Encoding",
    "document > &File > Reopen wit&h Encoding: &UTF-8",
    "document > &File > Reopen wit&h Encoding: &Latin-1 (Single Byte)",
    "document > &File: &Close\tCtrl+F4",
    "document > &File: Clos&e All",
    "document > &File: -",
    "document > &File: &Save\tCtrl+S",
    "document > &File: Save &As...",
    "document > &File: Save Al&l",
    "document > &File: -",
    "document > &File: &Print...\tCtrl+P",
    "document > &File: Print Pre&view",
    "document > &File: P&rint Setup...",
    "document > &File: -",
    "document > &File: &Test Page\tCtrl+Alt+T",
    "document > &File: Chec&k Page\tF7",
    "document > &File: -",
    "document > &File: Recent File",
    "document > &File: -",
    "document > &File: E&xit\tAlt+F4",
    "document: &Edit",
    "document > &Edit: &Undo\tCtrl+Z",
    "document > &Edit: Red&o\tCtrl+Y",
    "document > &Edit: Cu&t\tCtrl+X",
    "document > &Edit: &Copy\tCtrl+C",
    "document > &Edit: &Paste\tCtrl+V",
    "document > &Edit: -",
    "document > &Edit: &Find...\tCtrl+F",
    "document > &Edit: Find &Next\tF3",
    "document > &Edit: Find Prev&ious\tShift+F3",
    "document > &Edit: R&eplace...\tCtrl+H",
    "document > &Edit: Find in Files...\tCtrl+Shift+F",
    "document > &Edit: -",
    "document > &Edit: Insert Current &Date",
    "document > &Edit: Insert Current Ti&me",
    "document > &Edit: -",
    "document > &Edit: Make Uppe&rcase",
    "document > &Edit: Make &Lowercase",
    "document > &Edit: -",
    "document > &Edit: Con&vert Slashes",
    "document > &Edit: &Strip Tags",
    "document > &Edit: Line End T&ype",
    "document > &Edit > Line End T&ype: &Windows (CRLF)",
    "document > &Edit > Line End T&ype: &Unix (LF)",
    "document > &Edit > Line End T&ype: Classic &Mac (CR)",
    "document > &Edit: -",
    "document > &Edit: E&xpand Abbreviation\tCtrl+E",
    "document > &Edit: &Wrap with Abbreviation...\tCtrl+Shift+E",
    "document > &Edit: -",
    "document > &Edit: Select &All",
    "document > &Edit: -",
    "document > &Edit: &Go to Line...\tCtrl+G",
    "document > &Edit: Go to Matc&h\tCtrl+M",
    "document: &View",
    "document > &View: &Toolbars",
    "document > &View > &Toolbars: &File",
    "document > &View > &Toolbars: &Edit",
    "document > &View > &Toolbars: &Style",
    "document > &View > &Toolbars: &Breaks",
    "document > &View > &Toolbars: Ob&jects",
    "document > &View > &Toolbars: &Custom",
    "document > &View: &Status Bar",
    "document > &View: -",
    "document > &View: Fi&les",
    "document > &View: Searc&h Results",
    "document > &View: Pro&blems",
    "document > &View: &Next Problem\tF8",
    "document > &View: Pre&vious Problem\tShift+F8",
    "document > &View: Fi&x Problem\tCtrl+.",
    "document > &View: -",
    "document > &View: &Preview\tF12",
    "document > &View: -",
    "document > &View: &Document Tabs",
    "document > &View: &Folding",
    "document > &View: Fold &All",
    "document > &View: &Unfold All",
    "document > &View: -",
    "document > &View: Zoom &In\tCtrl++",
    "document > &View: Zoom &Out\tCtrl+-",
    "document > &View: &Reset Zoom\tCtrl+0",
    "document: &Options",
    "document > &Options: &Autosave",
    "document > &Options: Force Forward-&Slashes",
    "document > &Options: &Relative Paths",
    "document > &Options: &Word Wrap",
    "document > &Options: Syntax &Highlighting",
    "document > &Options: -",
    "document > &Options: &Tag Case",
    "document > &Options > &Tag Case: &Lower",
    "document > &Options > &Tag Case: &Upper",
    "document > &Options: -",
    "document > &Options: Change Display &Font...",
    "document > &Options: &Configure Test Application...",
    "document > &Options: Change Tab Si&ze...",
    "document > &Options: -",
    "document > &Options: Check on Sa&ve",
    "document > &Options: Auto &Indent",
    "document > &Options: E&xpand Abbreviations with Tab",
    "document > &Options: HT&ML5 for Pages Without a Doctype",
    "document > &Options: Re&open Session at Start",
    "document: &Style",
    "document > &Style: &Headings",
    "document > &Style > &Headings: Level &1",
    "document > &Style > &Headings: Level &2",
    "document > &Style > &Headings: Level &3",
    "document > &Style > &Headings: Level &4",
    "document > &Style > &Headings: Level &5",
    "document > &Style > &Headings: Level &6",
    "document > &Style: -",
    "document > &Style: &Bold\tCtrl+B",
    "document > &Style: &Italic\tCtrl+I",
    "document > &Style: &Underline\tCtrl+U",
    "document > &Style: -",
    "document > &Style: Change &Font...",
    "document > &Style: -",
    "document > &Style: Bi&g",
    "document > &Style: Sm&all",
    "document > &Style: Strik&eout",
    "document > &Style: Subscrip&t",
    "document > &Style: Supe&rscript",
    "document > &Style: -",
    "document > &Style: Block&quote",
    "document > &Style: &Preformat",
    "document > &Style: -",
    "document > &Style: &Centered",
    "document > &Style: -",
    "document > &Style: Co&mment",
    "document: &Breaks",
    "document > &Breaks: &Paragraph\tCtrl+Enter",
    "document > &Breaks: &Line Break\tAlt+Enter",
    "document > &Breaks: &Horizontal Rule\tCtrl+Alt+Enter",
    "document: Ob&jects",
    "document > Ob&jects: &Character...\tCtrl+Alt+C",
    "document > Ob&jects: Color C&ode...\tCtrl+Alt+O",
    "document > Ob&jects: -",
    "document > Ob&jects: &Dynamic Image...\tCtrl+Alt+D",
    "document > Ob&jects: &Image...\tCtrl+Alt+I",
    "document > Ob&jects: &Link...\tCtrl+Alt+L",
    "document > Ob&jects: &Marquee...\tCtrl+Alt+M",
    "document > Ob&jects: -",
    "document > Ob&jects: &Forms",
    "document > Ob&jects > &Forms: For&m...\tCtrl+Alt+F",
    "document > Ob&jects > &Forms: -",
    "document > Ob&jects > &Forms: Form Input...\tCtrl+Alt+N",
    "document > Ob&jects > &Forms: Form &Select...\tCtrl+Alt+S",
    "document > Ob&jects: F&rames",
    "document > Ob&jects > F&rames: F&rame...\tCtrl+Alt+R",
    "document > Ob&jects > F&rames: -",
    "document > Ob&jects > F&rames: Frame &Set",
    "document > Ob&jects > F&rames: &No Frames",
    "document > Ob&jects: Li&sts",
    "document > Ob&jects > Li&sts: De&finition",
    "document > Ob&jects > Li&sts: Director&y",
    "document > Ob&jects > Li&sts: &Menu",
    "document > Ob&jects > Li&sts: &Ordered",
    "document > Ob&jects > Li&sts: &Unordered",
    "document > Ob&jects > Li&sts: -",
    "document > Ob&jects > Li&sts: Definition De&scription",
    "document > Ob&jects > Li&sts: Definition &Term",
    "document > Ob&jects > Li&sts: &List Item\tCtrl+L",
    "document > Ob&jects: &Tables",
    "document > Ob&jects > &Tables: T&able...\tCtrl+Alt+A",
    "document > Ob&jects > &Tables: -",
    "document > Ob&jects > &Tables: &Caption",
    "document > Ob&jects > &Tables: &Data",
    "document > Ob&jects > &Tables: &Heading",
    "document > Ob&jects > &Tables: &Row",
    "document: &Custom",
    "document > &Custom: Edit Tag &List...",
    "document: &Window",
    "document > &Window: &Cascade",
    "document > &Window: &Tile Horizontally",
    "document > &Window: Tile &Vertically",
    "document: &Help",
    "document > &Help: &About Marrowquill...",
};

// Commands on no menu keep their texts too: the window keys (F6, Ctrl+Tab) are
// not shown after theirs.
const struct {
    // The frame must have an action for this id, since the test calls text() directly on what
    // action(id) returns. The id is also printed when a text differs.
    int id;
    // The whole text expected of the action, compared exactly. A key shown after the text would
    // follow a tab, as in the table above, and would make the comparison fail.
    const char *text;
} kOffMenuCommands[] = {
    {ID_FILE_PRINT_DIRECT, "&Print"},
    {ID_NEXT_PANE, "Next Window"},
    {ID_PREV_PANE, "Previous Window"},
};

// Every shown item of a menu bar as "path: text", separators as "-", in menu order.
void ListMenuItems(const QString &path, const QList<QAction *> &actions, QStringList &out)
{
    // The walk is depth first: an item's own row comes out before the rows of its submenu, and its
    // next sibling follows those. The first menu gives "no document: &File", then "no document >
    // &File: &New\tCtrl+N" and the rest of that menu, and after them "no document: &View".
    for (QAction *a : actions) {
        // Tested before anything else, so a hidden separator gives no row, and a hidden submenu
        // takes its items out of the list with it, whatever their own visibility is.
        if (!a->isVisible()) continue;
        // Separators are told by this flag and not by an empty text, so a separator that carries a
        // text of its own would still come out as "-".
        if (a->isSeparator()) {
            out << path + ": -";
            continue;
        }
        // The text goes in raw, with its "&" and its tab, so a moved mnemonic or a changed key
        // counts as a difference just as a new wording does.
        out << path + ": " + a->text();
        // The raw text of the parent becomes part of the path: "document > &Edit" and "Line End
        // T&ype" give "document > &Edit > Line End T&ype" for the items below. Rewording a
        // submenu's title therefore changes its own row and the rows of its items. A plain item
        // has no menu, which ends the recursion there.
        if (a->menu()) ListMenuItems(path + " > " + a->text(), a->menu()->actions(), out);
    }
}

// Rows as C++ string literals, to read a difference or paste a new list.
std::string AsTableRows(const QStringList &rows)
{
    std::string s;
    // The loop variable is a copy because replace() edits the string in place and the list is
    // const. Backslashes have to be doubled first: the quote and tab steps add backslashes of
    // their own, and doubling those would turn a tab's \t into \\t, which a pasted row would read
    // as a backslash and a letter.
    for (QString r : rows)
        s += "    \"" + r.replace('\\', "\\\\").replace('"', "\\\"").replace('\t', "\\t").toStdString() + "\",\n";
    return s;
}
} // namespace

using MenuTexts = AppTest;

// A missing, extra, moved or reworded row makes the two lists unequal, so a change to a menu has
// to be made in the table too, and in both halves of it if the item is shown with and without a
// document.
TEST_F(MenuTexts, EveryMenuItemShowsTheTextItAlwaysHad)
{
    Start();
    QStringList expected;
    // Rows are read as UTF-8, the same encoding AsTableRows writes, so a row pasted from a failure
    // message reads back as the text that was shown.
    for (const char *row : kMenuItems) expected << QString::fromUtf8(row);
    // The handler decides, not a build flag: with no handler for the preview command the item is
    // expected to be absent from both menu bars.
    if (!frame()->commands().HasHandler(ID_VIEW_PREVIEW)) {   // a build without the preview
        // removeAll() compares whole strings, so these two literals must stay identical to their
        // rows in the table, or nothing is removed. The separators above and below the item stay
        // in the expected list, so two "-" rows then follow each other.
        expected.removeAll("no document > &View: &Preview\tF12");
        expected.removeAll("document > &View: &Preview\tF12");
    }

    QStringList shown;
    // Has to run straight after Start, before the New command below opens a document, because
    // these rows are labelled as the menu bar without one.
    ListMenuItems("no document", frame()->menuBar()->actions(), shown);
    // With a document open the bar gains the Edit, Style, Breaks, Objects and Window menus, and
    // some File items differ, such as Exit, which then shows its key. The menu bar is fetched from
    // the frame again for the second walk, so the walk reads whatever bar is in place by then.
    app->router().Execute(ID_FILE_NEW);
    ListMenuItems("document", frame()->menuBar()->actions(), shown);
    // The printed rows are the ones shown in this build. One without the preview prints no preview
    // rows, so pasting that output over the table would lose them for the builds that have it.
    EXPECT_EQ(shown, expected) << AsTableRows(shown);

    // Checked while the new document is still open, through the actions themselves, since the walk
    // over the menus cannot reach them.
    for (const auto &c : kOffMenuCommands) EXPECT_EQ(frame()->action(c.id)->text(), c.text) << c.id;
}
