#include "preview.h"
#include "app/cchildframe.h"
#include "app/chtmlapp.h"
#include "app/cmainframe.h"
#include "app/runtestpage.h"
#include "core/commandids.h"
#include "editor/chtmlview.h"
#include "previewdock.h"
#include "previewfiles.h"
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QOpenGLContext>
#include <cstdio>
#include <optional>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

bool RunsAsRoot()
{
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

QByteArray PreviewEngineFlags(const QByteArray &user)
{
    static const char *const kOurs[] = {
        // WebRTC's traffic passes no request guard. UDP only through a proxy,
        // and TCP (TURN) through a proxy where nothing listens: the loopback's
        // port 1, which only the superuser could open, loopback not exempted.
        "--force-webrtc-ip-handling-policy=disable_non_proxied_udp",
        "--proxy-server=127.0.0.1:1",
        "--proxy-bypass-list=<-loopback>",
        "--js-flags=--max-old-space-size=512",
        // A page needs no GPU (WebGL is off): no GL work for it in the program.
        "--disable-gpu",
        // One renderer, also for the frames of a page from other origins.
        "--renderer-process-limit=1",
    };
    // The user's switches but one: the renderer inside the program would put
    // a hostile page inside the editor. The engine takes "-" for "--" too.
    QByteArray flags;
    for (const QByteArray &flag : user.simplified().split(' ')) {
        QByteArray name = flag.split('=').first();
        while (name.startsWith('-')) name.remove(0, 1);
        if (flag.isEmpty() || name == "single-process") continue;
        flags += (flags.isEmpty() ? "" : " ") + flag;
    }
    for (const char *flag : kOurs) flags += (flags.isEmpty() ? "" : " ") + QByteArray(flag);
    return flags;
}

namespace {
std::optional<QByteArray> &UsersEngineFlags()
{
    static std::optional<QByteArray> flags;   // none: the variable was not set
    return flags;
}
} // namespace

void PreparePreviewProcess()
{
    if (qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS")) UsersEngineFlags() = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", PreviewEngineFlags(UsersEngineFlags().value_or(QByteArray())));
    if (RunsAsRoot() && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        std::fputs("Running as root: the preview's browser engine cannot use its sandbox as root, "
                   "so it runs without it (QTWEBENGINE_DISABLE_SANDBOX=1).\n",
                   stderr);
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}

void PreviewEngineStarted()
{
    if (UsersEngineFlags())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", *UsersEngineFlags());
    else
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
}

// Qt's own hook for the context that GL users of the program share.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {

// The engine draws through a GL context shared with the program and crashes
// without one. Qt makes it as the application starts only when asked to, and it
// costs every run some 60 MB and a thread per core even with the preview off;
// so it is made here, before the engine is loaded.
void MakeSharedGlContext()
{
    if (QOpenGLContext::globalShareContext()) return;
    auto *context = new QOpenGLContext(qApp);
    if (!context->create()) {   // no GL (offscreen): the engine draws in software
        delete context;
        return;
    }
    qt_gl_set_global_share_context(context);
}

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

QString FindPreviewModule(const QString &programDir)
{
    // Beside the program in the build tree; in its own library folder once installed.
    const QDir dir(programDir);
    for (const QString &folder : {dir.path(), dir.filePath(QStringLiteral(MQ_PREVIEW_MODULE_DIR))}) {
        for (const QString &name : QDir(folder).entryList({QStringLiteral("marrowquill-preview.*")}, QDir::Files))
            if (QLibrary::isLibrary(name)) return QDir::cleanPath(QDir(folder).filePath(name));
    }
    return QString();
}

PreviewPane *LoadPreviewPane(QWidget *parent, QString *error)
{
    using Create = PreviewPane *(*)(QWidget *);
    static QLibrary module;   // loaded once, for the rest of the run
    static Create create = nullptr;
    if (!create) {
        const QString path = FindPreviewModule(QCoreApplication::applicationDirPath());
        if (path.isEmpty()) {
            *error = QStringLiteral("The preview needs the package marrowquill-preview, which is not installed.\n"
                                    "Install it (sudo apt install marrowquill-preview) and start Marrowquill again.");
            return nullptr;
        }
        MakeSharedGlContext();
        module.setFileName(path);
        create = reinterpret_cast<Create>(module.resolve(kPreviewPaneEntry));
        if (!create) {
            *error = module.errorString();
            return nullptr;
        }
    }
    return create(parent);
}

void InstallPreview(CMainFrame &frame, const PreviewPaneFactory &factory)
{
    AppSettings &s = frame.app().settings();
    auto *dock = new CPreviewDock(factory, &frame);
    dock->hide();
    frame.addDockWidget(Qt::RightDockWidgetArea, dock);
    frame.restoreDockWidget(dock);   // its place and size from the last run

    QMdiArea *mdi = frame.mdiArea();
    // Shown as the user chose, but only while there is a document to show:
    // an empty pane would only take room from the documents.
    auto place = [dock, mdi, &s] { dock->setVisible(s.preview != 0 && !mdi->subWindowList().isEmpty()); };
    place();
    // The current window, not the active one: focus in the dock or another
    // program deactivates the window but it is still the one being edited.
    auto follow = [dock, mdi, place] {
        auto *child = qobject_cast<CChildFrame *>(mdi->currentSubWindow());
        dock->SetView(child ? child->view() : nullptr);
        place();
    };
    // The frame as the receiver: it cuts this off before its windows are torn down.
    QObject::connect(mdi, &QMdiArea::subWindowActivated, &frame, follow);
    QObject::connect(dock, &CPreviewDock::closedByUser, dock, [&s] { s.preview = 0; });
    QObject::connect(dock, &CPreviewDock::linkOpenRequested, dock,
                     [dock, &s](const QUrl &url) { OpenLink(*dock, s, url); });

    CommandMap &m = frame.commands();
    m.On(ID_VIEW_PREVIEW, [place, &s] {
        s.preview = s.preview == 0 ? 1 : 0;
        place();
    });
    m.OnUpdate(ID_VIEW_PREVIEW, [&s](CommandState &st) { st.checked = s.preview != 0; });
}
