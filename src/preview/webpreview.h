#pragma once
#include "editor/chtmlview.h"
#include "preview.h"
#include "previewpane.h"
#include "sourceelement.h"
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class PreviewPage;
class PreviewSchemeHandler;
class QLabel;
class QPushButton;
class QWebEngineProfile;
class QWebEngineView;

// What the preview holds a page to. Tests shorten the limits and choose the user.
struct PreviewLimits {
    int answerMs = 5000;                       // a renderer that answers nothing this long is ended
    qint64 residentBytes = qint64(1) << 30;    // a renderer holding more memory than this is ended
    bool asRoot = RunsAsRoot();                // the engine has no sandbox: scripts run only when allowed
    int discardMs = 60000;                     // hidden this long, the page and its renderer are let go
};

// The preview proper: the document rendered from its unsaved bytes a moment
// after typing pauses, keeping its place, and following the caret.
class CWebPreview : public QWidget, public PreviewPane {
    Q_OBJECT
public:
    explicit CWebPreview(QWidget *parent, PreviewLimits limits = {});
    ~CWebPreview() override;

    QWidget *widget() override { return this; }
    QSize sizeHint() const override { return {440, 400}; }   // a page needs room beside the source
    void SetView(CHTMLView *view) override;
    CHTMLView *view() const { return view_; }

    QWebEngineView *webView() const { return web_; }
    PreviewPage *page() const { return page_; }
    bool isLoading() const { return loading_; }
    bool rendererEnded() const { return ended_; }

    static constexpr int kPauseMs = 300;
    static constexpr int kCaretPauseMs = 150;

signals:
    void updated(bool ok);   // a load of the page has finished

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void Update();
    void Discard();
    void OnLoadFinished(bool ok);
    void ScrollToCaret();
    bool ScriptsAllowed() const;
    void Watch();
    void EndRenderer(const QString &why);
    void OnRendererEnded();
    void TryAgain();

    PreviewLimits limits_;
    QPointer<CHTMLView> view_;
    QMetaObject::Connection edits_;
    int serial_ = 0;          // a new address for each document shown
    QUrl shown_;
    QTimer pause_;
    QTimer caretPause_;
    QTimer discard_;          // runs while the pane is hidden
    bool letGo_ = false;      // the page was let go while hidden
    SourceElement scrolledTo_;   // the element the page was last scrolled to
    bool loading_ = false;
    bool pending_ = false;    // an edit arrived while a load was running
    bool reload_ = false;     // the next update loads even the same bytes

    // The renderer is asked for an answer now and then, and its memory read;
    // one that is silent or too large is ended. After an end the page is shown
    // again once its source changes, and once only: a page that ends again
    // right away waits for the user.
    QTimer watch_;
    QElapsedTimer sinceAnswer_;
    QString endReason_;       // why the preview ended the renderer, if it did
    bool ended_ = false;
    bool waitForUser_ = false;
    QByteArray endedBytes_;   // the source whose renderer ended
    int loadsSinceRetry_ = -1;   // -1: the page shown is not an automatic retry

    PreviewSchemeHandler *handler_ = nullptr;
    QWebEngineProfile *profile_ = nullptr;
    QWebEngineView *web_ = nullptr;
    PreviewPage *page_ = nullptr;
    QLabel *status_ = nullptr;
    QWidget *scriptsNotice_ = nullptr;
    QWidget *endedNotice_ = nullptr;
    QLabel *endedText_ = nullptr;
};

extern "C" PreviewPane *MqCreatePreviewPane(QWidget *parent);
