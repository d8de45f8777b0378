#pragma once
#include <QString>
#include <functional>

class CHTMLView;
class CommandMap;
class QMainWindow;
class QMdiArea;
class ProfileStore;
struct AppSettings;

// What the site's commands need from the program around them.
struct SiteHost {
    AppSettings &settings;
    ProfileStore &profile;
    // Opens the file as a document, or brings its window forward when it is
    // open; its view, or null when it could not be opened (already said).
    std::function<CHTMLView *(const QString &path)> openFile;
    QString sessionFile;   // where the last session is kept
};

// The main window's part: File > Open Folder and Close Folder, the Files pane
// under View, following the site folder, and Edit > Find in Files with its
// Search Results pane, and the last session: kept as the window closes, and
// opened again with File > Reopen Last Session.
void InstallSite(QMainWindow *win, QMdiArea *mdi, CommandMap &commands, const SiteHost &host);

// On each editor view: files dropped onto the text or pasted become links and images.
void RegisterSiteCommands(CHTMLView &view);

// The open document views in window order.
QList<CHTMLView *> OpenViews(const QMdiArea *mdi);
CHTMLView *ActiveView(const QMdiArea *mdi);
