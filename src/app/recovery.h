#pragma once
#include "core/writeresult.h"
#include "framework/fileio.h"
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <vector>

class CHTMLApp;
class CHTMLDocument;
class ClockTimer;

// A copy of a modified document left by a run that did not end normally.
struct RecoveredDocument {
    QString bytesFile;     // the copy itself
    QString infoFile;      // what is known of it
    QString path;          // its file, empty for a document never saved
    QString title;
    QString encoding;      // "utf-8" or "single-byte"
    QByteArray lineEnd;
    QDateTime copied;
    FileStamp read;        // what the document had read of its file
    FileStamp declined;    // a later change of it the user chose not to reload
};

// Keeps a copy of every modified document in a folder of this run's own under
// the recovery folder, a few seconds after its last change, so that a crash or
// a killed process loses at most those seconds. A copy goes when its document is
// saved, closed or back to unmodified; the folder goes at a normal exit. Each
// run locks its folder, so two running copies of the program never take each
// other's copies: a folder whose lock can be taken belongs to a run that ended
// without cleaning up. A folder that cannot be written is said once and tried
// again at each copy; a document larger than the program opens gets no copy,
// which is said once while it stays that large.
class Recovery : public QObject {
    Q_OBJECT
public:
    static QString DefaultRoot();   // QStandardPaths::AppDataLocation + "/recovery"

    Recovery(CHTMLApp &app, const QString &root);
    ~Recovery() override;

    static constexpr int kCopyDelayMs = 3000;               // from the last change to the copy, on the program's clock
    static constexpr qsizetype kBackgroundBytes = 1 << 20;   // larger copies are written off the main thread

    QString folder() const { return folder_; }
    // Writes the document's copy now (it must be modified), or removes it.
    void CopyNow(CHTMLDocument *doc);
    // Writes the document's copy and waits for it: whether it is on disk.
    bool KeepNow(CHTMLDocument *doc);
    // The same for every modified document, for an end that cannot wait.
    bool KeepAllNow();
    void WaitForWrites();
    // A normal end: nothing is left to recover.
    void EndRun();

    // Copies of runs that ended abnormally; their folders stay locked by this
    // run until ReleaseLeftovers().
    QList<RecoveredDocument> TakeLeftovers();
    static bool ReadCopy(const RecoveredDocument &r, QByteArray *bytes, QString *error);
    void Discard(const RecoveredDocument &r);
    void ReleaseLeftovers();

private:
    struct Entry {
        QString id;
        ClockTimer *timer = nullptr;
        bool toldTooLarge = false;
    };
    WriteResult MakeFolder();   // this run's folder, locked
    // A copy that could not be kept: counted for KeepNow, and reported.
    void Failed(const WriteResult &failure, CHTMLDocument *doc);
    // Says why copies fail, once: a folder or a file that cannot be written once
    // a run, a document too large (`doc`) once while it stays so.
    void Report(const WriteResult &failure, CHTMLDocument *doc);
    QString TooLarge(CHTMLDocument *doc) const;
    void Tell(const QString &text);
    void Track();
    void Forget(CHTMLDocument *doc);
    void Post(std::function<void()> task, bool background);

    CHTMLApp &app_;
    QString root_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    std::vector<std::unique_ptr<QLockFile>> leftoverLocks_;
    QStringList leftoverFolders_;
    QHash<CHTMLDocument *, Entry> entries_;
    int nextId_ = 0;
    QThreadPool pool_;
    std::atomic<int> pending_{0};
    std::atomic<int> failures_{0};   // copies that could not be written, for KeepNow
    bool toldWriteFailure_ = false;
};
