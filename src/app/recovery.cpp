#include "recovery.h"
#include "chtmlapp.h"
#include "chtmldocument.h"
#include "editor/chtmlview.h"
#include "framework/clock.h"
#include "framework/messages.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <filesystem>

namespace {
const QString kLock = QStringLiteral("lock");

// Written whole or not at all, so a crash mid-write never leaves half a copy.
WriteResult WriteWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush() && f.commit()) return {};
    return {WriteResult::FileNotWritten, path, f.errorString()};
}

// QLockFile tells only that it could not lock; the system's reason comes from
// making another file there.
QString WhyNotWritable(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath("probe"));
    return probe.open() ? QStringLiteral("the reason is not known") : probe.errorString();
}

QJsonObject StampInfo(const FileStamp &s)
{
    return {{"size", QString::number(s.size)},
            {"modified", s.modified.toString(Qt::ISODateWithMs)},
            {"hash", QString::fromLatin1(s.hash.toHex())}};
}

FileStamp StampFromInfo(const QJsonObject &o)
{
    FileStamp s;
    if (o.isEmpty()) return s;
    s.exists = true;
    s.size = o["size"].toString().toLongLong();
    s.modified = QDateTime::fromString(o["modified"].toString(), Qt::ISODateWithMs);
    s.hash = QByteArray::fromHex(o["hash"].toString().toLatin1());
    return s;
}

// The file as the copy's text was made against it: as read, and a change of it
// that the user chose not to reload, so a restored copy asks only about later ones.
QByteArray Info(CHTMLDocument *doc, CHTMLView *v)
{
    const CHTMLDocument::DiskRecord &disk = doc->disk();
    QJsonObject o{
        {"path", doc->pathName()},
        {"title", doc->title()},
        {"encoding", v->encoding() == TextEncoding::Utf8 ? "utf-8" : "single-byte"},
        {"lineEnd", QString::fromLatin1(v->lineEnd())},
        {"copied", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
    };
    if (disk.read.exists) o["read"] = StampInfo(disk.read);
    if (disk.declined.exists) o["declined"] = StampInfo(disk.declined);
    return QJsonDocument(o).toJson();
}

bool ReadInfo(const QString &infoFile, RecoveredDocument &r)
{
    QFile f(infoFile);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    if (o.isEmpty()) return false;
    r.infoFile = infoFile;
    r.path = o["path"].toString();
    r.title = o["title"].toString();
    r.encoding = o["encoding"].toString();
    r.lineEnd = o["lineEnd"].toString().toLatin1();
    r.copied = QDateTime::fromString(o["copied"].toString(), Qt::ISODateWithMs);
    r.read = StampFromInfo(o["read"].toObject());
    r.declined = StampFromInfo(o["declined"].toObject());
    return true;
}

void RemoveCopy(const QString &base)
{
    QFile::remove(base + ".info");
    QFile::remove(base + ".bytes");
}

std::unique_ptr<QLockFile> LockFor(const QString &folder)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(kLock));
    lock->setStaleLockTime(0);   // a lock is stale only when its process is gone, however long it ran
    return lock;
}
} // namespace

QString Recovery::DefaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

Recovery::Recovery(CHTMLApp &app, const QString &root) : app_(app), root_(root)
{
    pool_.setMaxThreadCount(1);   // copies are written in the order they were asked for
    const QString name = QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    folder_ = QDir(root_).filePath(name);
    MakeFolder();   // a failure is told at the first copy, which tries again
    connect(&app_, &CHTMLApp::documentsChanged, this, &Recovery::Track);
}

Recovery::~Recovery()
{
    WaitForWrites();
    // A run that ends before its normal exit (a start that failed) and holds no
    // copies leaves nothing behind either.
    if (lock_ && QDir(folder_).entryList({"*.info"}, QDir::Files).isEmpty()) EndRun();
}

void Recovery::Track()
{
    const QList<CHTMLDocument *> &docs = app_.documents();
    // Taken out after the walk: a removal moves others within the hash.
    const QList<CHTMLDocument *> tracked = entries_.keys();
    for (CHTMLDocument *gone : tracked)
        if (!docs.contains(gone)) Forget(gone);   // closed without saving: its copy goes with it
    for (CHTMLDocument *doc : docs) {
        if (entries_.contains(doc)) continue;
        Entry e;
        e.id = QString::number(++nextId_);
        e.timer = new ClockTimer(this);
        connect(e.timer, &ClockTimer::timeout, this, [this, doc] { CopyNow(doc); });
        auto schedule = [this, doc] {
            if (entries_.contains(doc) && doc->IsModified()) entries_[doc].timer->Start(kCopyDelayMs);
        };
        connect(doc, &CHTMLDocument::contentsChanged, e.timer, schedule);
        connect(doc, &CHTMLDocument::modifiedChanged, e.timer, [this, doc, schedule](bool modified) {
            if (modified) schedule();
            else CopyNow(doc);   // saved or undone to the saved text: the copy goes
        });
        entries_.insert(doc, e);
        if (doc->IsModified()) schedule();
    }
}

void Recovery::Forget(CHTMLDocument *doc)
{
    const Entry e = entries_.take(doc);
    delete e.timer;
    const QString base = QDir(folder_).filePath(e.id);
    Post([base] { RemoveCopy(base); }, false);
}

WriteResult Recovery::MakeFolder()
{
    // The folder goes on being tried: it may come back, or lose its lock to a cleaner.
    if (lock_ && QFileInfo::exists(lock_->fileName())) return {};
    lock_.reset();
    std::error_code ec;
    std::filesystem::create_directories(QFileInfo(folder_).filesystemAbsoluteFilePath(), ec);
    if (ec) return {WriteResult::FolderNotWritable, folder_, QString::fromLocal8Bit(ec.message())};
    std::unique_ptr<QLockFile> lock = LockFor(folder_);
    if (!lock->tryLock(0)) return {WriteResult::FolderNotWritable, folder_, WhyNotWritable(folder_)};
    lock_ = std::move(lock);
    return {};
}

void Recovery::CopyNow(CHTMLDocument *doc)
{
    if (!entries_.contains(doc)) return;
    Entry &e = entries_[doc];
    e.timer->Stop();
    const QString base = QDir(folder_).filePath(e.id);
    CHTMLView *v = doc->firstView();
    if (!v || !doc->IsModified()) {
        if (lock_) Post([base] { RemoveCopy(base); }, false);
        return;
    }
    const QByteArray bytes = v->Bytes();
    // A copy the program could not open again protects nothing; an older one stays.
    if (bytes.size() > MaxDocumentBytes()) return Failed({WriteResult::TooLarge, doc->pathName(), {}}, doc);
    e.toldTooLarge = false;
    if (const WriteResult made = MakeFolder(); !made.ok()) return Failed(made, doc);
    const QByteArray info = Info(doc, v);
    // The bytes first: an info file always describes a whole copy.
    Post([this, base, bytes, info] {
        WriteResult written = WriteWhole(base + ".bytes", bytes);
        if (written.ok()) written = WriteWhole(base + ".info", info);
        if (written.ok()) return;
        ++failures_;   // now, for KeepNow; it is told on the main thread
        QMetaObject::invokeMethod(this, [this, written] { Report(written, nullptr); }, Qt::QueuedConnection);
    }, bytes.size() > kBackgroundBytes);
}

void Recovery::Failed(const WriteResult &failure, CHTMLDocument *doc)
{
    ++failures_;
    Report(failure, doc);
}

void Recovery::Report(const WriteResult &failure, CHTMLDocument *doc)
{
    switch (failure.kind) {
    case WriteResult::Ok: break;
    case WriteResult::TooLarge:
        if (!std::exchange(entries_[doc].toldTooLarge, true)) Tell(TooLarge(doc));
        break;
    case WriteResult::FolderNotWritable:
    case WriteResult::FileNotWritten:
        // Once a run: a copy is tried every few seconds while the user types.
        if (std::exchange(toldWriteFailure_, true)) break;
        Tell(QStringLiteral("Recovery copies could not be written to %1:\n%2\n"
                            "Until they can, a crash loses the changes not saved. The program keeps trying.")
                 .arg(QDir::toNativeSeparators(folder_), failure.reason));
        break;
    }
}

QString Recovery::TooLarge(CHTMLDocument *doc) const
{
    const QString name = doc->pathName().isEmpty() ? doc->title() : QDir::toNativeSeparators(doc->pathName());
    return QStringLiteral("%1 is larger than %2, the largest document this program opens, so no recovery copy "
                          "is kept of it: a crash would lose its changes.\nMake it smaller and save it.")
        .arg(name, QLocale::system().formattedDataSize(MaxDocumentBytes()));
}

void Recovery::Tell(const QString &text)
{
    // Not in the middle of whatever edit or save asked for the copy.
    QMetaObject::invokeMethod(this, [text] { ShowMessage(text, MessageIcon::Warning); }, Qt::QueuedConnection);
}

bool Recovery::KeepNow(CHTMLDocument *doc)
{
    const int before = failures_;
    CopyNow(doc);
    WaitForWrites();
    return lock_ && entries_.contains(doc) && failures_ == before;
}

bool Recovery::KeepAllNow()
{
    bool kept = true;
    for (CHTMLDocument *doc : entries_.keys())
        if (doc->IsModified() && !KeepNow(doc)) kept = false;
    return kept;
}

void Recovery::Post(std::function<void()> task, bool background)
{
    // Behind a write still running, even a small task waits its turn.
    if (!background && pending_ == 0) return task();
    ++pending_;
    pool_.start([this, task = std::move(task)] {
        task();
        --pending_;
    });
}

void Recovery::WaitForWrites() { pool_.waitForDone(); }

void Recovery::EndRun()
{
    WaitForWrites();
    for (Entry &e : entries_) delete e.timer;
    entries_.clear();
    if (!lock_) return;
    QDir dir(folder_);
    for (const QString &f : dir.entryList(QDir::Files))
        if (f != kLock) dir.remove(f);
    lock_.reset();   // unlocks and removes the lock file
    QDir(root_).rmdir(QFileInfo(folder_).fileName());
}

QList<RecoveredDocument> Recovery::TakeLeftovers()
{
    QList<RecoveredDocument> found;
    const QDir root(root_);
    for (const QString &name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = root.filePath(name);
        if (folder == folder_) continue;
        std::unique_ptr<QLockFile> lock = LockFor(folder);
        if (!lock->tryLock(0)) continue;   // a running copy's own
        const QDir dir(folder);
        for (const QString &info : dir.entryList({"*.info"}, QDir::Files, QDir::Name)) {
            RecoveredDocument r;
            r.bytesFile = dir.filePath(QFileInfo(info).completeBaseName() + ".bytes");
            if (QFile::exists(r.bytesFile) && ReadInfo(dir.filePath(info), r)) found << r;
        }
        leftoverLocks_.push_back(std::move(lock));
        leftoverFolders_ << folder;
    }
    return found;
}

bool Recovery::ReadCopy(const RecoveredDocument &r, QByteArray *bytes, QString *error)
{
    QFile f(r.bytesFile);
    if (f.open(QIODevice::ReadOnly)) {
        *bytes = f.readAll();
        if (f.error() == QFileDevice::NoError) return true;
    }
    *error = f.errorString();
    return false;
}

void Recovery::Discard(const RecoveredDocument &r)
{
    QFile::remove(r.infoFile);   // first: without it the bytes are never offered
    QFile::remove(r.bytesFile);
}

void Recovery::ReleaseLeftovers()
{
    leftoverLocks_.clear();
    // A folder with nothing left to offer goes; one with copies kept for later stays.
    for (const QString &folder : std::as_const(leftoverFolders_)) {
        QDir dir(folder);
        if (dir.entryList({"*.info"}, QDir::Files).isEmpty()) dir.removeRecursively();
    }
    leftoverFolders_.clear();
}
