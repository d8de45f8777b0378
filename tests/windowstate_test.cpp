#include "core/commandids.h"
#include "support/apptest.h"
#include <QMdiArea>
#include <QProcess>

class WindowState : public AppTest {
protected:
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
    EXPECT_NE(store.GetProfileInt("Window Position", "Width", CW_USEDEFAULT), CW_USEDEFAULT);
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
