#pragma once
#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT into a Qt signal delivered by the event
// loop, where the program may still write what it must keep. Each handler runs
// once: a second signal of the same kind ends the process as if none were
// installed. One instance at a time; the previous handlers come back when it
// is destroyed.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    QSocketNotifier *notifier_ = nullptr;
};
