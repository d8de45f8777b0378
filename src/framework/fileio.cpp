/*
 * Reads, writes and compares whole document files, turning failures into messages that name the
 * path. Reading passes CheckDocumentFile() first and then streams pieces to a callback; writing
 * fills a temporary file and swaps it in only after the last byte and the caller's consent. Both
 * sides measure against the one limit held here. To notice outside changes, CompareWithDisk() sets
 * a remembered FileStamp against the present one and hashes the file only when that quick look
 * finds a difference.
 */
#include "fileio.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <utility>
#include <QSaveFile>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
qint64 maxDocumentBytes = qint64(1) << 30;
SaveStep stepBeforeReplace;

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

QString TooLarge(const QString &path)
{
    return QStringLiteral("Cannot open %1:\nthe file is larger than %2.").arg(shown(path), QLocale::system().formattedDataSize(maxDocumentBytes));
}

// A name with characters that the system's file name encoding cannot hold
// would reach the system as another name.
bool SpellableName(const QString &path, const char *verb, QString *error)
{
    // A character the encoding lacks does not survive the trip to bytes and back; the replacement
    // character is refused outright, as it marks text already lost in a conversion.
    if (QFile::decodeName(QFile::encodeName(path)) == path && !path.contains(QChar::ReplacementCharacter)) return true;
    *error = QStringLiteral("Cannot %1 %2:\nthe file name has characters that the system cannot represent.")
                 .arg(QLatin1String(verb), shown(path));
    return false;
}

// Carries the old file's owner and group over to the new one; quietly does
// nothing where the process may not.
void KeepOwner(const QString &target, QSaveFile &file)
{
#ifdef Q_OS_UNIX
    struct stat st;
    // The handle is the temporary file's, so that file must be open by now; the old file is only
    // asked for its owner.
    if (::stat(QFile::encodeName(target).constData(), &st) == 0)
        if (::fchown(file.handle(), st.st_uid, st.st_gid) != 0) { /* not permitted: keep ours */ }
#else
    Q_UNUSED(target);
    Q_UNUSED(file);
#endif
}
} // namespace

qint64 MaxDocumentBytes() { return maxDocumentBytes; }

qint64 SetMaxDocumentBytes(qint64 limit) { return std::exchange(maxDocumentBytes, limit); }

SaveStep SetStepBeforeReplace(SaveStep step) { return std::exchange(stepBeforeReplace, std::move(step)); }

bool CheckDocumentFile(const QString &path, QString *error)
{
    if (!SpellableName(path, "open", error)) return false;
    const QFileInfo info(path);
    if (!info.exists()) {
        *error = QStringLiteral("Cannot open %1:\nthe file does not exist.").arg(shown(path));
        return false;
    }
    if (info.isDir()) {
        *error = QStringLiteral("Cannot open %1:\nit is a folder.").arg(shown(path));
        return false;
    }
    // Devices and pipes could block or never end.
    if (!info.isFile()) {
        *error = QStringLiteral("Cannot open %1:\nit is not a regular file.").arg(shown(path));
        return false;
    }
    // A file of exactly the limit still passes.
    if (info.size() > maxDocumentBytes) {
        *error = TooLarge(path);
        return false;
    }
    return true;
}

bool LooksLikeText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return true;   // the read that follows reports the error
    return !f.read(64 * 1024).contains('\0');
}

bool CheckNewDocumentPath(const QString &path, QString *error)
{
    const QDir folder = QFileInfo(path).absoluteDir();
    if (folder.exists()) return true;
    *error = QStringLiteral("Cannot open %1:\nthe folder %2 does not exist.").arg(shown(path), shown(folder.path()));
    return false;
}

bool ReadFileInChunks(const QString &path, const std::function<void(QByteArrayView)> &sink, QString *error,
                      qsizetype chunk)
{
    if (!CheckDocumentFile(path, error)) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot open %1:\n%2").arg(shown(path), f.errorString());
        return false;
    }
    // One buffer serves every round, so the sink must use or copy its bytes before it returns.
    QByteArray buffer(chunk, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 n = f.read(buffer.data(), chunk);
        if (n < 0) {
            *error = QStringLiteral("Cannot read %1:\n%2").arg(shown(path), f.errorString());
            return false;
        }
        if (n == 0) return true;
        total += n;
        // Checked before the sink sees the piece: with a limit of 10 and full pieces of 4, it gets
        // 8 bytes and the third piece fails. Pieces already handed over stay with the caller, who
        // must drop them on false.
        if (total > maxDocumentBytes) {   // a file that grows, or reports no size
            *error = TooLarge(path);
            return false;
        }
        sink(QByteArrayView(buffer.constData(), n));
    }
}

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error,
                         const std::function<bool()> &beforeReplace)
{
    if (!SpellableName(path, "save", error)) return false;
    if (bytes.size() > maxDocumentBytes) {
        *error = QStringLiteral("Cannot save %1:\nthe document is larger than %2, the largest file this program opens.")
                     .arg(shown(path), QLocale::system().formattedDataSize(maxDocumentBytes));
        return false;
    }
    const QFileInfo info(path);
    QString target = path;
    // A rename over the link would replace the link itself, so the file behind it becomes the
    // target; a dangling link has no canonical path and gives the target it names.
    if (info.isSymLink()) target = info.canonicalFilePath().isEmpty() ? info.symLinkTarget() : info.canonicalFilePath();
    QSaveFile f(target);
    // With the fallback, a folder that allows no temporary file would have the old file
    // overwritten in place, and a failure could leave it half written.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = QStringLiteral("Cannot save %1:\n%2").arg(shown(path), f.errorString());
        return false;
    }
    // Set on the temporary file, so the rename brings the old permissions along; a new file keeps
    // the defaults.
    if (QFileInfo::exists(target)) {
        f.setPermissions(QFile::permissions(target));
        KeepOwner(target, f);
    }
    // A full disk or a size limit first shows as a short write without a reason;
    // writing the rest makes the system say why. commit() alone could report
    // success after a short write, so each write is checked.
    for (qint64 done = 0; done < bytes.size();) {
        // With 10 bytes of which 6 are taken, the next round offers the last 4; empty bytes skip
        // the loop and save an empty file.
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            *error = QStringLiteral("Cannot save %1:\n%2").arg(shown(path), f.errorString());
            f.cancelWriting();
            return false;
        }
        done += n;
    }
    if (stepBeforeReplace) stepBeforeReplace(target);
    if (beforeReplace && !beforeReplace()) {
        // The cleared text tells the caller's own refusal from a failed save.
        error->clear();
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        *error = QStringLiteral("Cannot save %1:\n%2").arg(shown(path), f.errorString());
        return false;
    }
    return true;
}

FileStamp FileStamp::Of(const QString &path)
{
    const QFileInfo info(path);
    FileStamp s;
    s.exists = info.exists();
    if (s.exists) {
        s.size = info.size();
        s.modified = info.lastModified().toUTC();
    }
    return s;
}

QByteArray HashBytes(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, kStampHash); }

QByteArray HashFile(const QString &path)
{
    QFile f(path);
    QCryptographicHash h(kStampHash);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f)) return {};
    return h.result();
}

// Missing and Changed leave `known` as it was, so asking again gives the same answer while the
// file stays as it is.
FileChange CompareWithDisk(const QString &path, FileStamp &known)
{
    const FileStamp now = FileStamp::Of(path);
    if (!now.exists) return FileChange::Missing;
    if (now.SameSizeAndTime(known)) return FileChange::Same;
    // Touched, or rewritten with the same bytes: nothing to ask about.
    const QByteArray hash = HashFile(path);
    // Without the empty check, an unreadable file would match a stamp that Of() made without a
    // hash.
    if (!hash.isEmpty() && hash == known.hash) {
        known.exists = true;
        known.size = now.size;
        known.modified = now.modified;
        return FileChange::Same;
    }
    return FileChange::Changed;
}
