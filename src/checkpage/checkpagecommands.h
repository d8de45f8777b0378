#pragma once
#include <functional>

class CHTMLView;
class CommandMap;
class QMainWindow;
class QMdiArea;

// File > Check Page, the next and previous problem and the fixes, on each editor view.
void RegisterCheckPageCommands(CHTMLView &view);

// The main window's part: the Problems pane following the active document
// window, the busy indicator in the status bar, and View > Problems.
// `updateStates` is called when what the problem commands may do has changed
// without a command: a check ended, a row was chosen.
void InstallCheckPage(QMainWindow *win, QMdiArea *mdi, CommandMap &commands, std::function<void()> updateStates);
