#pragma once
#include <QString>
#include <QStringList>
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
// What File > Check Site needs from the program around it.
struct SiteCheckHost {
    std::function<QString()> siteFolder;                        // empty: no site
    std::function<QStringList(const QString &folder)> pagesOf;   // its pages, by absolute path
    std::function<CHTMLView *(const QString &path)> openFile;   // opens or brings forward; null when it could not
};

void InstallCheckPage(QMainWindow *win, QMdiArea *mdi, CommandMap &commands, std::function<void()> updateStates,
                      const SiteCheckHost &site);
