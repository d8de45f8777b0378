#pragma once
#include "previewpane.h"
#include <QDockWidget>
#include <QPointer>

class CHTMLView;

// The dock beside the documents that holds the preview. The pane inside is made
// the first time the dock is shown, not before.
class CPreviewDock : public QDockWidget {
    Q_OBJECT
public:
    CPreviewDock(PreviewPaneFactory factory, QWidget *parent);

    // The view whose document is shown; nullptr shows nothing.
    void SetView(CHTMLView *view);
    CHTMLView *view() const;
    PreviewPane *pane() const { return pane_; }   // null until first shown

signals:
    void closedByUser();
    void linkOpenRequested(const QUrl &url);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    PreviewPaneFactory factory_;
    PreviewPane *pane_ = nullptr;
    bool tried_ = false;
    QPointer<QObject> view_;
};
