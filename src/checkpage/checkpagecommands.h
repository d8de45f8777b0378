#pragma once

class CHTMLView;
class CommandMap;
class QMainWindow;
class QMdiArea;

// File > Check Page and the next and previous problem, on each editor view.
void RegisterCheckPageCommands(CHTMLView &view);

// The main window's part: the Problems pane following the active document
// window, the busy indicator in the status bar, and View > Problems.
void InstallCheckPage(QMainWindow *win, QMdiArea *mdi, CommandMap &commands);
