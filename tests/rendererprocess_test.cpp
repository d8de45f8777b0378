/*
 * Checks ResidentBytes on the test's own process and EndProcess on a child started for it, with -1
 * and false as the answers for process id 0.
 */
#include "preview/rendererprocess.h"
#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>
#include <vector>

// The preview reads its renderer's memory and ends it by process id alone.
TEST(RendererProcess, ResidentMemoryIsReadAndFollowsUse)
{
#ifdef Q_OS_LINUX
    const qint64 self = QCoreApplication::applicationPid();
    const qint64 before = ResidentBytes(self);
    ASSERT_GT(before, 0);
    // Writes 64 MiB but asks for 48 MiB of growth, leaving room for other pages released
    // meanwhile.
    std::vector<char> touched(64 << 20, 1);   // pages written are resident
    EXPECT_GE(ResidentBytes(self), before + (48 << 20));
    EXPECT_EQ(touched[touched.size() / 2], 1);
#endif
    EXPECT_EQ(ResidentBytes(0), -1);
    EXPECT_EQ(ResidentBytes(-5), -1);
}

TEST(RendererProcess, AProcessIsEndedByItsId)
{
#ifdef Q_OS_UNIX
    QProcess sleeper;
    sleeper.start("sleep", {"60"});
    ASSERT_TRUE(sleeper.waitForStarted());
    EXPECT_TRUE(EndProcess(sleeper.processId()));
    // Half the sleep's 60 seconds, so its natural end can't pass for the kill.
    ASSERT_TRUE(sleeper.waitForFinished(30000));
    EXPECT_EQ(sleeper.exitStatus(), QProcess::CrashExit);
#endif
    EXPECT_FALSE(EndProcess(0)) << "never the whole process group";
}
