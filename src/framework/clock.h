#pragma once
#include <QDateTime>

// Where the program takes the current local date and time from, so tests can
// fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
};

// A clock that always tells the time it was given.
class FixedClock : public Clock {
public:
    explicit FixedClock(const QDateTime &now) : now_(now) {}
    QDateTime Now() const override { return now_; }
    void Set(const QDateTime &now) { now_ = now; }

private:
    QDateTime now_;
};

// Installs `clock` (nullptr restores the system clock); returns the previous one.
Clock *SetClock(Clock *clock);

// The current local date and time from the installed clock.
QDateTime CurrentDateTime();
