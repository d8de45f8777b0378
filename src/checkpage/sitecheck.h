#pragma once
#include "pagecheckrun.h"
#include "sitelinks.h"
#include <QHash>
#include <optional>
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <memory>
#include <vector>

// What the check of one page of a site found.
struct SitePageResult {
    QString path;
    QList<PageProblem> problems;   // Tidy's and the links', in line and column order
    int counts[3] = {0, 0, 0};     // per level, also Tidy's messages past those listed
    // Why the page could not be checked (unreadable, or Tidy crashed or ran
    // too long); its links are checked all the same. Empty when it was.
    QString failure;
    bool done = false;
};

// Check Site: Check Page's checker over many pages, each core running one
// worker process that checks page after page, and the links between them.
// A worker that crashes or runs too long costs only the page it was on; the
// next worker takes the rest. Results arrive as `pageChecked` and, once every
// page is done and the links are checked, `finished`.
class CSiteCheck : public QObject {
    Q_OBJECT
public:
    explicit CSiteCheck(QObject *parent = nullptr);
    ~CSiteCheck() override;   // ends its workers

    // `pages`: absolute paths; `texts`: the bytes to check in place of some
    // files (open documents' own text), by path. `workers` 0: one per core.
    void Start(const QStringList &pages, const QHash<QString, QByteArray> &texts = {}, int workers = 0);
    void Stop();   // the pages not yet checked stay undone
    bool busy() const { return busy_; }
    bool stopped() const { return stopped_; }
    const std::vector<SitePageResult> &results() const { return results_; }
    int pagesDone() const { return done_; }

    static constexpr TidyCounting kCounting{true, 8};   // Tidy's own tab stops

signals:
    void progress(int pagesDone, int pagesTotal);
    void finished();

private:
    class Worker;
    friend class Worker;
    int TakeNext();
    QByteArray Read(int index, QString *error);
    void PageAnswered(int index, const PageCheckResult &result);
    void PageFailed(int index, const QString &why);
    void WorkerIdle(Worker *worker);
    void CheckLinks();
    const QSet<QString> *AnchorsOf(const QString &path);

    QStringList pages_;
    QHash<QString, QByteArray> texts_;
    std::vector<SitePageResult> results_;
    std::vector<PageLinks> links_;
    std::vector<char> scanned_;                    // the page was read, and its links are in links_ once scans_ is done
    QThreadPool scans_;
    QHash<QString, int> indexOf_;                  // absolute path -> page
    QHash<QString, std::shared_ptr<const QSet<QString>>> otherAnchors_;   // pages linked to outside the list; null: unreadable
    QHash<QString, TargetKind> kinds_;             // what the links' targets are, asked once each
    std::vector<std::unique_ptr<Worker>> workers_;
    int next_ = 0;
    int done_ = 0;
    bool busy_ = false;
    bool stopped_ = false;
};

// The program a site check's workers run: this program with its pages-worker
// argument, unless set; as SetPageCheckWorker.
void SetSiteCheckWorker(const PageCheckWorker &worker);
