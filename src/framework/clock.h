#pragma once
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>

class ClockTimer;

// Where the program takes the current local date and time from, and what its
// waits are counted on, so tests can fix the time and move it on.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
    // Where a ClockTimer waits: by default on its QTimer, in real time.
    virtual void StartWait(ClockTimer &timer, int ms);
    virtual void StopWait(ClockTimer &timer);
};

// A clock that tells the time it was given. Its timers run out only when the
// time is moved past their end, so a test waits for nothing.
class FixedClock : public Clock {
public:
    explicit FixedClock(const QDateTime &now) : now_(now) {}
    ~FixedClock() override;   // its timers stop waiting
    QDateTime Now() const override { return now_; }
    // Moves the time to `now`, running out in turn each timer whose wait ends by
    // then; each sees the time as the moment its wait ended.
    void Set(const QDateTime &now);
    void Advance(int ms) { Set(now_.addMSecs(ms)); }
    void StartWait(ClockTimer &timer, int ms) override;
    void StopWait(ClockTimer &timer) override;

private:
    struct Wait {
        QDateTime end;
        ClockTimer *timer;
    };
    QDateTime now_;
    QList<Wait> waits_;
};

// A single-shot timer counted on the installed clock.
class ClockTimer : public QObject {
    Q_OBJECT
public:
    explicit ClockTimer(QObject *parent = nullptr);
    ~ClockTimer() override { Stop(); }
    void Start(int ms);   // a timer that is waiting starts its wait again
    void Stop();
    bool IsActive() const { return clock_ != nullptr; }

signals:
    void timeout();

private:
    friend class Clock;
    friend class FixedClock;
    void RunOut();

    QTimer timer_;             // the real-time wait
    Clock *clock_ = nullptr;   // the clock it waits on, while it waits
};

// Installs `clock` (nullptr restores the system clock); returns the previous one.
Clock *SetClock(Clock *clock);

// The current local date and time from the installed clock.
QDateTime CurrentDateTime();
