#pragma once
#include "filesearch.h"
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

// A document's current text, searched in place of its file.
struct OpenDocumentText {
    QString path;
    QByteArray bytes;
};

// One Find in Files run on a worker thread: the files are listed, read and
// searched there, and the matches come back in batches, so the window stays
// quick. Files that are not text or larger than a document may be are passed by.
class CSiteSearch : public QObject {
    Q_OBJECT
public:
    explicit CSiteSearch(QObject *parent = nullptr);
    ~CSiteSearch() override;   // stops the run and waits for its thread

    // False, with `error` set, when the options do not make a search.
    bool Start(const SiteSearchOptions &options, const QList<OpenDocumentText> &open, QString *error);
    void Stop();
    bool busy() const { return thread_ != nullptr; }

    static constexpr int kMaxHits = 100000;   // beyond this the list is cut

signals:
    void hitsFound(const QList<SiteSearchHit> &hits);
    void progress(int filesDone, int filesTotal);
    void finished(bool stopped, bool cut, int filesSearched);

private:
    void Finish(bool stopped, bool cut, int files);

    QThread *thread_ = nullptr;
    std::shared_ptr<std::atomic<bool>> stop_;
};
