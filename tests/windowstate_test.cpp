/*
 * Tests that the main window's place, size and state, the state of document windows and a floating
 * toolbar survive a restart. The usual path is to put values into store, start the app, act on
 * frame(), then call ExitInstance and reset the app before reading store again. The store outlives
 * the app object, so starting again in the same test stands for a restart. One test runs a
 * separate program twice instead, because a single process cannot show the difference. The last
 * test uses its own store and app for each case.
 */
#include "core/commandids.h"
#include "support/apptest.h"
#include <QApplication>
#include <QMdiArea>
#include <QProcess>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QTimer>
#include <QToolBar>

// Adds to the shared app fixture a short way to store a window rectangle before the app starts.
class WindowState : public AppTest {
protected:
    // Must be called before the app starts to have an effect on its window. It leaves the stored
    // window state alone.
    void StorePlacement(int left, int top, int width, int height)
    {
        store.WriteProfileInt("Window Position", "Left", left);
        store.WriteProfileInt("Window Position", "Top", top);
        store.WriteProfileInt("Window Position", "Width", width);
        store.WriteProfileInt("Window Position", "Height", height);
    }
};

TEST_F(WindowState, FirstStartUsesTheDefaultPlacementAndWritesItAtExit)
{
    Start();
    app->ExitInstance();
    app.reset();
    // The fallback given here is the very value that must not come back, so a key that was not
    // written fails as well.
    EXPECT_NE(store.GetProfileInt("Window Position", "Width", CW_USEDEFAULT), CW_USEDEFAULT);
    // The stored main window state is 1 for normal, 2 for minimized and 3 for maximized, as the
    // tests below use it.
    EXPECT_EQ(store.GetProfileInt("Window Position", "Main window state", 0), 1);
}

TEST_F(WindowState, PlacementComesBackAfterARestart)
{
    StorePlacement(40, 30, 700, 500);
    Start();
    EXPECT_EQ(frame()->size(), QSize(700, 500));
    app->ExitInstance();
    app.reset();
    EXPECT_EQ(store.GetProfileInt("Window Position", "Width", 0), 700);
    EXPECT_EQ(store.GetProfileInt("Window Position", "Height", 0), 500);
}

TEST_F(WindowState, AMaximizedExitKeepsTheNormalRectangle)
{
    StorePlacement(40, 30, 700, 500);
    Start();
    frame()->showMaximized();
    app->ExitInstance();
    app.reset();
    // The values must be those from before maximizing, not the rectangle that fills the screen.
    EXPECT_EQ(store.GetProfileInt("Window Position", "Left", 0), 40);
    EXPECT_EQ(store.GetProfileInt("Window Position", "Top", 0), 30);
    EXPECT_EQ(store.GetProfileInt("Window Position", "Width", 0), 700);
    EXPECT_EQ(store.GetProfileInt("Window Position", "Main window state", 0), 3);
}

TEST_F(WindowState, APlaceOnNoScreenIsLeftToTheSystem)
{
    store.WriteProfileInt("Window Position", "Left", 99999999);
    store.WriteProfileInt("Window Position", "Top", 30);
    Start();
    // Any place the system picks will do; the bound only rules out the stored one.
    EXPECT_LT(frame()->x(), 10000);
}

TEST_F(WindowState, MaximizedStartsMaximizedMinimizedDoesNotStartMinimized)
{
    store.WriteProfileInt("Window Position", "Main window state", 3);
    Start();
    EXPECT_TRUE(frame()->isMaximized());
    app->ExitInstance();
    app.reset();
    EXPECT_EQ(store.GetProfileInt("Window Position", "Main window state", 0), 3);

    // Overwrites the 3 that the first exit left in the same store, then starts a second time from
    // it.
    store.WriteProfileInt("Window Position", "Main window state", 2);
    Start();
    EXPECT_FALSE(frame()->isMinimized());
}

TEST_F(WindowState, ChildWindowStateIsWrittenOnChangeAndUsedForTheNextWindow)
{
    Start();
    app->router().Execute(ID_FILE_NEW);
    CChildFrame *first = frame()->activeChild();
    EXPECT_FALSE(first->isMaximized());
    first->showMaximized();
    // Read while the app still runs: the state is written when it changes, not at exit. Here 2
    // means maximized and 0 normal, unlike the numbers for the main window.
    EXPECT_EQ(store.GetProfileInt("Window Position", "Child window state", -1), 2);

    app->router().Execute(ID_FILE_NEW);
    EXPECT_TRUE(frame()->activeChild()->isMaximized());

    frame()->activeChild()->showNormal();
    EXPECT_EQ(store.GetProfileInt("Window Position", "Child window state", -1), 0);
}

// Within one process the MDI area maximizes a new window itself once one is,
// so only a new process shows whether the state came back from the settings.
TEST(WindowStateAcrossRuns, ADocumentWindowMaximizedAtExitOpensMaximizedAfterARestart)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("Marrowquill.conf");
    // Runs the child program for one phase and returns what it printed, trimmed. A hang beyond 60
    // seconds or an exit code other than 0 fails the test and names the phase or the error output.
    const auto run = [&](const QString &phase) {
        QProcess p;
        p.start(QStringLiteral(MQ_RESTART_CHILD), {settings, phase});
        EXPECT_TRUE(p.waitForFinished(60000)) << phase.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    };
    run("maximize");
    EXPECT_EQ(run("report"), "maximized");
}

namespace {
// Drags `bar` by its handle to `to` (global) with the left button held, as
// the user floats a bar.
void DragBar(QToolBar *bar, const QPoint &to)
{
    // The local position is worked out afresh for every event, because the bar itself moves while
    // it is dragged.
    auto send = [bar](QEvent::Type type, const QPoint &global, Qt::MouseButtons held) {
        const QPointF local = bar->mapFromGlobal(global);
        QMouseEvent e(type, local, local, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
    };
    QStyleOptionToolBar opt;
    opt.initFrom(bar);
    // The option is built by hand and marked movable, as the style is asked for the place of a
    // handle.
    opt.features = QStyleOptionToolBar::Movable;
    opt.state |= QStyle::State_Horizontal;
    const QRect handle = bar->style()->subElementRect(QStyle::SE_ToolBarHandle, &opt, bar);
    const QPoint from = bar->mapToGlobal(handle.center());
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Moves in four equal steps; for a distance of 40 pixels they lie at 10, 20, 30 and 40. The
    // release then comes at the end point.
    for (int step = 1; step <= 4; ++step) send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}
} // namespace

TEST_F(WindowState, AFloatingBarIsFloatingAndShownAfterQuittingAndRestarting)
{
    StorePlacement(20, 20, 600, 400);
    app = std::make_unique<CHTMLApp>(store);
    bool floated = false;
    // Queued before Run, since Run returns only when the program quits; the zero timer fires once
    // the event loop is running.
    QTimer::singleShot(0, [&] {
        QToolBar *bar = frame()->findChild<QToolBar *>("BreaksBar");
        app->router().Execute(ID_VIEW_BREAKS_BAR);
        // Lets the bar be shown and laid out before its handle is looked up.
        QApplication::processEvents();
        DragBar(bar, frame()->geometry().bottomRight() + QPoint(40, 40));
        // Recorded now, because the bar is gone by the time Run has returned.
        floated = bar->isFloating() && bar->isVisible();
        app->router().Execute(ID_APP_EXIT);   // as File, Exit: the main window closes, the program quits
    });
    EXPECT_EQ(app->Run({}), 0);
    app.reset();
    ASSERT_TRUE(floated);

    Start();
    QToolBar *bar = frame()->findChild<QToolBar *>("BreaksBar");
    EXPECT_TRUE(bar->isFloating());
    EXPECT_FALSE(bar->isHidden());
}

TEST_F(WindowState, AStartThatNeverShowedTheWindowWritesNoneOfIt)
{
    app = std::make_unique<CHTMLApp>(store);
    EXPECT_EQ(app->Run({dir.filePath("no such folder/page.html")}), 1);
    app.reset();
    // Looks at every key written, so a single stray write of window or toolbar settings fails.
    for (const QString &key : store.writeLog()) {
        EXPECT_FALSE(key.startsWith("Window Position/")) << key.toStdString();
        EXPECT_FALSE(key.startsWith("Toolbars")) << key.toStdString();
    }
}

TEST_F(WindowState, WithoutAStoredPlacementTheWindowTakesThreeQuartersOfTheScreenCentred)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char *name;
        int left, width;
        QSize expected;
    } cases[] = {
        {"nothing stored", CW_USEDEFAULT, CW_USEDEFAULT, free.size() * 3 / 4},
        {"size stored, place not", CW_USEDEFAULT, 500, QSize(500, 300)},
        {"place on no screen", 99999999, 500, QSize(500, 300)},
    };
    // Each case gets a fresh store and app, so nothing stored by one reaches the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryProfileStore s;
        s.WriteProfileInt("Window Position", "Left", c.left);
        s.WriteProfileInt("Window Position", "Width", c.width);
        s.WriteProfileInt("Window Position", "Height", c.width == CW_USEDEFAULT ? CW_USEDEFAULT : 300);
        CHTMLApp a(s);
        ASSERT_TRUE(a.InitInstance({}));
        EXPECT_EQ(a.mainFrame()->size(), c.expected);
        // Allows a few pixels for rounding and the window frame. On a free area of 1920 by 1080
        // the first case expects 1440 by 810.
        EXPECT_LE((a.mainFrame()->geometry().center() - free.center()).manhattanLength(), 8);
        a.ExitInstance();
    }
}
