#pragma once
#include <QByteArray>
#include <QString>

// Whole-file reading and writing, byte for byte. Errors come back as text that
// names the file, ready to show.
constexpr qint64 kMaxDocumentBytes = qint64(1) << 30;

#include <functional>

// Whether `path` can be opened as a document: an existing regular file no
// larger than kMaxDocumentBytes. False with `error` set otherwise.
bool CheckDocumentFile(const QString &path, QString *error);

// Reads the file in pieces of at most `chunk` bytes, handing each to `sink`, so
// a large file is never held twice in memory.
bool ReadFileInChunks(const QString &path, const std::function<void(QByteArrayView)> &sink, QString *error,
                      qsizetype chunk = 1 << 20);
// Writes through a temporary file beside the target that is renamed over it, so a
// failure leaves the old file whole. Keeps the target's permissions (and owner and
// group where the process may) and writes through a symbolic link to its target.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error);
