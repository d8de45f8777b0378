#pragma once
#include "pagecheck.h"
#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QStringList>

class QTimer;

// One check of a page in a worker process (checkworker.h), so that a crash or
// a runaway in HTML Tidy ends only the check and never the editor. The result
// arrives as `finished` in a later pass of the event loop; when the check
// could not finish (the worker crashed, took longer than its time limit, or
// did not start) the result says why. Deleting the run ends its worker and
// drops the result. Runs are independent: several pages can be checked at once.
class PageCheckRun : public QObject {
    Q_OBJECT
public:
    PageCheckRun(const QByteArray &bytes, const TidyCounting &counting, QObject *parent = nullptr);
    ~PageCheckRun() override;

signals:
    void finished(const PageCheckResult &result);

private:
    void OnExited(int code, QProcess::ExitStatus status);
    void Finish(const PageCheckResult &result);
    void FinishUnfinished(const QString &why);

    QProcess *worker_;
    QTimer *limit_;
    int limitMs_;
    bool done_ = false;
};

// The program a run starts: this program with its worker argument, unless set.
// A test program is not this program, so its tests name it here, or a stand-in
// that never answers, with a shorter time limit.
struct PageCheckWorker {
    QString program;   // empty: this program
    QStringList arguments;
    int timeLimitMs = 0;   // 0: CheckTimeLimitMs of the page's size
};
void SetPageCheckWorker(const PageCheckWorker &worker);
