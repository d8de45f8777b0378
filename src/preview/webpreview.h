#pragma once
#include "editor/chtmlview.h"
#include "previewpane.h"
#include "sourceelement.h"
#include <QPointer>
#include <QTimer>
#include <QUrl>

class PreviewPage;
class PreviewSchemeHandler;
class QLabel;
class QWebEngineProfile;
class QWebEngineView;

// The preview proper: the document rendered from its unsaved bytes a moment
// after typing pauses, keeping its place, and following the caret.
class CWebPreview : public QWidget, public PreviewPane {
    Q_OBJECT
public:
    explicit CWebPreview(QWidget *parent);
    ~CWebPreview() override;

    QWidget *widget() override { return this; }
    QSize sizeHint() const override { return {440, 400}; }   // a page needs room beside the source
    void SetView(CHTMLView *view) override;
    CHTMLView *view() const { return view_; }

    QWebEngineView *webView() const { return web_; }
    PreviewPage *page() const { return page_; }
    bool isLoading() const { return loading_; }

    static constexpr int kPauseMs = 300;
    static constexpr int kCaretPauseMs = 150;

signals:
    void updated(bool ok);   // a load of the page has finished

private:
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

extern "C" PreviewPane *MqCreatePreviewPane(QWidget *parent);
