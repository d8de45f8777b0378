#include "filesearch.h"
#include "core/textencoding.h"
#include "core/utf8.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace {

constexpr int kShownLineChars = 400;   // of a very long line, what is around the match

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c.isMark(); }

QString Decode(QByteArrayView bytes, bool utf8) { return utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes); }

qsizetype EncodedLength(QStringView text, bool utf8) { return utf8 ? text.toUtf8().size() : text.size(); }

// The hit for characters [start, start + length) of a decoded line.
SiteSearchHit MakeHit(const QString &path, int line, qsizetype lineByte, const QString &text, qsizetype start,
                      qsizetype length, bool utf8)
{
    SiteSearchHit h;
    h.path = path;
    h.line = line;
    h.start = lineByte + EncodedLength(QStringView(text).left(start), utf8);
    h.length = EncodedLength(QStringView(text).mid(start, length), utf8);
    const qsizetype from = text.size() <= kShownLineChars ? 0 : std::max<qsizetype>(0, start - kShownLineChars / 4);
    h.lineText = text.mid(from, kShownLineChars);
    h.markStart = int(start - from);
    h.markLength = int(std::min<qsizetype>(length, h.lineText.size() - h.markStart));
    return h;
}

void SearchLine(const QString &path, int line, qsizetype lineByte, QByteArrayView bytes, bool utf8,
                const SiteSearchOptions &o, const QRegularExpression &re, QList<SiteSearchHit> &out)
{
    const QString text = Decode(bytes, utf8);
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength() == 0) continue;   // an empty match marks nothing
        out << MakeHit(path, line, lineByte, text, m.capturedStart(), m.capturedLength(), utf8);
        if (o.replacing)
            out.last().replacement = EncodeText(ExpandReplacement(o.replacement, m, o.regularExpression),
                                                utf8 ? TextEncoding::Utf8 : TextEncoding::SingleByte);
    }
}

QByteArrayView LineWithoutEnd(QByteArrayView bytes, qsizetype start, qsizetype end)
{
    QByteArrayView line = bytes.sliced(start, end - start);
    if (line.endsWith('\r')) line.chop(1);
    return line;
}

} // namespace

QStringList DefaultSearchPatterns() { return {"*.html", "*.htm", "*.css", "*.js"}; }

QStringList SplitSearchPatterns(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

QRegularExpression SiteSearchExpression(const SiteSearchOptions &o, QString *error)
{
    if (o.text.isEmpty()) {
        if (error) *error = QStringLiteral("Type the text to find.");
        return QRegularExpression(QStringLiteral("("));
    }
    QString pattern = o.regularExpression ? o.text : QRegularExpression::escape(o.text);
    if (o.wholeWord) pattern = QStringLiteral("(?<![\\w\\p{M}])(?:") + pattern + QStringLiteral(")(?![\\w\\p{M}])");
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (!o.matchCase) flags |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression re(pattern, flags);
    if (!re.isValid() && error)
        *error = QStringLiteral("The regular expression is not valid: %1 (at character %2).")
                     .arg(re.errorString())
                     .arg(re.patternErrorOffset());
    if (re.isValid()) re.optimize();
    return re;
}

QStringList SiteSearchFiles(const QString &folder, const QStringList &patterns, const std::atomic<bool> *stop)
{
    QStringList files;
    QSet<QString> seenFolders{QFileInfo(folder).canonicalFilePath()};
    QSet<QString> seenFiles;   // a file reached again through a link is searched once
    QStringList pending{folder};
    while (!pending.isEmpty()) {
        if (stop && stop->load()) break;
        const QDir dir(pending.takeFirst());
        const QFileInfoList files_ = dir.entryInfoList(patterns, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &f : files_)
            if (!seenFiles.contains(f.canonicalFilePath())) {
                seenFiles.insert(f.canonicalFilePath());
                files << f.filePath();
            }
        QFileInfoList dirs = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);   // no hidden ones
        // A folder itself before a link to one, so that its files are listed under its own name.
        std::stable_partition(dirs.begin(), dirs.end(), [](const QFileInfo &d) { return !d.isSymLink(); });
        for (const QFileInfo &d : dirs) {
            // A link is followed once: the folder it leads to is searched the first time it is met.
            const QString target = d.canonicalFilePath();
            if (target.isEmpty() || seenFolders.contains(target)) continue;
            seenFolders.insert(target);
            pending << d.filePath();
        }
    }
    return files;
}

bool LooksLikeTextBytes(QByteArrayView bytes) { return !bytes.first(std::min<qsizetype>(bytes.size(), 64 * 1024)).contains('\0'); }

QList<SiteSearchHit> SearchFileBytes(const QString &path, const QByteArray &bytes, const SiteSearchOptions &o,
                                     const QRegularExpression &re)
{
    QList<SiteSearchHit> out;
    const bool utf8 = IsValidUtf8(bytes);
    const QByteArrayView all(bytes);
    // The common case, plain text with case, is found in the bytes first: only
    // the lines that hold it are read as text.
    QByteArray needle;
    if (!o.regularExpression && o.matchCase) needle = utf8 ? o.text.toUtf8() : o.text.toLatin1();
    const bool byteSearch = !needle.isEmpty() && (utf8 || QString::fromLatin1(needle) == o.text);
    qsizetype lineStart = 0, countedTo = 0;
    int line = 1;
    auto searchLineAt = [&](qsizetype at) {   // the line holding byte `at`; returns its end
        line += int(std::count(all.begin() + countedTo, all.begin() + at, '\n'));
        lineStart = at == 0 ? 0 : all.first(at).lastIndexOf('\n') + 1;
        qsizetype end = all.indexOf('\n', at);
        if (end < 0) end = all.size();
        SearchLine(path, line, lineStart, LineWithoutEnd(all, lineStart, end), utf8, o, re, out);
        countedTo = std::min(end + 1, all.size());
        line += end < all.size() ? 1 : 0;
        return end;
    };
    if (byteSearch) {
        for (qsizetype at = all.indexOf(needle); at >= 0; at = all.indexOf(needle, at)) {
            const qsizetype end = searchLineAt(at);
            if (end >= all.size()) break;
            at = end + 1;
        }
        return out;
    }
    if (!o.regularExpression && !utf8 && QString::fromLatin1(o.text.toLatin1()) != o.text) return out;
    while (countedTo < all.size()) {
        const qsizetype end = searchLineAt(countedTo);
        if (end >= all.size()) break;
    }
    return out;
}

QString ExpandReplacement(const QString &replacement, const QRegularExpressionMatch &match, bool expression)
{
    if (!expression) return replacement;
    QString out;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        const QChar n = i + 1 < replacement.size() ? replacement[i + 1] : QChar();
        if ((c == u'\\' || c == u'$') && n.isDigit()) {
            out += match.captured(n.digitValue());
            ++i;
        } else if ((c == u'\\' && n == u'\\') || (c == u'$' && n == u'$')) {
            out += c;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

bool ApplyReplacements(QByteArray &bytes, QList<SiteSearchHit> hits)
{
    std::sort(hits.begin(), hits.end(), [](const SiteSearchHit &a, const SiteSearchHit &b) { return a.start < b.start; });
    for (qsizetype i = 0; i < hits.size(); ++i) {
        const SiteSearchHit &h = hits[i];
        if (h.start < 0 || h.start + h.length > bytes.size()) return false;
        if (i > 0 && h.start < hits[i - 1].start + hits[i - 1].length) return false;
    }
    QByteArray out;
    out.reserve(bytes.size());
    qsizetype from = 0;
    for (const SiteSearchHit &h : hits) {
        out.append(QByteArrayView(bytes).sliced(from, h.start - from));
        out.append(h.replacement);
        from = h.start + h.length;
    }
    out.append(QByteArrayView(bytes).sliced(from));
    bytes = out;
    return true;
}
