#include "clock.h"

namespace {

class SystemClock : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

SystemClock systemClock;
Clock *current = &systemClock;

} // namespace

Clock *SetClock(Clock *clock)
{
    Clock *previous = current;
    current = clock ? clock : &systemClock;
    return previous;
}

QDateTime CurrentDateTime() { return current->Now(); }
