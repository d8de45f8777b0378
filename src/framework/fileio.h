#pragma once
#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QString>
#include <functional>

// Whole-file reading and writing, byte for byte. Errors come back as text that
// names the file, ready to show.

// The largest document: the largest file that opens and the largest text that is
// saved are one limit, so a saved file always opens again.
qint64 MaxDocumentBytes();
qint64 SetMaxDocumentBytes(qint64 limit);   // for tests; answers the previous limit

// Whether `path` can be opened as a document: a name the system can spell, an
// existing regular file no larger than MaxDocumentBytes(). False with `error` set otherwise.
bool CheckDocumentFile(const QString &path, QString *error);

// False when the first 64 KB of the file hold a NUL byte, which text files never do.
bool LooksLikeText(const QString &path);

// Whether `path`, which names no file yet, can become a new document that is
// written there on its first save: its folder exists. False with `error` set otherwise.
bool CheckNewDocumentPath(const QString &path, QString *error);

// Reads the file in pieces of at most `chunk` bytes, handing each to `sink`, so
// a large file is never held twice in memory.
bool ReadFileInChunks(const QString &path, const std::function<void(QByteArrayView)> &sink, QString *error,
                      qsizetype chunk = 1 << 20);
// Writes through a temporary file beside the target that is renamed over it, so a
// failure leaves the old file whole. Keeps the target's permissions (and owner and
// group where the process may) and writes through a symbolic link to its target.
// Refuses, before writing anything, bytes larger than MaxDocumentBytes().
// `beforeReplace`, when given, runs once the new bytes are written, just before
// they replace the old file: false keeps the old file, throws the new one away
// and answers false with `error` empty.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error,
                         const std::function<bool()> &beforeReplace = {});
// For tests: `step` runs between the write and `beforeReplace`, as another
// program would (an empty one ends that); answers the previous step.
using SaveStep = std::function<void(const QString &target)>;
SaveStep SetStepBeforeReplace(SaveStep step);

// What a document remembers of the file it read or wrote, to notice another
// program changing it: size and modification time, and a hash of the bytes for
// when those two alone would mislead.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash;

    static FileStamp Of(const QString &path);   // size and time only
    bool SameSizeAndTime(const FileStamp &o) const { return exists == o.exists && size == o.size && modified == o.modified; }
};
// The hash that FileStamp keeps, also over bytes given in pieces.
inline constexpr QCryptographicHash::Algorithm kStampHash = QCryptographicHash::Md5;
QByteArray HashBytes(QByteArrayView bytes);
QByteArray HashFile(const QString &path);   // empty when the file cannot be read

enum class FileChange { Same, Changed, Missing };
// Whether the file at `path` still holds what `known` describes. When only its
// size or time moved and the bytes are the same, `known` takes the new ones.
FileChange CompareWithDisk(const QString &path, FileStamp &known);
