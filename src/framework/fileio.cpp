#include "fileio.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

QString TooLarge(const QString &path)
{
    return QStringLiteral("Cannot open %1:\nthe file is larger than %2 MB.").arg(shown(path)).arg(kMaxDocumentBytes >> 20);
}

// Carries the old file's owner and group over to the new one; quietly does
// nothing where the process may not.
void KeepOwner(const QString &target, QSaveFile &file)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(target).constData(), &st) == 0)
        if (::fchown(file.handle(), st.st_uid, st.st_gid) != 0) { /* not permitted: keep ours */ }
#else
    Q_UNUSED(target);
    Q_UNUSED(file);
#endif
}
} // namespace

bool CheckDocumentFile(const QString &path, QString *error)
{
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
    if (info.size() > kMaxDocumentBytes) {
        *error = TooLarge(path);
        return false;
    }
    return true;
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
        if (total > kMaxDocumentBytes) {   // a file that grows, or reports no size
            *error = TooLarge(path);
            return false;
        }
        sink(QByteArrayView(buffer.constData(), n));
    }
}

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(path);
    QString target = path;
    if (info.isSymLink()) target = info.canonicalFilePath().isEmpty() ? info.symLinkTarget() : info.canonicalFilePath();
    QSaveFile f(target);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Cannot save %1:\n%2").arg(shown(path), f.errorString());
        return false;
    }
    if (QFileInfo::exists(target)) {
        f.setPermissions(QFile::permissions(target));
        KeepOwner(target, f);
    }
    // commit() alone can report success after a short write (a full disk or a
    // size limit), so the flush is checked on its own first.
    if (f.write(bytes) != bytes.size() || !f.flush() || !f.commit()) {
        *error = QStringLiteral("Cannot save %1:\n%2").arg(shown(path), f.errorString());
        f.cancelWriting();
        return false;
    }
    return true;
}
