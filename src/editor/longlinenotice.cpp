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
    show_ = new QPushButton("&Show the Text", this);
    connect(show_, &QPushButton::clicked, this, &LongLineNotice::ShowText);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(label);
    layout->addWidget(show_, 0, Qt::AlignLeft);
    layout->addStretch();
    // Nothing draws the text meanwhile, so nothing lays the line out; the
    // control's input is held back below, and its focus goes to the button.
    view_->viewport()->hide();
    view_->installEventFilter(this);
    view_->setFocusProxy(show_);
    setGeometry(view_->contentsRect());
    // Above the scroll bars too, which the view raises again as it lays them out.
    for (QWidget *part : view_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (part != this) part->installEventFilter(this);
    raise();
    show_->setFocus();
}

LongLineNotice::~LongLineNotice()
{
    if (view_->focusProxy() == show_) view_->setFocusProxy(nullptr);
}

QString LongLineNotice::Text(qint64 lineBytes)
{
    const double mb = lineBytes / double(1 << 20);
    const long seconds = std::lround(std::max(1.0, mb * kLayoutSecondsPerMB));
    return QString("This document has a line of %1 MB. Showing it takes about %2 seconds. The window will not "
                   "answer until it is done, and this cannot be interrupted.\n\nEach later change on that line "
                   "takes about as long again.\n\nClose this window to cancel.")
        .arg(mb, 0, 'f', 1)
        .arg(seconds);
}

void LongLineNotice::ShowText()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool focused = show_->hasFocus();
    view_->removeEventFilter(this);
    for (QWidget *part : view_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) part->removeEventFilter(this);
    view_->setFocusProxy(nullptr);
    hide();
    view_->viewport()->show();
    view_->viewport()->repaint();   // the long layout, under the wait cursor
    QApplication::restoreOverrideCursor();
    if (focused) view_->setFocus();
    if (shown_) shown_();
    deleteLater();
}

bool LongLineNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != view_) {
        if (event->type() == QEvent::ZOrderChange) raise();
        return QFrame::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Resize: setGeometry(view_->contentsRect()); break;
    // Left unaccepted, so that the menus' keys still work.
    case QEvent::ShortcutOverride: return true;
    // A key the button does not take comes on to the view: Ctrl+End there
    // would lay the whole line out.
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        event->accept();
        return true;
    default: break;
    }
    return QFrame::eventFilter(watched, event);
}
