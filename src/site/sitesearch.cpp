#include "sitesearch.h"
#include "framework/fileio.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

// The file's bytes, or nothing for a file that may not be searched.
QByteArray ReadSearchable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxDocumentBytes()) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.readAll();
    return LooksLikeTextBytes(bytes) ? bytes : QByteArray();
}

QString Key(const QString &path) { return QFileInfo(path).absoluteFilePath(); }

} // namespace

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
    QHash<QString, QByteArray> openBytes;
    for (const OpenDocumentText &d : open) openBytes.insert(Key(d.path), d.bytes);
    stop_ = std::make_shared<std::atomic<bool>>(false);
    auto stop = stop_;
    thread_ = QThread::create([this, options, re, openBytes, stop] {
        const QStringList files = SiteSearchFiles(options.folder, options.patterns, stop.get());
        QList<SiteSearchHit> batch;
        QElapsedTimer sinceSent;
        sinceSent.start();
        int done = 0, hits = 0;
        bool cut = false;
        auto send = [&] {
            QMetaObject::invokeMethod(this, [this, batch, done, total = int(files.size())] {
                if (!batch.isEmpty()) emit hitsFound(batch);
                emit progress(done, total);
            }, Qt::QueuedConnection);
            batch.clear();
            sinceSent.restart();
        };
        for (const QString &path : files) {
            if (stop->load() || cut) break;
            const auto it = openBytes.constFind(Key(path));
            const QByteArray bytes = it != openBytes.cend() ? *it : ReadSearchable(path);
            if (!bytes.isEmpty()) {
                QList<SiteSearchHit> found = SearchFileBytes(path, bytes, options, re);
                if (options.replacing && !found.isEmpty()) {
                    const QByteArray hash = HashBytes(bytes);
                    for (SiteSearchHit &h : found) h.fileHash = hash;
                }
                if (hits + found.size() > kMaxHits) {
                    found.resize(kMaxHits - hits);
                    cut = true;
                }
                hits += int(found.size());
                batch += found;
            }
            ++done;
            if (batch.size() >= 500 || sinceSent.elapsed() >= 50) send();
        }
        send();
        const bool stopped = stop->load();
        QMetaObject::invokeMethod(this, [this, stopped, cut, done] { Finish(stopped, cut, done); }, Qt::QueuedConnection);
    });
    thread_->start();
    return true;
}

void CSiteSearch::Finish(bool stopped, bool cut, int files)
{
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    emit finished(stopped, cut, files);
}
