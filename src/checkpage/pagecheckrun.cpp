/*
 * Starts a worker process, writes a request head and the page's bytes to its standard input, and
 * turns what follows into at most one queued `finished`. An exit with code 0 and a readable answer
 * goes straight to Finish; a failed start, a crash, a timeout or an unreadable answer gets there
 * through FinishUnfinished, which wraps the reason as a single error. The worker settings are
 * shared by the whole process and read in the constructor, so they must be set before a run is
 * made.
 */
#include "pagecheckrun.h"
#include "checkworker.h"
#include <QCoreApplication>
#include <QTimer>

namespace {

PageCheckWorker &Worker()
{
    static PageCheckWorker worker;
    return worker;
}

} // namespace

void SetPageCheckWorker(const PageCheckWorker &worker) { Worker() = worker; }

PageCheckRun::PageCheckRun(const QByteArray &bytes, const TidyCounting &counting, QObject *parent)
    : QObject(parent), worker_(new QProcess(this)), limit_(new QTimer(this))
{
    const PageCheckWorker &w = Worker();
    limitMs_ = w.timeLimitMs > 0 ? w.timeLimitMs : CheckTimeLimitMs(bytes.size());
    limit_->setSingleShot(true);
    connect(limit_, &QTimer::timeout, this, [this] {
        worker_->kill();
        FinishUnfinished(QStringLiteral("HTML Tidy took longer than %1 s and was stopped.").arg(limitMs_ / 1000.0));
    });
    connect(worker_, &QProcess::finished, this, &PageCheckRun::OnExited);
    // QProcess sends no `finished` for a failed start, so that case is caught here; a crash sends
    // both signals and is left to OnExited.
    connect(worker_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            FinishUnfinished(QStringLiteral("the checker could not be started (%1).").arg(worker_->errorString()));
    });
    worker_->setProcessChannelMode(QProcess::ForwardedErrorChannel);   // a worker's last words reach the terminal
    if (w.program.isEmpty())
        worker_->start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kCheckWorkerArgument)});
    else
        worker_->start(w.program, w.arguments);
    if (worker_->state() == QProcess::NotRunning) return;
    worker_->write(CheckRequestHead(counting, bytes.size()));
    worker_->write(bytes);
    worker_->closeWriteChannel();
    limit_->start(limitMs_);
}

// No worker outlives its run.
PageCheckRun::~PageCheckRun()
{
    // Otherwise the kill below would call OnExited on a run that is being destroyed.
    worker_->disconnect(this);
    if (worker_->state() == QProcess::NotRunning) return;
    worker_->kill();
    worker_->waitForFinished();
}

void PageCheckRun::OnExited(int code, QProcess::ExitStatus status)
{
    // A worker killed at its time limit ends up here too, after the timeout was reported; done_
    // makes Finish drop this second outcome.
    if (status == QProcess::CrashExit) return FinishUnfinished(QStringLiteral("HTML Tidy crashed on this page."));
    const std::optional<PageCheckResult> result =
        code == 0 ? ReadCheckAnswer(worker_->readAllStandardOutput()) : std::nullopt;
    if (!result) return FinishUnfinished(QStringLiteral("the checker ended without an answer (exit code %1).").arg(code));
    Finish(*result);
}

void PageCheckRun::FinishUnfinished(const QString &why)
{
    PageCheckResult result;
    result.failure = QStringLiteral("The check could not finish: %1").arg(why);
    PageProblem p;
    p.level = ProblemLevel::Error;
    p.text = result.failure;
    result.problems << p;
    Finish(result);
}

// Always in a later pass, so that whoever made the run has connected to it,
// even when the worker could not start at all.
void PageCheckRun::Finish(const PageCheckResult &result)
{
    if (done_) return;
    done_ = true;
    limit_->stop();
    QMetaObject::invokeMethod(this, [this, result] { emit finished(result); }, Qt::QueuedConnection);
}
