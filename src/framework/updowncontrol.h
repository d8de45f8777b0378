#pragma once
#include <QWidget>

class QLineEdit;
class QToolButton;

// An up-down control beside a digits-only edit, its buddy. The arrows and the
// Up and Down keys in the edit step the number shown there within the range;
// typing is not checked against the range, so a dialog's OK handler sees
// exactly what was typed (unlike QSpinBox, which corrects the text as soon as
// the edit loses the focus).
class UpDownControl : public QWidget {
    Q_OBJECT
public:
    explicit UpDownControl(QLineEdit *buddy, QWidget *parent = nullptr);

    void SetRange(int minimum, int maximum);
    int minimum() const { return min_; }
    int maximum() const { return max_; }

    // Clamps to the range and writes the number into the buddy.
    void SetPosition(int value);
    // The buddy's number clamped to the range; the last position set or stepped
    // to when the buddy holds no number.
    int Position() const;
    void StepBy(int steps);

    QLineEdit *buddy() const { return buddy_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *buddy_;
    QToolButton *up_;
    QToolButton *down_;
    int min_ = 0;
    int max_ = 100;
    int pos_ = 0;
};
