#include "webpreview.h"
#include "editor/chtmlview.h"
#include "previewengine.h"
#include "previewfiles.h"
#include "rendererprocess.h"
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QQuickWindow>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>

namespace {

// Marks a view whose document's scripts the user let run without the sandbox.
constexpr char kScriptsAllowed[] = "mqPreviewScriptsAllowed";

// A line above the page that says why it is not shown as it would be, with a
// button for what the user can do about it.
QWidget *MakeNotice(QWidget *parent, const char *name, QLabel *text, const QString &button,
                    const std::function<void()> &clicked)
{
    auto *notice = new QFrame(parent);
    notice->setObjectName(name);
    notice->setFrameShape(QFrame::StyledPanel);
    notice->setAutoFillBackground(true);
    notice->setBackgroundRole(QPalette::ToolTipBase);
    text->setParent(notice);
    text->setWordWrap(true);
    text->setForegroundRole(QPalette::ToolTipText);
    auto *push = new QPushButton(button, notice);
    QObject::connect(push, &QPushButton::clicked, notice, clicked);
    auto *layout = new QHBoxLayout(notice);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(text, 1);
    layout->addWidget(push, 0, Qt::AlignVCenter);
    notice->hide();
    return notice;
}

// The engine draws the page in software (no GPU, see PreviewEngineFlags); the
// view that shows it then needs no GL scene either, which saves some 45 MB.
// A backend the user chose is kept. Only before the first view is made.
void DrawViewsInSoftware()
{
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace

CWebPreview::CWebPreview(QWidget *parent, PreviewLimits limits) : QWidget(parent), limits_(limits)
{
    static const bool registered = (DrawViewsInSoftware(), RegisterPreviewScheme(), true);
    Q_UNUSED(registered);
    handler_ = new PreviewSchemeHandler;
    profile_ = MakePreviewProfile(handler_, nullptr);
    PreviewEngineStarted();   // the first profile starts it
    web_ = new QWebEngineView(this);
    web_->setContextMenuPolicy(Qt::NoContextMenu);
    page_ = new PreviewPage(profile_, web_);
    web_->setPage(page_);
    status_ = new QLabel(QStringLiteral("Loading the preview..."), this);
    status_->setObjectName("PreviewStatus");
    status_->setContentsMargins(4, 2, 4, 2);
    status_->hide();
    scriptsNotice_ = MakeNotice(this, "PreviewScriptsNotice",
                                new QLabel(QStringLiteral("Run as root, the preview's browser engine has no sandbox, "
                                                          "so the preview runs none of this page's scripts.")),
                                QStringLiteral("Run Scripts"), [this] {
                                    if (!view_) return;
                                    view_->setProperty(kScriptsAllowed, true);   // this document, this run
                                    reload_ = true;
                                    Update();
                                });
    scriptsNotice_->findChild<QPushButton *>()->setToolTip(
        QStringLiteral("Run this document's scripts in the preview until the program ends"));
    endedText_ = new QLabel;
    endedText_->setObjectName("PreviewEndedText");
    endedNotice_ = MakeNotice(this, "PreviewEndedNotice", endedText_, QStringLiteral("Try Again"), [this] { TryAgain(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scriptsNotice_);
    layout->addWidget(endedNotice_);
    layout->addWidget(web_, 1);
    layout->addWidget(status_);

    // Memory is read at least every second whatever the answer limit: a page
    // can allocate a gigabyte a second.
    watch_.setInterval(std::clamp(limits_.answerMs / 5, 50, 1000));
    connect(&watch_, &QTimer::timeout, this, &CWebPreview::Watch);

    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, &CWebPreview::Update);
    caretPause_.setSingleShot(true);
    caretPause_.setInterval(kCaretPauseMs);
    connect(&caretPause_, &QTimer::timeout, this, &CWebPreview::ScrollToCaret);
    discard_.setSingleShot(true);
    discard_.setInterval(limits_.discardMs);
    connect(&discard_, &QTimer::timeout, this, &CWebPreview::Discard);
    // Only the program's own loads count: a refused navigation reports a failed load too.
    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        sinceAnswer_.restart();
        if (info.url() == shown_ && info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            OnLoadFinished(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
    });
    connect(page_, &QWebEnginePage::renderProcessTerminated, this, &CWebPreview::OnRendererEnded);
    connect(page_, &PreviewPage::linkOpenRequested, this, [this](const QUrl &url) {
        if (openLink) openLink(url);
    });
}

CWebPreview::~CWebPreview()
{
    // The page goes before its profile, and the profile before its scheme
    // handler; what it reports as it goes is not for this pane any more.
    watch_.stop();
    page_->disconnect(this);
    delete web_;
    delete profile_;
    delete handler_;
}

void CWebPreview::SetView(CHTMLView *view)
{
    if (view == view_) return;
    disconnect(edits_);
    view_ = view;
    // The view reports no single edits (they cost too much in large files); a
    // content update after them is enough to know when to wait for a pause.
    if (view)
        edits_ = connect(view, &QsciScintillaBase::SCN_UPDATEUI, &pause_, [this](int updated) {
            if (updated & QsciScintillaBase::SC_UPDATE_CONTENT) pause_.start();
            if (updated & QsciScintillaBase::SC_UPDATE_SELECTION) caretPause_.start();
        });
    scrolledTo_ = {};
    ++serial_;
    pause_.stop();
    // Another document gets its own chance to be shown.
    ended_ = waitForUser_ = false;
    loadsSinceRetry_ = -1;
    endedNotice_->hide();
    Update();
}

// A preview hidden for a while gives its page's memory back: the page is let
// go, and its renderer ends with it. It is loaded again when shown.
void CWebPreview::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    discard_.start();
}

void CWebPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    discard_.stop();
    if (!letGo_) return;
    letGo_ = false;
    if (page_->lifecycleState() == QWebEnginePage::LifecycleState::Discarded)
        page_->setLifecycleState(QWebEnginePage::LifecycleState::Active);
    Update();
}

void CWebPreview::Discard()
{
    if (isVisible() || letGo_ || ended_) return;
    watch_.stop();
    pause_.stop();
    caretPause_.stop();
    loading_ = pending_ = false;
    status_->hide();
    shown_ = QUrl();   // loaded anew when shown
    letGo_ = true;
    page_->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
}

void CWebPreview::Update()
{
    if (!page_ || letGo_) return;   // brought back when shown
    if (loading_) {
        pending_ = true;   // one more update once this load ends, not a restart
        return;
    }
    PreviewSnapshot snap;
    if (CHTMLView *v = view_) {
        const QString path = v->host().documentPath();
        snap.url = PreviewPageUrl(serial_, path);
        snap.bytes = v->Bytes();
        snap.contentType = PreviewContentType(v->encoding());
        if (!path.isEmpty()) snap.folder = QFileInfo(path).absolutePath();
    } else {
        snap.url = QUrl("about:blank");
    }
    if (ended_) {
        if (waitForUser_ || snap.bytes == endedBytes_) return;   // shown again only for a changed source
        ended_ = false;
        loadsSinceRetry_ = 0;
        endedNotice_->hide();
    }
    const bool scripts = ScriptsAllowed();
    scriptsNotice_->setVisible(!scripts && view_);
    if (page_->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled) != scripts) {
        page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, scripts);
        reload_ = true;
    }
    const bool again = snap.url == shown_;
    if (again && !reload_ && snap.bytes == handler_->snapshot().bytes &&
        snap.contentType == handler_->snapshot().contentType) {
        ScrollToCaret();   // restyled, not edited: the page is the source still
        return;
    }
    reload_ = false;
    shown_ = snap.url;
    handler_->SetSnapshot(std::move(snap));
    loading_ = true;
    status_->show();
    sinceAnswer_.restart();
    watch_.start();
    page_->Show(shown_, again);
}

void CWebPreview::OnLoadFinished(bool ok)
{
    loading_ = false;
    status_->hide();
    // A retry is trusted once a later update has been shown as well.
    if (ok && loadsSinceRetry_ >= 0 && ++loadsSinceRetry_ >= 2) loadsSinceRetry_ = -1;
    emit updated(ok);
    if (pending_) {
        pending_ = false;
        pause_.start();
    }
    scrolledTo_ = {};
    ScrollToCaret();
}

// Brings the element that holds the caret into view when it is out of view.
// Elements are found by name and count in source order, which holds unless a
// script or the parser's repairs (a <p> split by a <table>) add elements.
void CWebPreview::ScrollToCaret()
{
    CHTMLView *v = view_;
    if (!page_ || !v || loading_ || pending_ || ended_ || letGo_ || pause_.isActive()) return;   // the page is not the source yet
    const long caret = v->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const auto *bytes = reinterpret_cast<const char *>(v->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, 0, caret));
    const SourceElement at = ElementBeforeOffset(QByteArrayView(bytes, caret), caret);
    if (at == scrolledTo_ || at.index < 0) return;
    scrolledTo_ = at;
    page_->runJavaScript(QStringLiteral("(function () { var e = document.getElementsByTagName('%1')[%2]; if (!e) return;"
                                        " var r = e.getBoundingClientRect();"
                                        " if (r.bottom < 0 || r.top > innerHeight) e.scrollIntoView({block: 'center'}); })()")
                             .arg(at.name)
                             .arg(at.index),
                         QWebEngineScript::ApplicationWorld);
}

bool CWebPreview::ScriptsAllowed() const
{
    return !limits_.asRoot || (view_ && view_->property(kScriptsAllowed).toBool());
}

// A renderer that runs a script without end answers nothing, and one that
// allocates without end would take all memory: either is ended, the only way
// the engine offers to stop it.
void CWebPreview::Watch()
{
    const qint64 pid = page_->renderProcessPid();
    if (pid <= 0 || !endReason_.isEmpty()) return;   // none yet, or being ended
    if (ResidentBytes(pid) > limits_.residentBytes) {
        EndRenderer(QStringLiteral("The page took more than %1 MB of memory, so the preview stopped it.")
                        .arg(limits_.residentBytes >> 20));
        return;
    }
    // Without scripts the page cannot keep its renderer busy, and the
    // engine answers no question either.
    if (!page_->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled)) return;
    if (sinceAnswer_.elapsed() > limits_.answerMs) {
        EndRenderer(QStringLiteral("The page did not answer for %1 seconds (a script that does not end?), "
                                   "so the preview stopped it.")
                        .arg(limits_.answerMs / 1000.0));
        return;
    }
    // Any answer will do; one lost to a new page is made up by the next.
    page_->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                         [this](const QVariant &) { sinceAnswer_.restart(); });
}

void CWebPreview::EndRenderer(const QString &why)
{
    endReason_ = why;
    watch_.stop();
    if (!EndProcess(page_->renderProcessPid())) {
        endedText_->setText(why + QStringLiteral(" It could not be stopped."));
        endedNotice_->show();
    }
}

// Whatever ended it, the page is not loaded again by itself.
void CWebPreview::OnRendererEnded()
{
    if (letGo_) return;   // it ended with the page the preview let go
    watch_.stop();
    const QString why = endReason_.isEmpty() ? QStringLiteral("The page's renderer ended (it crashed or ran out of memory).")
                                             : endReason_;
    endReason_.clear();
    shown_ = QUrl();
    ended_ = true;
    endedBytes_ = handler_->snapshot().bytes;
    waitForUser_ = loadsSinceRetry_ >= 0;   // it ended again after it was shown again
    loadsSinceRetry_ = -1;
    endedText_->setText(why + (waitForUser_ ? QStringLiteral(" It ended again, so it is shown again when you try again.")
                                            : QStringLiteral(" It is shown again when the source changes.")));
    endedNotice_->show();
    if (loading_) OnLoadFinished(false);
}

void CWebPreview::TryAgain()
{
    ended_ = waitForUser_ = false;
    loadsSinceRetry_ = -1;
    endedNotice_->hide();
    reload_ = true;
    Update();
}

// The module's entry point, found by name when the preview is first shown.
extern "C" Q_DECL_EXPORT PreviewPane *MqCreatePreviewPane(QWidget *parent)
{
    return new CWebPreview(parent);
}
