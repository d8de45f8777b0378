#pragma once
#include "editor/chtmlview.h"
#include "sourceelement.h"
#include <QDockWidget>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class PreviewPage;
class PreviewSchemeHandler;
class QLabel;
class QWebEngineProfile;
class QWebEngineView;

// The dock beside the documents that shows the active document rendered, from
// its unsaved bytes, a moment after typing pauses. The browser engine starts
// the first time the dock is shown, not before.
class CPreviewDock : public QDockWidget {
    Q_OBJECT
public:
    explicit CPreviewDock(QWidget *parent = nullptr);
    ~CPreviewDock() override;

    // The view whose document is shown; nullptr shows nothing.
    void SetView(CHTMLView *view);
    CHTMLView *view() const { return view_; }

    // Null until the dock was first shown.
    QWebEngineView *webView() const { return web_; }
    PreviewPage *page() const { return page_; }
    bool isLoading() const { return loading_; }

    static constexpr int kPauseMs = 300;
    static constexpr int kCaretPauseMs = 150;

signals:
    void closedByUser();
    void updated(bool ok);   // a load of the page has finished
    void linkOpenRequested(const QUrl &url);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void StartEngine();
    void Update();
    void OnLoadFinished(bool ok);
    void ScrollToCaret();

    QPointer<CHTMLView> view_;
    QMetaObject::Connection edits_;
    int serial_ = 0;          // a new address for each document shown
    QUrl shown_;
    QTimer pause_;
    QTimer caretPause_;
    SourceElement scrolledTo_;   // the element the page was last scrolled to
    bool loading_ = false;
    bool pending_ = false;    // an edit arrived while a load was running
    PreviewSchemeHandler *handler_ = nullptr;
    QWebEngineProfile *profile_ = nullptr;
    QWebEngineView *web_ = nullptr;
    PreviewPage *page_ = nullptr;
    QLabel *status_ = nullptr;
};
