/*
 * Holds the program's commands, shortcut keys and menus as constant tables joined by command id: a
 * command's row is written once, and keys and menu entries refer to it by number. The lookups
 * search these tables, and MenuText joins a command's wording with its key into one menu line. The
 * tables are filled during static initialization, whose order across source files C++ leaves open,
 * so the accessors can be relied on only once main is running. Nothing here changes the tables
 * afterwards, so references and pointers into them stay good while the program runs.
 */
#include "commandtable.h"
#include "core/commandids.h"
#include <QHash>

namespace {

// One row for each command, found by its id and not by its place, so rows may be moved freely. An
// ampersand in the menu text marks the letter that picks the item from the keyboard, as the e in
// "Clos&e All". Keys are not written into that text, because MenuText adds them from
// kAccelerators. The last string is a short name such as file-save, or empty. A row needs no place
// in a menu: ID_NEXT_PANE has none and is reached by F6 or Ctrl+Tab. The ids must differ, since
// FindCommand can return only one row for an id.
const QList<CommandInfo> kCommands = {
    // File
    {ID_FILE_NEW, "&New", "Create a new document", "New", "file-new"},
    {ID_FILE_NEW_WIZARD, "New Document &Wizard...", "Starts the New Document Wizard", "New Document Wizard", "file-new-wizard"},
    {ID_FILE_OPEN, "&Open...", "Open an existing document", "Open", "file-open"},
    {ID_FILE_OPEN_FOLDER, "Open Fol&der...", "Choose the folder of the site you work on", "Open Folder", ""},
    {ID_FILE_CLOSE_FOLDER, "Close &Folder", "Forget the chosen site folder: the site is the active document's folder", "Close Folder", ""},
    {ID_FILE_REOPEN_SESSION, "Reopen Last Sess&ion", "Open again the documents that were open at the last exit", "Reopen Last Session", ""},
    {ID_FILE_CLOSE, "&Close", "Close the active document", "Close", ""},
    {ID_FILE_CLOSE_ALL, "Clos&e All", "Close all open documents", "Close All", ""},
    {ID_FILE_SAVE, "&Save", "Save the active document", "Save", "file-save"},
    {ID_FILE_SAVE_AS, "Save &As...", "Save the active document with a new name", "Save As", ""},
    {ID_FILE_SAVE_ALL, "Save Al&l", "Save all open documents", "Save All", "file-save-all"},
    {ID_FILE_PRINT, "&Print...", "Print the active document", "Print", "file-print"},
    {ID_FILE_PRINT_DIRECT, "&Print", "Print the active document using current options", "Print", ""},
    {ID_FILE_PRINT_PREVIEW, "Print Pre&view", "Display full pages", "Print Preview", "file-print-preview"},
    {ID_FILE_PRINT_SETUP, "P&rint Setup...", "Change the printer and printing options", "Print Setup", ""},
    {ID_FILE_TEST_PAGE, "&Test Page", "Open the active page in the selected browser", "Test Page", "file-test-page"},
    {ID_FILE_CHECK_PAGE, "Chec&k Page", "Check the active page's HTML and list its problems", "Check Page", "file-check-page"},
    {ID_FILE_CHECK_SITE, "Check Site", "Check every page of the site and the links between them", "Check Site", ""},
    {ID_PROBLEM_NEXT, "&Next Problem", "Go to the next problem of the page check", "Next Problem", ""},
    {ID_PROBLEM_PREV, "Pre&vious Problem", "Go to the previous problem of the page check", "Previous Problem", ""},
    {ID_FILE_REOPEN_UTF8, "&UTF-8", "Read the document's bytes again as UTF-8, without reading the file", "Reopen as UTF-8", ""},
    {ID_FILE_REOPEN_SINGLE_BYTE, "&Latin-1 (Single Byte)", "Read the document's bytes again as one character per byte, without reading the file", "Reopen as Latin-1", ""},
    {ID_PROBLEM_FIX, "Fi&x Problem", "Fix the chosen problem of the page check, or the one at the caret", "Fix Problem", ""},
    {ID_PROBLEM_FIX_ALL, "Fix &All of This Kind", "Fix every problem of the chosen one's kind across the page", "Fix All of This Kind", ""},
    {ID_FILE_MRU_FILE1, "Recent File", "Open this document", "", ""},
    {ID_FILE_MRU_FILE1 + 1, "Recent File", "Open this document", "", ""},
    {ID_FILE_MRU_FILE1 + 2, "Recent File", "Open this document", "", ""},
    {ID_FILE_MRU_FILE4, "Recent File", "Open this document", "", ""},
    {ID_APP_EXIT, "E&xit", "Quit the application; prompts to save documents", "Exit", ""},

    // Edit
    {ID_EDIT_UNDO, "&Undo", "Undo the last action", "Undo", "edit-undo"},
    {ID_EDIT_REDO, "Red&o", "Do again the action last undone", "Redo", ""},
    {ID_EDIT_CUT, "Cu&t", "Cut the selection and put it on the Clipboard", "Cut", "edit-cut"},
    {ID_EDIT_COPY, "&Copy", "Copy the selection and put it on the Clipboard", "Copy", "edit-copy"},
    {ID_EDIT_PASTE, "&Paste", "Insert Clipboard contents", "Paste", "edit-paste"},
    {ID_EDIT_FIND, "&Find...", "Find the specified text", "Find", "edit-find"},
    {ID_EDIT_FIND_NEXT, "Find &Next", "Find the next match of the last search", "Find Next", ""},
    {ID_EDIT_FIND_PREV, "Find Prev&ious", "Find the previous match of the last search", "Find Previous", ""},
    {ID_EDIT_REPLACE, "R&eplace...", "Replace specific text with different text", "Replace", ""},
    {ID_EDIT_FIND_IN_FILES, "Find in Files...", "Find a text or expression in every file of a folder", "Find in Files", ""},
    {ID_EDIT_SELECT_ALL, "Select &All", "Select the entire document", "Select All", ""},
    {ID_EDIT_INSERT_DATE, "Insert Current &Date", "Insert the current date", "Insert Current Date", "edit-insert-date"},
    {ID_EDIT_INSERT_TIME, "Insert Current Ti&me", "Insert the current time", "Insert Current Time", "edit-insert-time"},
    {ID_EDIT_UPPERCASE, "Make Uppe&rcase", "Convert the selected text to all uppercase", "Make Uppercase", "edit-uppercase"},
    {ID_EDIT_LOWERCASE, "Make &Lowercase", "Convert the selected text to all lowercase", "Make Lowercase", "edit-lowercase"},
    {ID_EDIT_CONVERT_SLASHES, "Con&vert Slashes", "Convert all back-slashes (\\) in the selected text to forward-slashes (/)", "Convert Slashes", "edit-convert-slashes"},
    {ID_EDIT_STRIP_TAGS, "&Strip Tags", "Remove tags from the selected text", "Strip Tags", "edit-strip-tags"},
    {ID_EDIT_LINE_END_CRLF, "&Windows (CRLF)", "Make every line end of the document CR LF, and write CR LF from now on", "Windows Line Ends", ""},
    {ID_EDIT_LINE_END_LF, "&Unix (LF)", "Make every line end of the document LF, and write LF from now on", "Unix Line Ends", ""},
    {ID_EDIT_LINE_END_CR, "Classic &Mac (CR)", "Make every line end of the document CR, and write CR from now on", "Classic Mac Line Ends", ""},
    {ID_EDIT_GOTO_LINE, "&Go to Line...", "Move the caret to the start of a line of the document", "Go to Line", ""},
    {ID_EDIT_GOTO_MATCH, "Go to Matc&h", "Move the caret to the matching tag or bracket", "Go to Match", ""},
    {ID_EDIT_NEXT_MISSPELLING, "Ne&xt Misspelling", "Select the next misspelt word of the page's text", "Next Misspelling", ""},
    {ID_EDIT_EXPAND_ABBREVIATION, "Expand A&bbreviation", "Replace the abbreviation before the caret (such as ul>li*3) with the markup it stands for", "Expand Abbreviation", ""},
    {ID_EDIT_WRAP_ABBREVIATION, "&Wrap with Abbreviation...", "Put the markup of an abbreviation around the selection, one element for each line where it has *", "Wrap with Abbreviation", ""},

    // View
    {ID_VIEW_FILE_BAR, "&File", "Show or hide the File Toolbar", "File Toolbar", ""},
    {ID_VIEW_EDIT_BAR, "&Edit", "Show or hide the Edit Toolbar", "Edit Toolbar", ""},
    {ID_VIEW_STYLE_BAR, "&Style", "Show or hide the Style Toolbar", "Style Toolbar", ""},
    {ID_VIEW_BREAKS_BAR, "&Breaks", "Show or hide the Breaks Toolbar", "Breaks Toolbar", ""},
    {ID_VIEW_OBJECTS_BAR, "Ob&jects", "Show or hide the Objects Toolbar", "Objects Toolbar", ""},
    {ID_VIEW_CUSTOM_BAR, "&Custom", "Show or hide the Custom Tags Toolbar", "Custom Tags Toolbar", ""},
    {ID_VIEW_STATUS_BAR, "&Status Bar", "Show or hide the status bar", "Toggle Statusbar", ""},
    {ID_VIEW_PROBLEMS, "Pro&blems", "Show or hide the list of the page's problems", "Problems", ""},
    {ID_VIEW_FILES, "Fi&les", "Show or hide the files of the site", "Files", ""},
    {ID_VIEW_SEARCH_RESULTS, "Searc&h Results", "Show or hide the matches of the last Find in Files", "Search Results", ""},
    {ID_VIEW_PREVIEW, "&Preview", "Show or hide the page rendered beside its source, as it is typed", "Preview", ""},
    {ID_VIEW_SYNTAX_HTML, "&HTML", "Colour the active document as HTML", "HTML Syntax", ""},
    {ID_VIEW_SYNTAX_CSS, "&CSS", "Colour the active document as a style sheet", "CSS Syntax", ""},
    {ID_VIEW_SYNTAX_JAVASCRIPT, "&JavaScript", "Colour the active document as JavaScript", "JavaScript Syntax", ""},
    {ID_VIEW_SYNTAX_JSON, "J&SON", "Colour the active document as JSON", "JSON Syntax", ""},
    {ID_VIEW_SYNTAX_XML, "&XML", "Colour the active document as XML", "XML Syntax", ""},
    {ID_VIEW_DOCUMENT_TABS, "&Document Tabs", "Show the documents as tabs instead of overlapping windows", "Document Tabs", ""},
    {ID_VIEW_FOLDING, "&Folding", "Show a margin for folding elements away in every editor window", "Folding", ""},
    {ID_VIEW_FOLD_ALL, "Fold &All", "Fold every element of the active document", "Fold All", ""},
    {ID_VIEW_UNFOLD_ALL, "&Unfold All", "Unfold every element of the active document", "Unfold All", ""},
    {ID_VIEW_ZOOM_IN, "Zoom &In", "Make the text larger in every editor window", "Zoom In", ""},
    {ID_VIEW_ZOOM_OUT, "Zoom &Out", "Make the text smaller in every editor window", "Zoom Out", ""},
    {ID_VIEW_ZOOM_RESET, "&Reset Zoom", "Show the text at the display font's own size", "Reset Zoom", ""},

    // Options
    {ID_OPTIONS_AUTOSAVE, "&Autosave", "Save changed documents without prompting", "Autosave", ""},
    {ID_OPTIONS_SLASHES, "Force Forward-&Slashes", "Convert back slashes to forward slashes", "Force Forward-Slashes", ""},
    {ID_OPTIONS_RELATIVE_PATHS, "&Relative Paths", "Format filenames as a path relative to the current document", "Relative Paths", ""},
    {ID_OPTIONS_WORD_WRAP, "&Word Wrap", "Wrap text at the window edge", "Word Wrap", ""},
    {ID_OPTIONS_SYNTAX_HIGHLIGHTING, "Syntax &Highlighting", "Colour the HTML markup in every editor window", "Syntax Highlighting", ""},
    {ID_OPTIONS_TAGCASE_LOWER, "&Lower", "Format tags in lowercase", "Lowercase Tags", ""},
    {ID_OPTIONS_TAGCASE_UPPER, "&Upper", "Format tags in uppercase", "Uppercase Tags", ""},
    {ID_OPTIONS_DISPLAY_FONT, "Change Display &Font...", "Change the font that is used to display the document", "Change Display Font", ""},
    {ID_OPTIONS_TEST_APP, "&Configure Test Application...", "Configure the application to test the active document", "Configure Test Application", ""},
    {ID_OPTIONS_TAB_SIZE, "Change Tab Si&ze...", "Modify the tab-stop size", "Tab Size", ""},
    {ID_OPTIONS_CHECK_ON_SAVE, "Check on Sa&ve", "Check the page's HTML after each save", "Check on Save", ""},
    {ID_OPTIONS_REOPEN_SESSION, "Re&open Session at Start", "Open the last session's documents at a start without files", "Reopen Session at Start", ""},
    {ID_OPTIONS_AUTO_INDENT, "Auto &Indent", "Start a new line with the blanks that begin the line above", "Auto Indent", ""},
    {ID_OPTIONS_CHECK_SPELLING, "Check S&pelling", "Mark misspelt words of the page's text as it is typed", "Check Spelling", ""},
    {ID_OPTIONS_SPELLING_LANGUAGE, "Spelling &Language...", "Choose the dictionary for pages that name no language of an installed one", "Spelling Language", ""},
    {ID_OPTIONS_CLOSE_TAGS, "Close Ta&gs", "Put the end tag after the caret when a start tag is typed", "Close Tags", ""},
    {ID_OPTIONS_FINISH_END_TAGS, "En&d Tag After </", "Finish the end tag of the open element when </ is typed", "End Tag After </", ""},
    {ID_OPTIONS_COMPLETION, "Compl&etion Lists", "Offer names, values, character references and files while typing", "Completion Lists", ""},
    {ID_OPTIONS_HTML5_WITHOUT_DOCTYPE, "HT&ML5 for Pages Without a Doctype", "Write HTML5 into pages and fragments that have no doctype", "HTML5 for Pages Without a Doctype", ""},
    {ID_OPTIONS_EXPAND_WITH_TAB, "E&xpand Abbreviations with Tab", "Tab expands the abbreviation before the caret when no completion list is open", "Expand Abbreviations with Tab", ""},

    // Style
    {ID_STYLE_HEADING1, "Level &1", "Format the selected text for heading level 1", "Heading Level 1", "style-h1"},
    {ID_STYLE_HEADING2, "Level &2", "Format the selected text for heading level 2", "Heading Level 2", "style-h2"},
    {ID_STYLE_HEADING3, "Level &3", "Format the selected text for heading level 3", "Heading Level 3", "style-h3"},
    {ID_STYLE_HEADING4, "Level &4", "Format the selected text for heading level 4", "Heading Level 4", "style-h4"},
    {ID_STYLE_HEADING5, "Level &5", "Format the selected text for heading level 5", "Heading Level 5", "style-h5"},
    {ID_STYLE_HEADING6, "Level &6", "Format the selected text for heading level 6", "Heading Level 6", "style-h6"},
    {ID_STYLE_BOLD, "&Bold", "Make the selected text bold", "Bold", "style-bold"},
    {ID_STYLE_ITALIC, "&Italic", "Make the selected text italics", "Italics", "style-italic"},
    {ID_STYLE_UNDERLINE, "&Underline", "Make the selected text underlined", "Underline", "style-underline"},
    {ID_STYLE_FONT, "Change &Font...", "Change the font used to display the selected text", "Change Font", "style-font"},
    {ID_STYLE_BIG, "Bi&g", "Make the selected text appear in a larger font", "Big", "style-big"},
    {ID_STYLE_SMALL, "Sm&all", "Make the selected text appear in a smaller font", "Small", "style-small"},
    {ID_STYLE_STRIKEOUT, "Strik&eout", "Strike-out the selected text", "Strikeout", "style-strikeout"},
    {ID_STYLE_SUBSCRIPT, "Subscrip&t", "Make the selected text appear in a small font situated beneath the current line", "Subscript", "style-subscript"},
    {ID_STYLE_SUPERSCRIPT, "Supe&rscript", "Make the selected text appear in a small font situated above the current line", "Superscript", "style-superscript"},
    {ID_STYLE_BLOCKQUOTE, "Block&quote", "Format the selected text as a quote", "Blockquote", "style-blockquote"},
    {ID_STYLE_PREFORMAT, "&Preformat", "Display the selected text in a fixed-width font", "Preformat", "style-preformat"},
    {ID_STYLE_CENTER, "&Centered", "Center the selected text", "Center", "style-center"},
    {ID_STYLE_COMMENT, "Co&mment", "Make the selected text a comment", "Comment", "style-comment"},

    // Breaks
    {ID_BREAK_PARAGRAPH, "&Paragraph", "Insert a paragraph break", "Paragraph", "break-paragraph"},
    {ID_BREAK_LINE, "&Line Break", "Insert a line break", "Line Break", "break-line"},
    {ID_BREAK_RULE, "&Horizontal Rule", "Insert a horizontal rule", "Horizontal Rule", "break-rule"},

    // Objects
    {ID_OBJECT_CHARACTER, "&Character...", "Start the Character Wizard", "Character", "object-character"},
    {ID_OBJECT_COLOR_CODE, "Color C&ode...", "Start the Color Code Wizard", "Color Code", "object-color-code"},
    {ID_OBJECT_DYNAMIC_IMAGE, "&Dynamic Image...", "Start the Dynamic Image Wizard", "Dynamic Image", "object-dynamic-image"},
    {ID_OBJECT_IMAGE, "&Image...", "Start the Image Wizard", "Image", "object-image"},
    {ID_OBJECT_LINK, "&Link...", "Start the Link Wizard", "Link", "object-link"},
    {ID_OBJECT_MARQUEE, "&Marquee...", "Start the Marquee Wizard", "Marquee", "object-marquee"},
    {ID_OBJECT_FORM, "For&m...", "Start the Form Wizard", "Form", "object-form"},
    {ID_OBJECT_FORM_INPUT, "Form Input...", "Start the Form Input Wizard", "Form Input", "object-form-input"},
    {ID_OBJECT_FORM_SELECT, "Form &Select...", "Start the Form Select Wizard", "Form Select", "object-form-select"},
    {ID_OBJECT_FRAME, "F&rame...", "Start the Frame Wizard", "Frame", "object-frame"},
    {ID_OBJECT_FRAMESET, "Frame &Set", "Specify settings for a group of frames", "Frame Set", "object-frameset"},
    {ID_OBJECT_NOFRAMES, "&No Frames", "Format text to appear in browsers that do not support frames", "No Frames", "object-noframes"},
    {ID_LIST_DEFINITION, "De&finition", "Convert the selected text to a definition list", "Definition List", "list-definition"},
    {ID_LIST_DIRECTORY, "Director&y", "Convert the selected text to a directory list", "Directory List", "list-directory"},
    {ID_LIST_MENU, "&Menu", "Convert the selected text to a menu list", "Menu List", "list-menu"},
    {ID_LIST_ORDERED, "&Ordered", "Convert the selected text to a numeric list", "Ordered List", "list-ordered"},
    {ID_LIST_UNORDERED, "&Unordered", "Convert the selected text to a bulletted list", "Unordered List", "list-unordered"},
    {ID_LIST_DEF_DESCRIPTION, "Definition De&scription", "Format the selected text as a definition description", "Definition Description", "list-def-description"},
    {ID_LIST_DEF_TERM, "Definition &Term", "Format the selected text as a definition term", "Definition Term", "list-def-term"},
    {ID_LIST_ITEM, "&List Item", "Insert a list item", "List Item", "list-item"},
    {ID_OBJECT_TABLE, "T&able...", "Starts the Table Wizard", "Table", "table"},
    {ID_TABLE_CAPTION, "&Caption", "Format the selected text as a table caption", "Table Caption", "table-caption"},
    {ID_TABLE_DATA, "&Data", "Format the selected text as table data", "Table Data", "table-data"},
    {ID_TABLE_HEADING, "&Heading", "Format the selected text as a table heading", "Table Heading", "table-heading"},
    {ID_TABLE_ROW, "&Row", "Format the selected text as a table row", "Table Row", "table-row"},

    // Custom, Window, Help
    {ID_CUSTOM_EDIT_LIST, "Edit Tag &List...", "Edit the tag list", "Edit Tag List", "custom-edit-list"},
    {ID_WINDOW_CASCADE, "&Cascade", "Arrange windows so they overlap", "Cascade Windows", ""},
    {ID_WINDOW_TILE_HORZ, "&Tile Horizontally", "Arrange windows as non-overlapping tiles", "Tile Horizontally", ""},
    {ID_WINDOW_TILE_VERT, "Tile &Vertically", "Arrange windows as non-overlapping tiles", "Tile Vertically", ""},
    {ID_NEXT_PANE, "Next Window", "Switch to the next document window", "Next Window", ""},
    {ID_PREV_PANE, "Previous Window", "Switch back to the previous document window", "Previous Window", ""},
    {ID_APP_ABOUT, "&About Marrowquill...", "Display program information, version number and copyright", "About", ""},
};

// Named so that the rows below read clearly, where a bare true would say little. A row that leaves
// it out still binds its key, but MenuKey passes it over and the menu text does not mention it.
// Give it to at most one row of a command: MenuKey stops at the first it meets, so a second would
// have no effect.
constexpr bool kOnMenu = true;   // the key a menu shows after the command's text

// The keys of the commands, several for some of them. Order matters only among rows with the same
// id, where it is the order in which AcceleratorsFor returns the keys. Each key sequence stands
// here once, and a new row should keep to that, since nothing in these tables says which of two
// commands a shared key would mean. Return and Enter are different keys to Qt, the second being
// the one on the keypad, so the three break commands have a row for each. Only the Enter rows are
// marked for the menu, so Paragraph shows Ctrl+Enter.
const QList<Accelerator> kAccelerators = {
    {QKeySequence("Ctrl+Alt+A"), ID_OBJECT_TABLE, kOnMenu},
    {QKeySequence("Ctrl+B"), ID_STYLE_BOLD, kOnMenu},
    {QKeySequence("Ctrl+C"), ID_EDIT_COPY, kOnMenu},
    {QKeySequence("Ctrl+Alt+C"), ID_OBJECT_CHARACTER, kOnMenu},
    {QKeySequence("Ctrl+Alt+D"), ID_OBJECT_DYNAMIC_IMAGE, kOnMenu},
    {QKeySequence("Ctrl+F"), ID_EDIT_FIND, kOnMenu},
    {QKeySequence("Ctrl+Alt+F"), ID_OBJECT_FORM, kOnMenu},
    {QKeySequence("Ctrl+I"), ID_STYLE_ITALIC, kOnMenu},
    {QKeySequence("Ctrl+Alt+I"), ID_OBJECT_IMAGE, kOnMenu},
    {QKeySequence("Ctrl+L"), ID_LIST_ITEM, kOnMenu},
    {QKeySequence("Ctrl+Alt+L"), ID_OBJECT_LINK, kOnMenu},
    {QKeySequence("Ctrl+Alt+M"), ID_OBJECT_MARQUEE, kOnMenu},
    {QKeySequence("Ctrl+N"), ID_FILE_NEW, kOnMenu},
    {QKeySequence("Ctrl+Alt+N"), ID_OBJECT_FORM_INPUT, kOnMenu},
    {QKeySequence("Ctrl+O"), ID_FILE_OPEN, kOnMenu},
    {QKeySequence("Ctrl+Alt+O"), ID_OBJECT_COLOR_CODE, kOnMenu},
    {QKeySequence("Ctrl+P"), ID_FILE_PRINT, kOnMenu},
    {QKeySequence("Ctrl+Alt+R"), ID_OBJECT_FRAME, kOnMenu},
    {QKeySequence("Ctrl+S"), ID_FILE_SAVE, kOnMenu},
    {QKeySequence("Ctrl+Alt+S"), ID_OBJECT_FORM_SELECT, kOnMenu},
    {QKeySequence("Ctrl+Alt+T"), ID_FILE_TEST_PAGE, kOnMenu},
    {QKeySequence("Ctrl+U"), ID_STYLE_UNDERLINE, kOnMenu},
    {QKeySequence("Ctrl+V"), ID_EDIT_PASTE, kOnMenu},
    {QKeySequence("Alt+Backspace"), ID_EDIT_UNDO},
    {QKeySequence("Shift+Del"), ID_EDIT_CUT},
    {QKeySequence("F6"), ID_NEXT_PANE},
    {QKeySequence("Shift+F6"), ID_PREV_PANE},
    // The keys every multiple-document frame gives its document windows.
    {QKeySequence("Ctrl+F4"), ID_FILE_CLOSE, kOnMenu},
    {QKeySequence("Ctrl+Tab"), ID_NEXT_PANE},
    {QKeySequence("Ctrl+Shift+Tab"), ID_PREV_PANE},
    {QKeySequence("Ctrl+Ins"), ID_EDIT_COPY},
    {QKeySequence("Shift+Ins"), ID_EDIT_PASTE},
    {QKeySequence("Ctrl+Return"), ID_BREAK_PARAGRAPH},
    {QKeySequence("Alt+Return"), ID_BREAK_LINE},
    {QKeySequence("Ctrl+Alt+Return"), ID_BREAK_RULE},
    {QKeySequence("Ctrl+Enter"), ID_BREAK_PARAGRAPH, kOnMenu},   // the keypad's Enter key too; menus name both Enter
    {QKeySequence("Alt+Enter"), ID_BREAK_LINE, kOnMenu},
    {QKeySequence("Ctrl+Alt+Enter"), ID_BREAK_RULE, kOnMenu},
    {QKeySequence("Ctrl+X"), ID_EDIT_CUT, kOnMenu},
    {QKeySequence("Ctrl+Z"), ID_EDIT_UNDO, kOnMenu},
    {QKeySequence("Ctrl+Y"), ID_EDIT_REDO, kOnMenu},
    {QKeySequence("Ctrl+Shift+Z"), ID_EDIT_REDO},
    {QKeySequence("F3"), ID_EDIT_FIND_NEXT, kOnMenu},
    {QKeySequence("Shift+F3"), ID_EDIT_FIND_PREV, kOnMenu},
    {QKeySequence("F7"), ID_FILE_CHECK_PAGE, kOnMenu},
    {QKeySequence("F8"), ID_PROBLEM_NEXT, kOnMenu},
    {QKeySequence("Shift+F8"), ID_PROBLEM_PREV, kOnMenu},
    {QKeySequence("Ctrl+."), ID_PROBLEM_FIX, kOnMenu},
    {QKeySequence("F12"), ID_VIEW_PREVIEW, kOnMenu},
    {QKeySequence("F9"), ID_EDIT_NEXT_MISSPELLING, kOnMenu},
    {QKeySequence("Ctrl+H"), ID_EDIT_REPLACE, kOnMenu},
    {QKeySequence("Ctrl+Shift+F"), ID_EDIT_FIND_IN_FILES, kOnMenu},
    {QKeySequence("Ctrl+G"), ID_EDIT_GOTO_LINE, kOnMenu},
    {QKeySequence("Ctrl+M"), ID_EDIT_GOTO_MATCH, kOnMenu},
    {QKeySequence("Ctrl+E"), ID_EDIT_EXPAND_ABBREVIATION, kOnMenu},
    {QKeySequence("Ctrl+Shift+E"), ID_EDIT_WRAP_ABBREVIATION, kOnMenu},
    {QKeySequence("Ctrl++"), ID_VIEW_ZOOM_IN, kOnMenu},
    {QKeySequence("Ctrl+="), ID_VIEW_ZOOM_IN},   // the plus key without Shift
    {QKeySequence("Ctrl+-"), ID_VIEW_ZOOM_OUT, kOnMenu},
    {QKeySequence("Ctrl+0"), ID_VIEW_ZOOM_RESET, kOnMenu},
};

// The helpers from here to windowList build menu entries so that the layouts read like the menus
// they describe. The fields are filled by position: kind, id, text, child entries. An entry made
// here holds an id and not the command's wording, so a change to a row of kCommands needs no
// change in the layouts. The text is null unless a caller passes its own, as the two Exit items
// do.
MenuEntry cmd(int id, const char *text = nullptr) { return {MenuEntry::Command, id, text, {}}; }
// Id 0 is only a filler here, as it is for popups and the window list; the kind has to be looked
// at before the id.
MenuEntry sep() { return {MenuEntry::Separator, 0, nullptr, {}}; }
// A popup has a title and children but no command. The children may be popups themselves, so a
// menu is a tree of any depth: View holds Toolbars, which holds the six toolbar commands. The list
// is taken by value and moved into the entry, so the finished tree owns all its parts.
MenuEntry popup(const char *title, QList<MenuEntry> items) { return {MenuEntry::Popup, 0, title, std::move(items)}; }
// Differs from cmd only in its kind, which tells the reader of the layout that the entry is not a
// plain command. The preview item of the View menu is its one use. Whether that item appears is
// not decided here; its row in kCommands and its F12 key are present either way.
MenuEntry optional(int id) { return {MenuEntry::OptionalCommand, id, nullptr, {}}; }
// One entry stands for the whole list of recent files. It carries the first id of the run, and the
// rows of kCommands for the second and third files are written as that id plus 1 and plus 2, so
// those ids have to stay free for them.
MenuEntry recent() { return {MenuEntry::RecentFiles, ID_FILE_MRU_FILE1, nullptr, {}}; }
// Marks the place of the open windows' list, whose contents are not known when the layout is
// built. It carries neither id nor text.
MenuEntry windowList() { return {MenuEntry::WindowList, 0, nullptr, {}}; }

// Builds the View menu anew at each call, once for each of the two layouts, so both get the same
// entries and an item added here reaches both. The calls are made while the layout constants are
// initialized and not when a menu is opened, so nothing that changes while the program runs, such
// as a setting, can be consulted here.
MenuEntry viewMenu()
{
    // The commands that step through problems and fix them sit beside the item that shows the
    // problem list, though their ids are not view ids. The five syntax items are also one of the
    // groups in RadioGroups, so a new syntax needs a row in kCommands, an entry here and its id in
    // that group.
    return popup("&View", {popup("&Toolbars", {cmd(ID_VIEW_FILE_BAR), cmd(ID_VIEW_EDIT_BAR), cmd(ID_VIEW_STYLE_BAR),
                                               cmd(ID_VIEW_BREAKS_BAR), cmd(ID_VIEW_OBJECTS_BAR), cmd(ID_VIEW_CUSTOM_BAR)}),
                           cmd(ID_VIEW_STATUS_BAR), sep(), cmd(ID_VIEW_FILES), cmd(ID_VIEW_SEARCH_RESULTS), cmd(ID_VIEW_PROBLEMS),
                           cmd(ID_PROBLEM_NEXT), cmd(ID_PROBLEM_PREV), cmd(ID_PROBLEM_FIX), sep(), optional(ID_VIEW_PREVIEW), sep(),
                           popup("S&yntax", {cmd(ID_VIEW_SYNTAX_HTML), cmd(ID_VIEW_SYNTAX_CSS), cmd(ID_VIEW_SYNTAX_JAVASCRIPT),
                                             cmd(ID_VIEW_SYNTAX_JSON), cmd(ID_VIEW_SYNTAX_XML)}),
                           cmd(ID_VIEW_DOCUMENT_TABS), cmd(ID_VIEW_FOLDING),
                           cmd(ID_VIEW_FOLD_ALL), cmd(ID_VIEW_UNFOLD_ALL), sep(), cmd(ID_VIEW_ZOOM_IN),
                           cmd(ID_VIEW_ZOOM_OUT), cmd(ID_VIEW_ZOOM_RESET)});
}

// Shared by both layouts in the same way as viewMenu. Most entries are switches, but those whose
// text ends in dots, such as the tab size, ask for a value.
MenuEntry optionsMenu()
{
    // Tag Case is a popup of its own because its two items exclude each other; the same two ids
    // form the first group of RadioGroups. The other switches here belong to no group, so each
    // stands for itself.
    return popup("&Options", {cmd(ID_OPTIONS_AUTOSAVE), cmd(ID_OPTIONS_SLASHES), cmd(ID_OPTIONS_RELATIVE_PATHS),
                              cmd(ID_OPTIONS_WORD_WRAP), cmd(ID_OPTIONS_SYNTAX_HIGHLIGHTING), sep(),
                              popup("&Tag Case", {cmd(ID_OPTIONS_TAGCASE_LOWER), cmd(ID_OPTIONS_TAGCASE_UPPER)}),
                              sep(), cmd(ID_OPTIONS_DISPLAY_FONT), cmd(ID_OPTIONS_TEST_APP), cmd(ID_OPTIONS_TAB_SIZE),
                              sep(), cmd(ID_OPTIONS_CHECK_ON_SAVE), cmd(ID_OPTIONS_AUTO_INDENT),
                              cmd(ID_OPTIONS_CLOSE_TAGS), cmd(ID_OPTIONS_FINISH_END_TAGS), cmd(ID_OPTIONS_COMPLETION), cmd(ID_OPTIONS_EXPAND_WITH_TAB),
                              cmd(ID_OPTIONS_HTML5_WITHOUT_DOCTYPE), cmd(ID_OPTIONS_REOPEN_SESSION), sep(),
                              cmd(ID_OPTIONS_CHECK_SPELLING), cmd(ID_OPTIONS_SPELLING_LANGUAGE)});
}

// The shorter layout, with no Edit, Style, Breaks, Objects or Window menu, and with a File menu
// that leaves out saving, closing and printing a document. What remains does not act on an open
// document: starting or opening one, the site folder, the print setup, the recent files. Its File,
// Custom and Help menus are written out again in kDocumentMenu, so a change meant for both layouts
// has to be made twice, unlike one to View or Options. This constant must stay below the helper
// functions that it calls.
const QList<MenuEntry> kMainMenu = {
    popup("&File", {cmd(ID_FILE_NEW), cmd(ID_FILE_NEW_WIZARD), cmd(ID_FILE_OPEN), cmd(ID_FILE_OPEN_FOLDER),
                    cmd(ID_FILE_CLOSE_FOLDER), cmd(ID_FILE_REOPEN_SESSION), sep(), cmd(ID_FILE_CHECK_SITE), sep(),
                    cmd(ID_FILE_PRINT_SETUP), sep(),
                    recent(), sep(), cmd(ID_APP_EXIT, "E&xit")}),
    viewMenu(),
    optionsMenu(),
    popup("&Custom", {cmd(ID_CUSTOM_EDIT_LIST)}),
    popup("&Help", {cmd(ID_APP_ABOUT)}),
};

// The full layout. Each entry of kMainMenu's File menu is here too, among the commands that need a
// document. The text of Exit is given by hand because Alt+F4 is not in kAccelerators: MenuText
// would find no key for ID_APP_EXIT and yield only "E&xit". The tab in that text parts the wording
// from the key, just as MenuText does it. Two popups here, for the encoding and the line ends,
// list the same ids in the same order as their groups in RadioGroups, and the two should be
// changed together.
const QList<MenuEntry> kDocumentMenu = {
    popup("&File", {cmd(ID_FILE_NEW), cmd(ID_FILE_NEW_WIZARD), cmd(ID_FILE_OPEN), cmd(ID_FILE_OPEN_FOLDER),
                    cmd(ID_FILE_CLOSE_FOLDER), cmd(ID_FILE_REOPEN_SESSION),
                    popup("Reopen wit&h Encoding", {cmd(ID_FILE_REOPEN_UTF8), cmd(ID_FILE_REOPEN_SINGLE_BYTE)}),
                    cmd(ID_FILE_CLOSE), cmd(ID_FILE_CLOSE_ALL),
                    sep(), cmd(ID_FILE_SAVE), cmd(ID_FILE_SAVE_AS), cmd(ID_FILE_SAVE_ALL), sep(), cmd(ID_FILE_PRINT),
                    cmd(ID_FILE_PRINT_PREVIEW), cmd(ID_FILE_PRINT_SETUP), sep(), cmd(ID_FILE_TEST_PAGE), cmd(ID_FILE_CHECK_PAGE), cmd(ID_FILE_CHECK_SITE), sep(), recent(),
                    sep(), cmd(ID_APP_EXIT, "E&xit\tAlt+F4")}),
    popup("&Edit", {cmd(ID_EDIT_UNDO), cmd(ID_EDIT_REDO), cmd(ID_EDIT_CUT), cmd(ID_EDIT_COPY), cmd(ID_EDIT_PASTE), sep(),
                    cmd(ID_EDIT_FIND), cmd(ID_EDIT_FIND_NEXT), cmd(ID_EDIT_FIND_PREV), cmd(ID_EDIT_REPLACE), cmd(ID_EDIT_FIND_IN_FILES), sep(),
                    cmd(ID_EDIT_INSERT_DATE), cmd(ID_EDIT_INSERT_TIME), sep(),
                    cmd(ID_EDIT_UPPERCASE), cmd(ID_EDIT_LOWERCASE), sep(), cmd(ID_EDIT_CONVERT_SLASHES),
                    cmd(ID_EDIT_STRIP_TAGS),
                    popup("Line End T&ype", {cmd(ID_EDIT_LINE_END_CRLF), cmd(ID_EDIT_LINE_END_LF), cmd(ID_EDIT_LINE_END_CR)}),
                    sep(), cmd(ID_EDIT_EXPAND_ABBREVIATION), cmd(ID_EDIT_WRAP_ABBREVIATION),
                    sep(), cmd(ID_EDIT_SELECT_ALL), sep(), cmd(ID_EDIT_GOTO_LINE),
                    cmd(ID_EDIT_GOTO_MATCH), cmd(ID_EDIT_NEXT_MISSPELLING)}),
    viewMenu(),
    optionsMenu(),
    popup("&Style", {popup("&Headings", {cmd(ID_STYLE_HEADING1), cmd(ID_STYLE_HEADING2), cmd(ID_STYLE_HEADING3),
                                         cmd(ID_STYLE_HEADING4), cmd(ID_STYLE_HEADING5), cmd(ID_STYLE_HEADING6)}),
                     sep(), cmd(ID_STYLE_BOLD), cmd(ID_STYLE_ITALIC), cmd(ID_STYLE_UNDERLINE), sep(), cmd(ID_STYLE_FONT),
                     sep(), cmd(ID_STYLE_BIG), cmd(ID_STYLE_SMALL), cmd(ID_STYLE_STRIKEOUT), cmd(ID_STYLE_SUBSCRIPT),
                     cmd(ID_STYLE_SUPERSCRIPT), sep(), cmd(ID_STYLE_BLOCKQUOTE), cmd(ID_STYLE_PREFORMAT), sep(),
                     cmd(ID_STYLE_CENTER), sep(), cmd(ID_STYLE_COMMENT)}),
    popup("&Breaks", {cmd(ID_BREAK_PARAGRAPH), cmd(ID_BREAK_LINE), cmd(ID_BREAK_RULE)}),
    popup("Ob&jects", {cmd(ID_OBJECT_CHARACTER), cmd(ID_OBJECT_COLOR_CODE), sep(), cmd(ID_OBJECT_DYNAMIC_IMAGE),
                       cmd(ID_OBJECT_IMAGE), cmd(ID_OBJECT_LINK), cmd(ID_OBJECT_MARQUEE), sep(),
                       popup("&Forms", {cmd(ID_OBJECT_FORM), sep(), cmd(ID_OBJECT_FORM_INPUT), cmd(ID_OBJECT_FORM_SELECT)}),
                       popup("F&rames", {cmd(ID_OBJECT_FRAME), sep(), cmd(ID_OBJECT_FRAMESET), cmd(ID_OBJECT_NOFRAMES)}),
                       popup("Li&sts", {cmd(ID_LIST_DEFINITION), cmd(ID_LIST_DIRECTORY), cmd(ID_LIST_MENU),
                                        cmd(ID_LIST_ORDERED), cmd(ID_LIST_UNORDERED), sep(), cmd(ID_LIST_DEF_DESCRIPTION),
                                        cmd(ID_LIST_DEF_TERM), cmd(ID_LIST_ITEM)}),
                       popup("&Tables", {cmd(ID_OBJECT_TABLE), sep(), cmd(ID_TABLE_CAPTION), cmd(ID_TABLE_DATA),
                                         cmd(ID_TABLE_HEADING), cmd(ID_TABLE_ROW)})}),
    popup("&Custom", {cmd(ID_CUSTOM_EDIT_LIST)}),
    popup("&Window", {cmd(ID_WINDOW_CASCADE), cmd(ID_WINDOW_TILE_HORZ), cmd(ID_WINDOW_TILE_VERT), windowList()}),
    popup("&Help", {cmd(ID_APP_ABOUT)}),
};

} // namespace

// Returns the table itself and not a copy, so going through all commands costs nothing extra, and
// pointers from FindCommand point into this same list.
const QList<CommandInfo> &CommandTable() { return kCommands; }

// Returns the row of a command, or null when the table has no row with that id, so a caller with
// an id from elsewhere has to test the result. The row belongs to the table and must not be
// deleted. Use this for a single id; it takes one hash lookup where a walk through CommandTable
// would compare row after row.
const CommandInfo *FindCommand(int id)
{
    // Built at the first call and kept from then on, which is enough because kCommands never
    // changes. It must not be built before kCommands is filled, as it would not be built again.
    // C++ lets only one thread run this initialization while others wait.
    static const QHash<int, int> index = [] {
        QHash<int, int> h;
        // The index stores row numbers, so the command texts are not held twice. Inserting an id
        // that is already there replaces its number: were an id in rows 3 and 8, a lookup would
        // give row 8.
        for (int i = 0; i < kCommands.size(); ++i) h.insert(kCommands[i].id, i);
        return h;
    }();
    auto it = index.find(id);
    return it == index.end() ? nullptr : &kCommands[*it];
}

const QList<Accelerator> &AcceleratorTable() { return kAccelerators; }

// Collects all keys of a command in table order, whether or not a menu shows them; the list is
// empty when there are none. For ID_EDIT_PASTE it gives Ctrl+V and Shift+Ins. The first key need
// not be the one on the menu: ID_EDIT_UNDO gives Alt+Backspace before Ctrl+Z, because its rows
// stand in that order. Ask MenuKey for the key to show. The order also counts if the list goes to
// a QAction, which takes its first shortcut as the primary one.
QList<QKeySequence> AcceleratorsFor(int id)
{
    QList<QKeySequence> keys;
    for (const Accelerator &a : kAccelerators)
        if (a.id == id) keys << a.key;
    return keys;
}

// Finds the one key that a menu shows for a command. For ID_EDIT_UNDO the loop meets Alt+Backspace
// first, passes it over because that row is not marked, and returns Ctrl+Z.
QKeySequence MenuKey(int id)
{
    for (const Accelerator &a : kAccelerators)
        if (a.id == id && a.onMenu) return a.key;
    // Reached both by commands without a key and by those with unmarked keys only, such as
    // ID_NEXT_PANE. The empty sequence is what MenuText tests for.
    return {};
}

// Makes the text of a menu item: the wording, then a tab and the key if there is one to show. Save
// becomes "&Save", a tab and "Ctrl+S"; Save As has no key and stays "Save &As...", with no tab at
// its end. Qt menus set what follows a tab in the column for shortcuts. The ampersand is left in,
// so a caller that shows this text outside a menu has to remove it.
QString MenuText(const CommandInfo &command)
{
    const QString text = QString::fromUtf8(command.menuText);
    const QKeySequence key = MenuKey(command.id);
    // The portable spelling is the same on every platform and in every language.
    return key.isEmpty() ? text : text + '\t' + key.toString(QKeySequence::PortableText);
}

// The two layouts hold ids, kinds and titles only. Whoever builds a menu from them gets the
// wording through FindCommand and MenuText and goes down into the children of each popup.
const QList<MenuEntry> &MainMenuLayout() { return kMainMenu; }
const QList<MenuEntry> &DocumentMenuLayout() { return kDocumentMenu; }

// Lists the sets of commands of which one at a time is the current choice, each set as its own
// list of ids. Because the ids are spelled out, those of a set need not follow one another in
// number. Each set matches one popup of the layouts, item for item: Tag Case, Line End Type,
// Reopen with Encoding and Syntax. The function only says which commands belong together; it does
// not know which of them is chosen.
const QList<QList<int>> &RadioGroups()
{
    // Made at the first call and then kept, so the returned reference stays good after the
    // function ends. A command belongs to one group at most.
    static const QList<QList<int>> groups = {{ID_OPTIONS_TAGCASE_LOWER, ID_OPTIONS_TAGCASE_UPPER},
                                             {ID_EDIT_LINE_END_CRLF, ID_EDIT_LINE_END_LF, ID_EDIT_LINE_END_CR},
                                             {ID_FILE_REOPEN_UTF8, ID_FILE_REOPEN_SINGLE_BYTE},
                                             {ID_VIEW_SYNTAX_HTML, ID_VIEW_SYNTAX_CSS, ID_VIEW_SYNTAX_JAVASCRIPT,
                                              ID_VIEW_SYNTAX_JSON, ID_VIEW_SYNTAX_XML}};
    return groups;
}
