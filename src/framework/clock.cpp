/*
 * Gives the program its time and one-shot waits from a replaceable clock. A timer remembers the
 * clock it started on, so Stop reaches that one even after SetClock installs another. FixedClock
 * keeps its waits in a list and ends them from Set.
 */
#include "clock.h"
#include "seam.h"
#include <algorithm>
#include <utility>

namespace {

class SystemClock : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

SystemClock systemClock;
Seam<Clock *> current(&systemClock);

} // namespace

Clock *SetClock(Clock *clock) { return current.Replace(clock); }

QDateTime CurrentDateTime() { return (*current)->Now(); }

void Clock::StartWait(ClockTimer &timer, int ms) { timer.timer_.start(ms); }

void Clock::StopWait(ClockTimer &timer) { timer.timer_.stop(); }

FixedClock::~FixedClock()
{
    // Otherwise a later Stop would call into the destroyed clock.
    for (const Wait &w : std::as_const(waits_)) w.timer->clock_ = nullptr;
}

void FixedClock::Set(const QDateTime &now)
{
    // One at a time: a timer that runs out may start or stop others.
    for (;;) {
        // With waits ending 10 and 30 ms ahead, Set to 20 ms ahead ends the first at 10 and leaves
        // the time at 20.
        const auto next = std::min_element(waits_.cbegin(), waits_.cend(),
                                           [](const Wait &a, const Wait &b) { return a.end < b.end; });
        if (next == waits_.cend() || next->end > now) break;
        ClockTimer *timer = next->timer;
        now_ = std::max(now_, next->end);
        // Erased before RunOut, whose slots may change waits_ and so invalidate next.
        waits_.erase(next);
        timer->RunOut();
    }
    now_ = now;
}

void FixedClock::StartWait(ClockTimer &timer, int ms) { waits_.append({now_.addMSecs(ms), &timer}); }

void FixedClock::StopWait(ClockTimer &timer)
{
    waits_.removeIf([&timer](const Wait &w) { return w.timer == &timer; });
}

ClockTimer::ClockTimer(QObject *parent) : QObject(parent)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ClockTimer::RunOut);
}

void ClockTimer::Start(int ms)
{
    Stop();
    clock_ = *current;
    clock_->StartWait(*this, ms);
}

void ClockTimer::Stop()
{
    if (Clock *clock = std::exchange(clock_, nullptr)) clock->StopWait(*this);
}

void ClockTimer::RunOut()
{
    // Cleared first, so a slot may Start the timer again without losing the new wait.
    clock_ = nullptr;
    emit timeout();
}
