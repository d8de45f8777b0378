#include "sitesearch.h"
#include "framework/fileio.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxWorkers = 8;   // more were no faster on a generated site of 10,000 pages

// Up to `size` bytes from `fd` into `buffer`, fewer when the file has shrunk meanwhile.
bool ReadUpTo(int fd, qint64 size, QByteArray &buffer)
{
    buffer.resize(size);
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer.data() + got, size_t(size - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += n;
    }
    buffer.resize(got);
    return true;
}

// The file's bytes into `buffer`; false for a file that may not be searched.
// One look-up of the path: it is opened without waiting, so that a pipe put in
// a file's place never blocks, and read only when it is a plain file.
bool ReadSearchable(const QString &path, qint64 maxBytes, QByteArray &buffer)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    const bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxBytes &&
                      ReadUpTo(fd, st.st_size, buffer);
    ::close(fd);
    return read && LooksLikeTextBytes(buffer);
}

QString Key(const QString &path) { return QFileInfo(path).absoluteFilePath(); }

QList<SiteSearchHit> SearchOneFile(const QString &path, const SiteSearchFileSet &set, const CSiteMatcher &matcher,
                                   bool withHashes, QByteArray &buffer)
{
    const auto open = set.openBytes.isEmpty() ? set.openBytes.cend() : set.openBytes.constFind(Key(path));
    const QByteArray *bytes = &buffer;
    if (open != set.openBytes.cend()) bytes = &*open;
    else if (!ReadSearchable(path, set.maxBytes, buffer)) return {};
    QList<SiteSearchHit> found = matcher.Search(path, *bytes);
    if (withHashes && !found.isEmpty()) {
        const QByteArray hash = HashBytes(*bytes);
        for (SiteSearchHit &h : found) h.fileHash = hash;
    }
    return found;
}

} // namespace

int SearchFilesInOrder(const SiteSearchFileSet &set, const SiteSearchOptions &options,
                       const QRegularExpression &expression, bool withHashes,
                       const std::atomic<bool> &stop, const std::function<bool(QList<SiteSearchHit> &hits)> &sink,
                       int workers)
{
    const qsizetype n = set.files.size();
    if (workers <= 0) workers = std::clamp(QThread::idealThreadCount(), 1, kMaxWorkers);
    workers = int(std::clamp<qsizetype>(workers, 1, std::max<qsizetype>(n, 1)));
    // Each worker takes the next file; each file's hits wait in its slot until
    // the ones before it are handed over. The calling thread is one of the
    // workers and hands over what is ready after each of its files, so that no
    // thread has to wake another for every file.
    struct Slot {
        QList<SiteSearchHit> hits;
        bool done = false;
    };
    std::vector<Slot> waiting(static_cast<size_t>(n));
    std::mutex mutex;
    std::condition_variable ready;
    bool handerWaits = false;
    std::atomic<qsizetype> next{0};
    std::atomic<bool> quit{false};
    auto work = [&](const std::function<bool()> &afterEachFile) {
        // Each worker its own expression: copies of one share a count of their
        // users, which the threads would otherwise fight over on every line.
        const CSiteMatcher matcher(options, QRegularExpression(expression.pattern(), expression.patternOptions()));
        QByteArray buffer;   // one read buffer a worker, reused file after file
        for (qsizetype i; !quit.load() && !stop.load() && (i = next++) < n;) {
            QList<SiteSearchHit> hits = SearchOneFile(set.files[i], set, matcher, withHashes, buffer);
            bool wake;
            {
                const std::lock_guard lock(mutex);
                waiting[size_t(i)] = {std::move(hits), true};
                wake = handerWaits;
            }
            if (wake) ready.notify_one();
            if (afterEachFile && !afterEachFile()) quit = true;
        }
    };
    qsizetype handed = 0;
    // False once the sink has ended the search; `wait` waits for the files still being searched.
    auto handOver = [&](bool wait) {
        while (handed < n) {
            QList<SiteSearchHit> hits;
            {
                std::unique_lock lock(mutex);
                Slot &slot = waiting[size_t(handed)];
                // A stop is seen within a moment even while no file comes to an end.
                handerWaits = wait;
                while (wait && !slot.done && !stop.load()) ready.wait_for(lock, std::chrono::milliseconds(20));
                handerWaits = false;
                if (!slot.done) return true;
                hits.swap(slot.hits);
            }
            ++handed;
            if (!sink(hits)) return false;
        }
        return true;
    };
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w) threads.emplace_back(work, std::function<bool()>());
    work([&] { return handOver(false); });
    if (!quit.load()) handOver(true);
    quit = true;
    for (std::thread &t : threads) t.join();
    return int(handed);
}

CSiteSearch::CSiteSearch(QObject *parent) : QObject(parent) {}

CSiteSearch::~CSiteSearch()
{
    if (!thread_) return;
    stop_->store(true);
    thread_->wait();
    delete thread_;
}

void CSiteSearch::Stop()
{
    if (stop_) stop_->store(true);
}

bool CSiteSearch::Start(const SiteSearchOptions &options, const QList<OpenDocumentText> &open, QString *error)
{
    if (busy()) return false;
    const QRegularExpression re = SiteSearchExpression(options, error);
    if (!re.isValid()) return false;
    if (options.folder.isEmpty() || !QFileInfo(options.folder).isDir()) {
        if (error) *error = QStringLiteral("The folder %1 does not exist.").arg(options.folder);
        return false;
    }
    auto set = std::make_shared<SiteSearchFileSet>();
    for (const OpenDocumentText &d : open) set->openBytes.insert(Key(d.path), d.bytes);
    set->maxBytes = MaxDocumentBytes();
    stop_ = std::make_shared<std::atomic<bool>>(false);
    found_ = std::make_shared<Found>();
    thread_ = QThread::create([this, options, re, set, stop = stop_] {
        set->files = SiteSearchFiles(options.folder, options.patterns, stop.get());
        const int total = int(set->files.size());
        Post([total](Found &f) { f.total = total; });
        int hits = 0;
        bool cut = false;
        const int done = SearchFilesInOrder(*set, options, re, options.replacing, *stop,
                                            [&](QList<SiteSearchHit> &found) {
            if (hits + found.size() > kMaxHits) {
                found.resize(kMaxHits - hits);
                cut = true;
            }
            hits += int(found.size());
            Post([&found](Found &f) {
                f.hits += std::move(found);
                ++f.done;
            });
            return !cut;
        });
        const bool stopped = stop->load();
        Post([=](Found &f) {
            f.done = done;
            f.ended = true;
            f.stopped = stopped;
            f.cut = cut;
        });
    });
    thread_->start();
    return true;
}

void CSiteSearch::Post(const std::function<void(Found &)> &change)
{
    const std::lock_guard lock(found_->mutex);
    change(*found_);
    if (std::exchange(found_->handOverPosted, true)) return;   // the one already on its way takes this too
    QMetaObject::invokeMethod(this, &CSiteSearch::HandOver, Qt::QueuedConnection);
}

// Takes a bounded part of what was found, so that no event pass spends long
// inserting rows; the rest follows in the next pass.
void CSiteSearch::HandOver()
{
    QList<SiteSearchHit> hits;
    int done, total;
    bool end, more;
    {
        const std::lock_guard lock(found_->mutex);
        Found &f = *found_;
        if (f.hits.size() <= kHitsPerPass) hits.swap(f.hits);
        else {
            hits = f.hits.first(kHitsPerPass);
            f.hits.remove(0, kHitsPerPass);
        }
        more = !f.hits.isEmpty();
        end = f.ended && !more;
        f.handOverPosted = more;
        done = f.done;
        total = f.total;
    }
    if (!hits.isEmpty()) emit hitsFound(hits);
    emit progress(done, total);
    if (more) {
        QMetaObject::invokeMethod(this, &CSiteSearch::HandOver, Qt::QueuedConnection);
        return;
    }
    if (!end || !thread_) return;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    emit finished(found_->stopped, found_->cut, found_->done);
}
