/*
 * Tests the status bar's caret pane and lock-key panes on a real window. IndicatorFrame shows the
 * window, sends key events to its window handle and reads the panes back as label text. The
 * lock-key test applies only where the platform cannot report the lock state, so that it has to be
 * followed from key presses.
 */
#include "app/statusindicators.h"
#include "framework/lockkeys.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

struct IndicatorFrame {
    QMainWindow win;
    StatusIndicators *indicators = new StatusIndicators(win.statusBar());
    // Showing the window creates its windowHandle(), which Key() needs as the receiver.
    IndicatorFrame() { win.show(); }
    // The labels are found by object name, so renaming them breaks this lookup.
    QString caps() const { return win.findChild<QLabel *>("59137")->text(); }
    QString num() const { return win.findChild<QLabel *>("59138")->text(); }
    // As the platform delivers a key: to the window first, then to its widgets.
    void Key(QEvent::Type type, Qt::Key key, bool autoRepeat = false)
    {
        QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(win.windowHandle(), &e);
    }
    void Press(Qt::Key key)
    {
        Key(QEvent::KeyPress, key);
        Key(QEvent::KeyRelease, key);
    }
};

} // namespace

TEST(StatusIndicators, CaretPaneShowsLineAndColumnOrNothing)
{
    IndicatorFrame f;
    f.indicators->SetCaretPosition(12, 5);
    EXPECT_EQ(f.indicators->caretText(), "Ln 12, Col 5");
    f.indicators->ClearCaretPosition();
    EXPECT_EQ(f.indicators->caretText(), "");
}

TEST(StatusIndicators, WithoutAPlatformAnswerTheLockKeysAreFollowed)
{
    if (QueryLockKeys()) GTEST_SKIP() << "this platform reports the lock state itself";
    IndicatorFrame f;
    ASSERT_NE(f.win.windowHandle(), nullptr);
    EXPECT_EQ(f.caps(), "");
    EXPECT_EQ(f.num(), "");

    f.Press(Qt::Key_CapsLock);
    EXPECT_EQ(f.caps(), "CAP");
    EXPECT_EQ(f.num(), "");

    // An auto-repeated press must not toggle again, or holding the key would make CAP flicker.
    f.Key(QEvent::KeyPress, Qt::Key_CapsLock, true);   // held down: no change
    f.Press(Qt::Key_A);
    EXPECT_EQ(f.caps(), "CAP");

    f.Press(Qt::Key_NumLock);
    f.Press(Qt::Key_CapsLock);
    EXPECT_EQ(f.caps(), "");
    EXPECT_EQ(f.num(), "NUM");
}
