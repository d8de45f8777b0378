#pragma once
#include <QFrame>
#include <functional>

class QAbstractScrollArea;
class QPushButton;

// Laying out a line takes Qt about 0.43 s per MB, inside one paint that cannot
// be interrupted. A document with such a line opens with this notice in place
// of its text: the window, its name and the notice show at once, and the text
// is drawn only when asked for. Closing the window instead cancels. Meanwhile
// nothing reaches the control: no key, click or wheel, and no paint.
class LongLineNotice : public QFrame {
public:
    // Lines longer than this take more than about a second to lay out.
    static constexpr qint64 kLongLineBytes = 2 << 20;
    static constexpr double kLayoutSecondsPerMB = 0.43;

    // Covers `view`'s text area until the user asks for the text; then calls `shown`.
    LongLineNotice(QAbstractScrollArea *view, qint64 lineBytes, std::function<void()> shown);
    ~LongLineNotice() override;

    // The notice's text for a line of this many bytes.
    static QString Text(qint64 lineBytes);
    void ShowText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractScrollArea *view_;
    QPushButton *show_;
    std::function<void()> shown_;
};
