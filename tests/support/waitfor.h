#pragma once
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

// Runs the event loop until `done` holds, or fails after a deadline generous
// enough for a loaded machine; never a count of event-loop passes. Between
// events it sleeps, so that threads the test waits for get the processors.
inline bool WaitFor(const std::function<bool()> &done, int ms = 120000)
{
    QDeadlineTimer deadline(ms);
    QTimer wake;   // wakes the sleep below to look at the deadline
    wake.start(50);
    while (!done()) {
        if (deadline.hasExpired()) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}
