#include "framework/clock.h"
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ClockTimers : public ::testing::Test {
protected:
    void TearDown() override { SetClock(nullptr); }
    const QDateTime start{QDate(2026, 3, 1), QTime(9, 0)};
};

TEST_F(ClockTimers, OnTheSystemClockATimerRunsOutByItself)
{
    ClockTimer timer;
    int runs = 0;
    QObject::connect(&timer, &ClockTimer::timeout, &timer, [&] { ++runs; });
    timer.Start(1);
    EXPECT_TRUE(timer.IsActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 10000));
    EXPECT_FALSE(timer.IsActive());
}

// A fixed clock's timers wait until the test moves the time past their end,
// and run out in the order of their ends, each at its own end.
TEST_F(ClockTimers, OnAFixedClockATimerRunsOutOnlyWhenTheTimeIsMovedPastItsEnd)
{
    FixedClock clock(start);
    SetClock(&clock);
    ClockTimer first, second, stopped;
    QStringList seen;
    const auto note = [&](const char *name) {
        return [&seen, &clock, this, name] { seen << QStringLiteral("%1@%2").arg(name).arg(start.msecsTo(clock.Now())); };
    };
    QObject::connect(&first, &ClockTimer::timeout, &first, note("first"));
    QObject::connect(&second, &ClockTimer::timeout, &second, note("second"));
    QObject::connect(&stopped, &ClockTimer::timeout, &stopped, note("stopped"));
    second.Start(300);
    first.Start(100);
    stopped.Start(50);
    stopped.Stop();
    clock.Advance(99);
    EXPECT_TRUE(seen.isEmpty());
    first.Start(100);   // starts again from now: its end moves to 199
    clock.Advance(1000);
    EXPECT_EQ(seen, QStringList({"first@199", "second@300"}));
    EXPECT_EQ(clock.Now(), start.addMSecs(1099));
    EXPECT_FALSE(first.IsActive() || second.IsActive() || stopped.IsActive());

    // A clock that goes away leaves its timers stopped, not waiting on nothing.
    auto brief = std::make_unique<FixedClock>(start);
    SetClock(brief.get());
    first.Start(10);
    brief.reset();
    SetClock(nullptr);
    EXPECT_FALSE(first.IsActive());
}

} // namespace
