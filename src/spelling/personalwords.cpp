/*
 * Reads and rewrites a plain list of words, one a line; adding reads the file afresh, merges, and
 * replaces it through a temporary file.
 */
#include "personalwords.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

QStringList ReadWordList(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList words;
    // Trimming also takes the carriage return of a file with Windows line ends.
    for (const QByteArray &line : f.readAll().split('\n'))
        if (const QString w = QString::fromUtf8(line).trimmed(); !w.isEmpty()) words << w;
    return words;
}

WriteResult AddToWordList(const QString &path, const QStringList &added)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) return {WriteResult::FolderNotWritable, folder, QStringLiteral("The folder cannot be made.")};
    QStringList words = ReadWordList(path) + added;
    std::sort(words.begin(), words.end());
    // std::unique drops only neighbours that are equal, so the sort has to come first.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {WriteResult::FolderNotWritable, folder, f.errorString()};
    f.write((words.join('\n') + '\n').toUtf8());
    if (!f.commit()) return {WriteResult::FileNotWritten, path, f.errorString()};
    return {};
}
