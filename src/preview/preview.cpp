#include "preview.h"
#include "app/cchildframe.h"
#include "app/chtmlapp.h"
#include "app/cmainframe.h"
#include "app/runtestpage.h"
#include "core/commandids.h"
#include "previewdock.h"
#include "previewengine.h"
#include "previewfiles.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdio>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

void PreparePreviewProcess()
{
#ifdef Q_OS_UNIX
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        std::fputs("Running as root: the preview's browser engine cannot use its sandbox as root, "
                   "so it runs without it (QTWEBENGINE_DISABLE_SANDBOX=1).\n",
                   stderr);
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
#endif
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    RegisterPreviewScheme();
}

namespace {

// A link the user middle-clicked opens the way Test Page opens a page: a file
// of the document's folder as a file, a web address only in a test application.
void OpenLink(CPreviewDock &dock, const AppSettings &settings, const QUrl &url)
{
    CHTMLView *v = dock.view();
    const QString path = v ? v->host().documentPath() : QString();
    const QString local = PreviewLocalFile(url, path.isEmpty() ? QString() : QFileInfo(path).absolutePath());
    if (!local.isEmpty())
        RunTestPage(settings, local);
    else if ((url.scheme() == "http" || url.scheme() == "https") && settings.useTestApplication != 0)
        RunTestPage(settings, url.toString());
}

} // namespace

void InstallPreview(CMainFrame &frame)
{
    AppSettings &s = frame.app().settings();
    auto *dock = new CPreviewDock(&frame);
    dock->hide();
    frame.addDockWidget(Qt::RightDockWidgetArea, dock);
    // Its place and size from the last run; the first time, a good part of the width.
    if (!frame.restoreDockWidget(dock)) frame.resizeDocks({dock}, {frame.width() * 2 / 5}, Qt::Horizontal);
    dock->setVisible(s.preview != 0);

    QMdiArea *mdi = frame.mdiArea();
    // The current window, not the active one: focus in the dock or another
    // program deactivates the window but it is still the one being edited.
    auto follow = [dock, mdi] {
        auto *child = qobject_cast<CChildFrame *>(mdi->currentSubWindow());
        dock->SetView(child ? child->view() : nullptr);
    };
    // The frame as the receiver: it cuts this off before its windows are torn down.
    QObject::connect(mdi, &QMdiArea::subWindowActivated, &frame, follow);
    QObject::connect(dock, &CPreviewDock::closedByUser, dock, [&s] { s.preview = 0; });
    QObject::connect(dock, &CPreviewDock::linkOpenRequested, dock,
                     [dock, &s](const QUrl &url) { OpenLink(*dock, s, url); });

    CommandMap &m = frame.commands();
    m.On(ID_VIEW_PREVIEW, [dock, &s] {
        s.preview = s.preview == 0 ? 1 : 0;
        dock->setVisible(s.preview != 0);
    });
    m.OnUpdate(ID_VIEW_PREVIEW, [&s](CommandState &st) { st.checked = s.preview != 0; });
}
