#pragma once

class CHTMLView;
class CommandMap;
class QAction;
class QMainWindow;
class QMdiArea;
struct AppSettings;

// The spelling marks, the context menu on a marked word and Edit > Next
// Misspelling, on each editor view.
void RegisterSpellingCommands(CHTMLView &view);

// The main window's part: Options > Check Spelling and Options > Spelling
// Language, the dictionaries looked for on first use. `checkAction` is the
// Check Spelling menu item, which says why when no dictionary is installed.
void InstallSpelling(QMainWindow *win, CommandMap &commands, AppSettings &settings, QAction *checkAction);
