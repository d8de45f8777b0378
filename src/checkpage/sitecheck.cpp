/*
 * Checks a list of pages in several worker processes at once, then checks the links between them.
 * Start creates the workers; each takes the next page, sends its bytes to its process, hands back
 * the answer or failure, and goes on until none are left. Links and anchors are meanwhile scanned
 * in a thread pool. When every page is done, or after Stop, WorkerIdle runs CheckLinks and
 * announces the end. Results, links and scan flags are parallel lists indexed by the page's
 * position, so the pool must be idle before Start resets them.
 */
#include "sitecheck.h"
#include "checkworker.h"
#include "core/utf8.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace {

// An empty program, as at the start, makes Launch run this application itself with the worker
// argument.
PageCheckWorker &WorkerProgram()
{
    static PageCheckWorker worker;
    return worker;
}

// Gives listed pages and link targets the same spelling, so that they can be compared as strings;
// the path a/../b.html ends in b.html alone.
QString AbsolutePath(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// Stable, so problems at the same place keep their order: the checker's own before those of the
// link check.
void SortByPlace(QList<PageProblem> &problems)
{
    std::stable_sort(problems.begin(), problems.end(), [](const PageProblem &a, const PageProblem &b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
}

} // namespace

void SetSiteCheckWorker(const PageCheckWorker &worker) { WorkerProgram() = worker; }

// One worker process, checking the page it is given and asking for the next.
// A process that crashed, ran too long or answered nonsense is replaced.
class CSiteCheck::Worker : public QObject {
public:
    explicit Worker(CSiteCheck *check) : check_(check), limit_(new QTimer(this))
    {
        limit_->setSingleShot(true);
        connect(limit_, &QTimer::timeout, this, [this] {
            Fail(QStringLiteral("HTML Tidy took longer than %1 s and was stopped.").arg(limitMs_ / 1000.0));
        });
    }
    ~Worker() override { Drop(); }

    // Loops past pages that cannot be read and returns once one has been sent or none are left.
    void Next()
    {
        for (;;) {
            current_ = check_->TakeNext();
            if (current_ < 0) {
                if (process_) process_->closeWriteChannel();   // it ends once the input is read
                return check_->WorkerIdle(this);
            }
            QString error;
            const QByteArray bytes = check_->Read(current_, &error);
            if (error.isEmpty()) return Send(bytes);
            // current_ is already -1 when the failure is reported, so whatever the progress signal
            // sets off finds no page in hand.
            check_->PageFailed(std::exchange(current_, -1), error);
        }
    }

    void Drop()
    {
        limit_->stop();
        if (!process_) return;
        // Disconnected before the kill, since the end of a killed process would otherwise arrive
        // in Fail as a crash.
        process_->disconnect(this);
        if (process_->state() != QProcess::NotRunning) {
            process_->kill();
            process_->waitForFinished();
        }
        // Deleted later because this can run inside one of the process's own signals.
        process_->deleteLater();
        process_ = nullptr;
        // Half an answer must not be put in front of what the next process writes.
        answer_.clear();
    }

private:
    void Send(const QByteArray &bytes)
    {
        // One process serves page after page; a new one is launched only at first or after Drop.
        if (!process_) Launch();
        const PageCheckWorker &w = WorkerProgram();
        limitMs_ = w.timeLimitMs > 0 ? w.timeLimitMs : CheckTimeLimitMs(bytes.size());
        const TidyCounting counting{IsValidUtf8(bytes), kCounting.tabSize};
        if (process_->state() != QProcess::NotRunning) {
            process_->write(CheckRequestHead(counting, bytes.size()));
            process_->write(bytes);
        }
        limit_->start(limitMs_);
    }

    void Launch()
    {
        process_ = new QProcess(this);
        process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(process_, &QProcess::readyReadStandardOutput, this, &Worker::OnOutput);
        // Also reached when the process ends normally after its input was closed. No page is in
        // hand then, so Fail only cleans up.
        connect(process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
            Fail(status == QProcess::CrashExit ? QStringLiteral("HTML Tidy crashed on this page.")
                                               : QStringLiteral("the checker ended without an answer (exit code %1).").arg(code));
        });
        // In a later pass: start() may say so before it returns.
        connect(process_, &QProcess::errorOccurred, this, [this, p = QPointer<QProcess>(process_)](QProcess::ProcessError error) {
            // A report from a process that has since been replaced is ignored. Crashes are left to
            // finished, which a process that never started does not emit.
            if (error == QProcess::FailedToStart && p == process_)
                Fail(QStringLiteral("the checker could not be started (%1).").arg(process_->errorString()));
        }, Qt::QueuedConnection);
        const PageCheckWorker &w = WorkerProgram();
        if (w.program.isEmpty())
            process_->start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kCheckPagesWorkerArgument)});
        else
            process_->start(w.program, w.arguments);
    }

    void OnOutput()
    {
        // An answer may arrive in several pieces, so they are collected until a whole one can be
        // taken out.
        answer_ += process_->readAllStandardOutput();
        bool bad = false;
        const std::optional<PageCheckResult> result = TakeFramedAnswer(answer_, &bad);
        if (bad || (result && current_ < 0)) return Fail(QStringLiteral("the checker gave an answer that is not one."));
        if (!result) return;
        limit_->stop();
        check_->PageAnswered(std::exchange(current_, -1), *result);
        Next();
    }

    // The page in hand could not be checked; the rest go to a new process.
    void Fail(const QString &why)
    {
        Drop();
        if (current_ < 0) return;
        check_->PageFailed(std::exchange(current_, -1), QStringLiteral("The check could not finish: ") + why);
        Next();
    }

    CSiteCheck *check_;
    QProcess *process_ = nullptr;
    QTimer *limit_;
    int limitMs_ = 0;
    int current_ = -1;
    QByteArray answer_;
};

CSiteCheck::CSiteCheck(QObject *parent) : QObject(parent) {}

CSiteCheck::~CSiteCheck()
{
    // The workers go first, then the scans are awaited, because running scans still write into
    // links_.
    workers_.clear();
    scans_.waitForDone();
}

void CSiteCheck::Start(const QStringList &pages, const QHash<QString, QByteArray> &texts, int workers)
{
    workers_.clear();
    scans_.waitForDone();
    pages_ = pages;
    texts_ = texts;
    results_.assign(pages.size(), {});
    links_.assign(pages.size(), {});
    scanned_.assign(pages.size(), false);
    indexOf_.clear();
    otherAnchors_.clear();
    kinds_.clear();
    for (int i = 0; i < pages.size(); ++i) {
        results_[i].path = pages[i];
        // A page listed twice is looked up under its last position.
        indexOf_.insert(AbsolutePath(pages[i]), i);
    }
    next_ = done_ = 0;
    busy_ = true;
    stopped_ = false;
    // Never more workers than pages: 3 pages on 8 cores get 3. An empty list still gets one, which
    // finds nothing to do and so brings the check to its end.
    const int n = std::clamp(workers > 0 ? workers : QThread::idealThreadCount(), 1, int(std::max<qsizetype>(1, pages.size())));
    for (int i = 0; i < n; ++i) workers_.push_back(std::make_unique<Worker>(this));
    // In a later pass, so that whoever started the check has connected to it.
    QMetaObject::invokeMethod(this, [this] {
        for (const auto &w : workers_) w->Next();
    }, Qt::QueuedConnection);
}

void CSiteCheck::Stop()
{
    if (!busy_) return;
    stopped_ = true;
    // Leaves TakeNext nothing to hand out. The pages in hand are dropped unanswered and stay not
    // done, but the links of the finished ones are still checked.
    next_ = int(pages_.size());
    for (const auto &w : workers_) w->Drop();
    WorkerIdle(nullptr);
}

int CSiteCheck::TakeNext() { return next_ < pages_.size() ? next_++ : -1; }

QByteArray CSiteCheck::Read(int index, QString *error)
{
    QByteArray bytes;
    const auto text = texts_.constFind(pages_[index]);
    // A text given to Start takes the place of the file on disk.
    if (text != texts_.cend()) {
        bytes = *text;
    } else {
        QFile file(pages_[index]);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("The page could not be read: %1").arg(file.errorString());
            return {};
        }
        bytes = file.readAll();
    }
    // Scanned beside the workers, so that this thread only feeds them.
    scanned_[index] = true;
    // Each scan writes only its own page's slot, and nothing reads the slots until CheckLinks has
    // waited for the pool.
    scans_.start([this, index, bytes] { links_[index] = ScanPageLinks(bytes, {IsValidUtf8(bytes), kCounting.tabSize}); });
    return bytes;
}

void CSiteCheck::PageAnswered(int index, const PageCheckResult &result)
{
    SitePageResult &r = results_[index];
    r.problems = result.problems;
    std::copy(std::begin(result.counts), std::end(result.counts), std::begin(r.counts));
    r.done = true;
    emit progress(++done_, int(pages_.size()));
}

void CSiteCheck::PageFailed(int index, const QString &why)
{
    SitePageResult &r = results_[index];
    r.failure = why;
    // The failure is also listed as a problem, so the page gets a row like any other.
    PageProblem p;
    p.text = why;
    r.problems = {p};
    r.counts[int(ProblemLevel::Error)] = 1;
    r.done = true;
    emit progress(++done_, int(pages_.size()));
}

void CSiteCheck::WorkerIdle(Worker *)
{
    // Only the last worker to run dry gets past this. With 3 pages and 2 workers, the first one
    // idle sees 2 done and returns; the second sees 3 and ends the check.
    if (!busy_ || (!stopped_ && done_ < int(pages_.size()))) return;
    busy_ = false;
    CheckLinks();
    // Queued, so the calling worker has returned before a listener may call Start, which destroys
    // the workers.
    QMetaObject::invokeMethod(this, &CSiteCheck::finished, Qt::QueuedConnection);
}

// `path` is absolute and clean, as the link check makes it. The anchors of a
// page outside the list are kept where a later insertion cannot move them.
const QSet<QString> *CSiteCheck::AnchorsOf(const QString &absolute)
{
    if (const auto page = indexOf_.constFind(absolute); page != indexOf_.cend() && scanned_[*page])
        return &links_[*page].anchors;
    auto other = otherAnchors_.find(absolute);
    if (other == otherAnchors_.end()) {
        QFile file(absolute);
        std::shared_ptr<const QSet<QString>> anchors;
        if (file.open(QIODevice::ReadOnly)) anchors = std::make_shared<const QSet<QString>>(ScanPageLinks(file.readAll()).anchors);
        // A file that cannot be opened is remembered as null, so it is tried once per check.
        other = otherAnchors_.insert(absolute, anchors);
    }
    return other->get();
}

void CSiteCheck::CheckLinks()
{
    scans_.waitForDone();
    // Every page's links at once, on all cores; what the file system says is shared.
    std::atomic<int> next{0};
    // Guards the two caches, otherAnchors_ and kinds_, which all threads fill.
    QMutex lock;
    const auto checkPages = [this, &next, &lock] {
        // The counter gives each page to exactly one thread, so its result needs no lock.
        for (int i = next++; i < int(pages_.size()); i = next++) {
            SitePageResult &r = results_[i];
            if (!r.done || !scanned_[i]) continue;
            const QList<PageProblem> found = CheckPageLinks(
                AbsolutePath(pages_[i]), links_[i],
                [this, &lock](const QString &path) {
                    const QMutexLocker locked(&lock);
                    return AnchorsOf(path);
                },
                [this, &lock](const QString &path) {
                    const QMutexLocker locked(&lock);
                    auto known = kinds_.constFind(path);
                    if (known == kinds_.cend()) known = kinds_.insert(path, FileSystemKindOf(path));
                    return *known;
                });
            for (const PageProblem &p : found) ++r.counts[int(p.level)];
            r.problems += found;
            SortByPlace(r.problems);
        }
    };
    // This thread works too, so the pool gets one task fewer than its limit: 7 for 8 threads.
    for (int t = 1; t < scans_.maxThreadCount(); ++t) scans_.start(checkPages);
    checkPages();
    // The tasks hold references to this function's locals and must have ended before it returns.
    scans_.waitForDone();
}
