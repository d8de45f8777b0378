#include "longlinenotice.h"
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

LongLineNotice::LongLineNotice(QAbstractScrollArea *view, qint64 lineBytes, std::function<void()> shown)
    : QFrame(view), view_(view), shown_(std::move(shown))
{
    setObjectName("longLineNotice");
    setAutoFillBackground(true);
    auto *label = new QLabel(Text(lineBytes), this);
    label->setWordWrap(true);
    auto *show = new QPushButton("&Show the Text", this);
    connect(show, &QPushButton::clicked, this, &LongLineNotice::ShowText);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(label);
    layout->addWidget(show, 0, Qt::AlignLeft);
    layout->addStretch();
    // Nothing draws the text meanwhile, so nothing lays the line out.
    view_->viewport()->hide();
    view_->installEventFilter(this);
    setGeometry(view_->contentsRect());
    raise();   // above the scroll bars too
    show->setFocus();
}

QString LongLineNotice::Text(qint64 lineBytes)
{
    const double mb = lineBytes / double(1 << 20);
    const long seconds = std::lround(std::max(1.0, mb * kLayoutSecondsPerMB));
    return QString("This document has a line of %1 MB. Showing it takes about %2 seconds, during which the window "
                   "does not respond.\n\nClose this window to cancel.")
        .arg(mb, 0, 'f', 1)
        .arg(seconds);
}

void LongLineNotice::ShowText()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    view_->removeEventFilter(this);
    hide();
    view_->viewport()->show();
    view_->viewport()->repaint();   // the long layout, under the wait cursor
    QApplication::restoreOverrideCursor();
    if (shown_) shown_();
    deleteLater();
}

bool LongLineNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_ && event->type() == QEvent::Resize) setGeometry(view_->contentsRect());
    return QFrame::eventFilter(watched, event);
}
