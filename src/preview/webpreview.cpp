#include "webpreview.h"
#include "editor/chtmlview.h"
#include "previewengine.h"
#include "previewfiles.h"
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>

CWebPreview::CWebPreview(QWidget *parent) : QWidget(parent)
{
    handler_ = new PreviewSchemeHandler;
    profile_ = MakePreviewProfile(handler_, nullptr);
    web_ = new QWebEngineView(this);
    web_->setContextMenuPolicy(Qt::NoContextMenu);
    page_ = new PreviewPage(profile_, web_);
    web_->setPage(page_);
    status_ = new QLabel(QStringLiteral("Loading the preview..."), this);
    status_->setObjectName("PreviewStatus");
    status_->setContentsMargins(4, 2, 4, 2);
    status_->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(web_, 1);
    layout->addWidget(status_);

    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, &CWebPreview::Update);
    caretPause_.setSingleShot(true);
    caretPause_.setInterval(kCaretPauseMs);
    connect(&caretPause_, &QTimer::timeout, this, &CWebPreview::ScrollToCaret);
    // Only the program's own loads count: a refused navigation reports a failed load too.
    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (info.url() == shown_ && info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            OnLoadFinished(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
    });
    // A page that brings its renderer down is shown afresh at the next update.
    connect(page_, &QWebEnginePage::renderProcessTerminated, this, [this] {
        shown_ = QUrl();
        if (loading_) OnLoadFinished(false);
    });
    connect(page_, &PreviewPage::linkOpenRequested, this, [this](const QUrl &url) {
        if (openLink) openLink(url);
    });
}

CWebPreview::~CWebPreview()
{
    // The page goes before its profile, and the profile before its scheme handler.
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
    Update();
}

void CWebPreview::Update()
{
    if (!page_) return;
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
    const bool again = snap.url == shown_;
    if (again && snap.bytes == handler_->snapshot().bytes && snap.contentType == handler_->snapshot().contentType) {
        ScrollToCaret();   // restyled, not edited: the page is the source still
        return;
    }
    shown_ = snap.url;
    handler_->SetSnapshot(std::move(snap));
    loading_ = true;
    status_->show();
    page_->Show(shown_, again);
}

void CWebPreview::OnLoadFinished(bool ok)
{
    loading_ = false;
    status_->hide();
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
    if (!page_ || !v || loading_ || pending_ || pause_.isActive()) return;   // the page is not the source yet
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

// The module's entry point, found by name when the preview is first shown.
extern "C" Q_DECL_EXPORT PreviewPane *MqCreatePreviewPane(QWidget *parent)
{
    static const bool registered = (RegisterPreviewScheme(), true);
    Q_UNUSED(registered);
    return new CWebPreview(parent);
}
