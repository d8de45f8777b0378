#pragma once
#include "filesearch.h"
#include <QHash>
#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// A document's current text, searched in place of its file.
struct OpenDocumentText {
    QString path;
    QByteArray bytes;
};

// What one search reads: the files in their order, with the open documents'
// texts in place of theirs (by absolute path).
struct SiteSearchFileSet {
    QStringList files;
    QHash<QString, QByteArray> openBytes;
    qint64 maxBytes = 0;   // a larger file is passed by
};

// Reads and searches the files on `workers` threads (0: one a processor, up
// to a few) and hands each file's hits to `sink` in the files' order, on the
// calling thread, also for a file with none. False from `sink`, or `stop`,
// ends the search. Answers the number of files handed over.
int SearchFilesInOrder(const SiteSearchFileSet &set, const SiteSearchOptions &options,
                       const QRegularExpression &expression, bool withHashes,
                       const std::atomic<bool> &stop, const std::function<bool(QList<SiteSearchHit> &hits)> &sink,
                       int workers = 0);

// One Find in Files run off the GUI thread: the files are listed, read and
// searched there, and the matches come back a bounded number per event pass,
// so the window stays quick. Files that are not text or larger than a document
// may be are passed by.
class CSiteSearch : public QObject {
    Q_OBJECT
public:
    explicit CSiteSearch(QObject *parent = nullptr);
    ~CSiteSearch() override;   // stops the run and waits for its thread

    // False, with `error` set, when the options do not make a search.
    bool Start(const SiteSearchOptions &options, const QList<OpenDocumentText> &open, QString *error);
    void Stop();
    bool busy() const { return thread_ != nullptr; }

    static constexpr int kMaxHits = 100000;    // beyond this the list is cut
    static constexpr int kHitsPerPass = 1000;  // handed to the list in one event pass at most

signals:
    void hitsFound(const QList<SiteSearchHit> &hits);
    void progress(int filesDone, int filesTotal);
    void finished(bool stopped, bool cut, int filesSearched);

private:
    // What the search thread has found and the GUI has not taken yet.
    struct Found {
        std::mutex mutex;
        QList<SiteSearchHit> hits;
        int done = 0, total = 0;
        bool ended = false, stopped = false, cut = false;
        bool handOverPosted = false;
    };
    void Post(const std::function<void(Found &)> &change);   // on the search thread
    void HandOver();                                          // on the GUI thread

    QThread *thread_ = nullptr;
    std::shared_ptr<std::atomic<bool>> stop_;
    std::shared_ptr<Found> found_;
};
