/*
 * Puts off making the preview until the dock is first shown: an empty widget fills it, the first
 * show event calls the factory, and the view set in the meantime is handed to the new pane.
 */
#include "previewdock.h"
#include "editor/chtmlview.h"
#include <QCloseEvent>
#include <QLabel>

CPreviewDock::CPreviewDock(PreviewPaneFactory factory, QWidget *parent)
    : QDockWidget(QStringLiteral("Preview"), parent), factory_(std::move(factory))
{
    setObjectName("PreviewDock");
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    setWidget(new QWidget(this));   // the pane's place
}

// The cast needs the full CHTMLView; the QPointer behind it turns null once the view is destroyed.
CHTMLView *CPreviewDock::view() const { return static_cast<CHTMLView *>(view_.data()); }

void CPreviewDock::SetView(CHTMLView *view)
{
    view_ = view;
    if (pane_) pane_->SetView(view);
}

void CPreviewDock::showEvent(QShowEvent *event)
{
    QDockWidget::showEvent(event);
    if (tried_) return;
    // Set before the factory runs, so a failed start is not repeated at the next show.
    tried_ = true;
    QString error;
    pane_ = factory_(this, &error);
    if (!pane_) {
        auto *message = new QLabel(QStringLiteral("The preview could not be started:\n%1").arg(error), this);
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignCenter);
        setWidget(message);
        return;
    }
    pane_->openLink = [this](const QUrl &url) { emit linkOpenRequested(url); };
    delete widget();
    setWidget(pane_->widget());
    pane_->SetView(view());
}

void CPreviewDock::closeEvent(QCloseEvent *event)
{
    QDockWidget::closeEvent(event);
    emit closedByUser();
}
