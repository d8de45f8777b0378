#include "sitecommands.h"
#include "filespane.h"
#include "fileinsert.h"
#include "sitefolder.h"
#include "core/appsettings.h"
#include "core/commandids.h"
#include "editor/chtmlview.h"
#include "framework/commandrouting.h"
#include "framework/filedialogs.h"
#include "framework/launcher.h"
#include "framework/messages.h"
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

QList<CHTMLView *> OpenViews(const QMdiArea *mdi)
{
    QList<CHTMLView *> views;
    for (QMdiSubWindow *w : mdi->subWindowList())
        if (auto *v = qobject_cast<CHTMLView *>(w->widget())) views << v;
    return views;
}

CHTMLView *ActiveView(const QMdiArea *mdi)
{
    QMdiSubWindow *w = mdi->activeSubWindow();
    return w ? qobject_cast<CHTMLView *>(w->widget()) : nullptr;
}

namespace {

QString ActiveDocumentPath(const QMdiArea *mdi)
{
    CHTMLView *v = ActiveView(mdi);
    return v ? v->host().documentPath() : QString();
}

void ConnectFilesPane(CFilesPane *pane, QMdiArea *mdi, const SiteHost &host)
{
    const auto open = host.openFile;
    const AppSettings *settings = &host.settings;
    QObject::connect(pane, &CFilesPane::openRequested, pane, [open](const QString &path) { open(path); });
    QObject::connect(pane, &CFilesPane::openWithDesktopRequested, pane, [](const QString &path) {
        QString error;
        if (!OpenFileWithAssociation(path, &error)) ShowMessage(error, MessageIcon::Warning);
    });
    QObject::connect(pane, &CFilesPane::insertLinkRequested, pane, [mdi, pane](const QString &path) {
        if (CHTMLView *v = ActiveView(mdi)) {
            InsertFileTags(*v, {path}, pane->window());
            v->setFocus();
        }
    });
    QObject::connect(pane, &CFilesPane::copyRelativePathRequested, pane, [mdi, settings](const QString &path) {
        const QString site = SiteFolder(settings->siteFolder, ActiveDocumentPath(mdi));
        QApplication::clipboard()->setText(SiteRelativePath(path, ActiveDocumentPath(mdi), site));
    });
}

} // namespace

void InstallSite(QMainWindow *win, QMdiArea *mdi, CommandMap &commands, const SiteHost &host)
{
    auto *pane = new CFilesPane(win);
    win->addDockWidget(Qt::LeftDockWidgetArea, pane);
    pane->hide();
    AppSettings *settings = &host.settings;
    auto follow = [pane, mdi, settings] { pane->SetRoot(SiteFolder(settings->siteFolder, ActiveDocumentPath(mdi))); };
    follow();
    ConnectFilesPane(pane, mdi, host);
    // Queued: a window is activated before its document has read its file.
    QObject::connect(mdi, &QMdiArea::subWindowActivated, pane, follow, Qt::QueuedConnection);

    commands.On(ID_FILE_OPEN_FOLDER, [win, settings, follow, pane] {
        FileDialogRequest request;
        request.mode = FileDialogRequest::Folder;
        request.parent = win;
        request.caption = QStringLiteral("Open Folder");
        request.initialPath = settings->siteFolder;
        const QStringList chosen = RunFileDialog(request);
        if (chosen.isEmpty()) return;
        settings->siteFolder = QDir::cleanPath(chosen.first());
        follow();
        pane->show();
    });
    commands.On(ID_FILE_CLOSE_FOLDER, [settings, follow] {
        settings->siteFolder.clear();
        follow();
    });
    commands.OnUpdate(ID_FILE_CLOSE_FOLDER, [settings](CommandState &s) { s.enabled = !settings->siteFolder.isEmpty(); });
    commands.On(ID_VIEW_FILES, [pane] { pane->setVisible(pane->isHidden()); });
    commands.OnUpdate(ID_VIEW_FILES, [pane](CommandState &s) { s.checked = !pane->isHidden(); });
}
