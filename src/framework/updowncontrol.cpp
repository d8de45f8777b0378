/*
 * Couples two arrow buttons to a line edit that holds the number. Clicks and the edit's Up and
 * Down keys both end in StepBy, which reads the text through Position, adds the step and writes
 * the result back through SetPosition. The text is what counts; pos_ is only the fallback for when
 * it holds no number.
 */
#include "updowncontrol.h"
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
QToolButton *ArrowButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setAutoRepeat(true);
    // Clicking an arrow leaves the focus in the edit.
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return b;
}
} // namespace

UpDownControl::UpDownControl(QLineEdit *buddy, QWidget *parent)
    : QWidget(parent), buddy_(buddy), up_(ArrowButton(Qt::UpArrow, this)), down_(ArrowButton(Qt::DownArrow, this))
{
    buddy_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), buddy_));
    buddy_->installEventFilter(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(up_);
    column->addWidget(down_);
    setFixedWidth(18);
    connect(up_, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { StepBy(-1); });
}

void UpDownControl::SetRange(int minimum, int maximum)
{
    min_ = std::min(minimum, maximum);
    max_ = std::max(minimum, maximum);
    // The edit's text is left alone; Position clamps it when it is next read.
    pos_ = std::clamp(pos_, min_, max_);
}

void UpDownControl::SetPosition(int value)
{
    pos_ = std::clamp(value, min_, max_);
    buddy_->setText(QString::number(pos_));
}

int UpDownControl::Position() const
{
    bool ok = false;
    // Read as 64 bits, so 99999999999 still clamps to max_; an empty edit gives pos_.
    const qlonglong typed = buddy_->text().toLongLong(&ok);
    return ok ? static_cast<int>(std::clamp<qlonglong>(typed, min_, max_)) : pos_;
}

void UpDownControl::StepBy(int steps)
{
    // Position clamps first: with a range of 0 to 100 and 150 typed, Down gives 99. The sum is
    // 64-bit, so it cannot overflow near the limits of int.
    SetPosition(static_cast<int>(std::clamp<qlonglong>(qlonglong(Position()) + steps, min_, max_)));
}

bool UpDownControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepBy(key == Qt::Key_Up ? 1 : -1);
            // Consumed, so the edit does not act on the key as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
