#include "clock.h"
#include "seam.h"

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
