#include "filesearch.h"
#include "core/textencoding.h"
#include "core/utf8.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define MQ_SSE2 1
#endif

namespace {

constexpr int kShownLineChars = 400;   // of a very long line, what is around the match

// Characters outside ASCII that match an ASCII letter when case is ignored
// (Unicode case folding as the expression applies it): the long s and the Kelvin sign.
struct AsciiFold {
    char letter;
    const char *utf8;
};
constexpr AsciiFold kFoldsToAscii[] = {{'s', "\xc5\xbf"}, {'k', "\xe2\x84\xaa"}};

QString Decode(QByteArrayView bytes, bool utf8) { return utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes); }

qsizetype EncodedLength(QStringView text, bool utf8) { return utf8 ? text.toUtf8().size() : text.size(); }

// UTF-16 units of well-formed bytes: each lead byte one, a four-byte one two.
qsizetype DecodedLength(QByteArrayView bytes, bool utf8)
{
    if (!utf8) return bytes.size();
    qsizetype n = 0;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        n += ((b & 0xC0) != 0x80) + (b >= 0xF0);
    }
    return n;
}

// The hit for characters [start, start + length) of a decoded line, at bytes [byteStart, byteStart + byteLength).
SiteSearchHit MakeHit(const QString &path, int line, const QString &text, qsizetype start, qsizetype length,
                      qsizetype byteStart, qsizetype byteLength)
{
    SiteSearchHit h;
    h.path = path;
    h.line = line;
    h.start = byteStart;
    h.length = byteLength;
    const qsizetype from = text.size() <= kShownLineChars ? 0 : std::max<qsizetype>(0, start - kShownLineChars / 4);
    h.lineText = text.mid(from, kShownLineChars);
    h.markStart = int(start - from);
    h.markLength = int(std::min<qsizetype>(length, h.lineText.size() - h.markStart));
    return h;
}

QByteArrayView LineWithoutEnd(QByteArrayView bytes, qsizetype start, qsizetype end)
{
    QByteArrayView line = bytes.sliced(start, end - start);
    if (line.endsWith('\r')) line.chop(1);
    return line;
}

qsizetype LineEnd(QByteArrayView bytes, qsizetype at)
{
    const auto *p = static_cast<const char *>(std::memchr(bytes.data() + at, '\n', size_t(bytes.size() - at)));
    return p ? p - bytes.data() : bytes.size();
}

// Line breaks in `bytes`: sixteen bytes a step where the processor has SSE2, else eight.
qsizetype CountNewlines(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype count = 0, i = 0;
#ifdef MQ_SSE2
    const __m128i breaks = _mm_set1_epi8('\n');
    while (i + 16 <= n) {
        __m128i counts = _mm_setzero_si128();   // one counter a byte, so at most 255 steps before they are added up
        for (qsizetype step = std::min<qsizetype>((n - i) / 16, 255); step > 0; --step, i += 16)
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i)), breaks));
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        count += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
#else
    constexpr quint64 kOnes = 0x0101010101010101ULL, kLow7 = kOnes * 0x7F, kHigh = kOnes * 0x80, kBreaks = kOnes * '\n';
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        const quint64 x = word ^ kBreaks;                              // a zero byte where each break was
        const quint64 zeros = ~(((x & kLow7) + kLow7) | x) & kHigh;   // bit 7 of each zero byte, exactly
        count += qsizetype(((zeros >> 7) * kOnes) >> 56);
    }
#endif
    for (; i < n; ++i) count += p[i] == '\n';
    return count;
}

// Where a search stands in a file: the line that holds `pos`.
struct LineCursor {
    QByteArrayView all;
    int line = 1;
    qsizetype lineStart = 0;
    qsizetype pos = 0;

    void MoveTo(qsizetype at)   // at >= pos
    {
        const qsizetype breaks = CountNewlines(all.sliced(pos, at - pos));
        if (breaks > 0) {
            line += int(breaks);
            lineStart = at;
            while (all[lineStart - 1] != '\n') --lineStart;
        }
        pos = at;
    }
};

unsigned char AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// Bytes of pages, style sheets and scripts, the commonest first; any other byte is rarer than all of them.
constexpr std::string_view kCommonBytes = " etaoinsrhl<>d\"=/cu\nmfp.gwyb,vk-:;xjqz";

qsizetype Commonness(unsigned char c)
{
    const size_t at = kCommonBytes.find(char(c));
    return at == std::string_view::npos ? 0 : qsizetype(kCommonBytes.size() - at);
}

// The first place of `needle` in `haystack` from `from`. Where the processor has
// SSE2, sixteen places a step are tried on the needle's two least common bytes
// (at `rare1` and `rare2`), so that few places are compared whole.
template <bool Caseless>
qsizetype FindNeedle(QByteArrayView haystack, qsizetype from, QByteArrayView needle, qsizetype rare1, qsizetype rare2)
{
    const auto *h = reinterpret_cast<const unsigned char *>(haystack.data());
    const auto *nd = reinterpret_cast<const unsigned char *>(needle.data());
    const qsizetype m = needle.size(), n = haystack.size();
    auto fold = [](unsigned char c) { return Caseless ? AsciiLower(c) : c; };
    auto fits = [&](qsizetype at) {
        for (qsizetype k = 0; k < m; ++k)
            if (fold(h[at + k]) != nd[k]) return false;
        return true;
    };
    qsizetype i = from;
#ifdef MQ_SSE2
    // Without case a letter's byte is tried with bit 5 set, which makes both cases its lower case.
    auto caseBit = [](unsigned char c) { return char(Caseless && c >= 'a' && c <= 'z' ? 0x20 : 0); };
    const __m128i first = _mm_set1_epi8(char(nd[rare1])), second = _mm_set1_epi8(char(nd[rare2]));
    const __m128i firstCase = _mm_set1_epi8(caseBit(nd[rare1])), secondCase = _mm_set1_epi8(caseBit(nd[rare2]));
    for (; i + m - 1 + 16 <= n; i += 16) {
        const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i + rare1)), firstCase);
        const __m128i b = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i + rare2)), secondCase);
        for (unsigned bits = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, second))));
             bits != 0; bits &= bits - 1)
            if (fits(i + std::countr_zero(bits))) return i + std::countr_zero(bits);
    }
#endif
    for (; i + m <= n; ++i)
        if (fold(h[i]) == nd[0] && fits(i)) return i;
    return -1;
}

// The path of `name` inside `folder`, also for the root folder.
QString Child(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

bool IsAsciiBytes(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

qsizetype CSiteMatcher::ByteNeedle::Find(QByteArrayView haystack, qsizetype from) const
{
    if (from >= haystack.size()) return -1;
    if (bytes.size() == 1 && !caseless) {
        const void *at = std::memchr(haystack.data() + from, bytes[0], size_t(haystack.size() - from));
        return at ? static_cast<const char *>(at) - haystack.data() : -1;
    }
    return caseless ? FindNeedle<true>(haystack, from, bytes, rare1, rare2)
                    : FindNeedle<false>(haystack, from, bytes, rare1, rare2);
}

CSiteMatcher::ByteNeedle CSiteMatcher::MakeNeedle(Way way, const QByteArray &bytes, bool caseless)
{
    ByteNeedle n;
    n.way = way;
    n.caseless = caseless;
    n.bytes = bytes;
    if (caseless)
        for (char &c : n.bytes) c = char(AsciiLower(static_cast<unsigned char>(c)));
    // The two least common bytes, at different places where the needle has two.
    auto rarer = [&](qsizetype a, qsizetype b) {
        return Commonness(static_cast<unsigned char>(n.bytes[a])) < Commonness(static_cast<unsigned char>(n.bytes[b]));
    };
    for (qsizetype k = 1; k < n.bytes.size(); ++k)
        if (rarer(k, n.rare1)) n.rare1 = k;
    n.rare2 = n.rare1 == 0 && n.bytes.size() > 1 ? 1 : 0;
    for (qsizetype k = 0; k < n.bytes.size(); ++k)
        if (k != n.rare1 && k != n.rare2 && rarer(k, n.rare2)) n.rare2 = k;
    return n;
}

CSiteMatcher::CSiteMatcher(const SiteSearchOptions &options, const QRegularExpression &expression)
    : options_(options), expression_(expression)
{
    expression_.optimize();
    const QString &text = options.text;
    if (options.replacing && !options.regularExpression) {
        replacementUtf8_ = EncodeText(options.replacement, TextEncoding::Utf8);
        replacementSingleByte_ = EncodeText(options.replacement, TextEncoding::SingleByte);
    }
    // Plain text never holds a line end, so its matches are its places in the bytes. Otherwise every line is read.
    if (options.regularExpression || text.isEmpty() || text.contains(u'\n') || text.contains(u'\r')) return;
    const bool ascii = IsAscii(text);
    if (options.matchCase) {
        const Way way = options.wholeWord ? Way::Candidates : Way::Needle;
        const QByteArray utf8 = text.toUtf8();
        if (QString::fromUtf8(utf8) == text)
            utf8_ = MakeNeedle(way, utf8, false);
        const bool latin1 = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
        if (latin1) singleByte_ = MakeNeedle(way, text.toLatin1(), false);
        else singleByte_.way = Way::Nothing;
        asciiNeedle_ = ascii;
        return;
    }
    // Without case only an ASCII text is looked for in the bytes: a letter's other case is then one byte too,
    // except for the few characters that fold to an ASCII letter, whose files are read line by line.
    if (!ascii) return;
    utf8_ = singleByte_ = MakeNeedle(Way::Candidates, text.toLatin1(), true);
    asciiNeedle_ = true;
    for (const AsciiFold &f : kFoldsToAscii)
        if (text.contains(QLatin1Char(f.letter), Qt::CaseInsensitive)) foldsToNeedle_ << QByteArray(f.utf8);
}

void CSiteMatcher::SearchLine(const QString &path, int line, qsizetype lineByte, QByteArrayView bytes, bool utf8,
                              QList<SiteSearchHit> &out) const
{
    const QString text = Decode(bytes, utf8);
    for (auto it = expression_.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength() == 0) continue;   // an empty match marks nothing
        const QStringView t(text);
        out << MakeHit(path, line, text, m.capturedStart(), m.capturedLength(),
                       lineByte + EncodedLength(t.left(m.capturedStart()), utf8),
                       EncodedLength(t.mid(m.capturedStart(), m.capturedLength()), utf8));
        if (options_.replacing)
            out.last().replacement = EncodeText(ExpandReplacement(options_.replacement, m, options_.regularExpression),
                                                utf8 ? TextEncoding::Utf8 : TextEncoding::SingleByte);
    }
}

QList<SiteSearchHit> CSiteMatcher::SearchEveryLine(const QString &path, const QByteArray &bytes) const
{
    QList<SiteSearchHit> out;
    const bool utf8 = IsValidUtf8(bytes);
    const QByteArrayView all(bytes);
    int line = 1;
    for (qsizetype start = 0; start < all.size(); ++line) {
        const qsizetype end = LineEnd(all, start);
        SearchLine(path, line, start, LineWithoutEnd(all, start, end), utf8, out);
        start = end + 1;
    }
    return out;
}

QList<SiteSearchHit> CSiteMatcher::Search(const QString &path, const QByteArray &bytes) const
{
    for (const QByteArray &fold : foldsToNeedle_)
        if (bytes.contains(fold)) return SearchEveryLine(path, bytes);
    if (asciiNeedle_) return SearchNeedle(path, bytes, -1, utf8_);   // the same bytes in either mode
    const bool utf8 = IsValidUtf8(bytes);
    const ByteNeedle &needle = utf8 ? utf8_ : singleByte_;
    switch (needle.way) {
    case Way::Nothing: return {};
    case Way::EveryLine: return SearchEveryLine(path, bytes);
    default: return SearchNeedle(path, bytes, utf8, needle);
    }
}

// `utf8` is -1 when the mode is not read yet: only a match in a line beyond
// ASCII, or a replacement, needs it, as ASCII reads the same in both modes.
QList<SiteSearchHit> CSiteMatcher::SearchNeedle(const QString &path, const QByteArray &bytes, int utf8,
                                                const ByteNeedle &needle) const
{
    QList<SiteSearchHit> out;
    LineCursor at{bytes};
    QString text;   // the line at `at`, decoded when a match is put in it
    qsizetype decodedLine = -1;
    for (qsizetype found = needle.Find(bytes, 0); found >= 0;) {
        at.MoveTo(found);
        const qsizetype end = LineEnd(bytes, found);
        const QByteArrayView line = LineWithoutEnd(bytes, at.lineStart, end);
        if (utf8 < 0 && (options_.replacing || !IsAsciiBytes(line))) utf8 = IsValidUtf8(bytes);
        if (needle.way == Way::Candidates) {
            SearchLine(path, at.line, at.lineStart, line, utf8 > 0, out);
            if (end >= bytes.size()) break;
            at.MoveTo(end + 1);
            found = needle.Find(bytes, end + 1);
            continue;
        }
        if (decodedLine != at.lineStart) {
            text = Decode(line, utf8 > 0);
            decodedLine = at.lineStart;
        }
        const qsizetype offset = found - at.lineStart;
        out << MakeHit(path, at.line, text, DecodedLength(line.first(offset), utf8 > 0),
                       DecodedLength(QByteArrayView(bytes).sliced(found, needle.bytes.size()), utf8 > 0), found,
                       needle.bytes.size());
        if (options_.replacing) out.last().replacement = utf8 > 0 ? replacementUtf8_ : replacementSingleByte_;
        found = needle.Find(bytes, found + needle.bytes.size());
    }
    return out;
}

QList<SiteSearchHit> SearchFileBytes(const QString &path, const QByteArray &bytes, const SiteSearchOptions &options,
                                     const QRegularExpression &expression)
{
    return CSiteMatcher(options, expression).Search(path, bytes);
}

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
    struct Pending {
        QString path;
        QString canonical;   // where it really is, known from the walk so no file needs a look-up of its own
    };
    const QString root = QFileInfo(folder).canonicalFilePath();
    QSet<QString> seenFolders{root};
    QSet<QString> seenFiles;   // a file reached again through a link is searched once
    QList<Pending> pending{{folder, root}};
    while (!pending.isEmpty()) {
        if (stop && stop->load()) break;
        const Pending at = pending.takeFirst();
        const QDir dir(at.path);
        const QFileInfoList files_ = dir.entryInfoList(patterns, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &f : files_) {
            const QString real = f.isSymLink() ? f.canonicalFilePath() : Child(at.canonical, f.fileName());
            if (!seenFiles.contains(real)) {
                seenFiles.insert(real);
                files << f.filePath();
            }
        }
        QFileInfoList dirs = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);   // no hidden ones
        // A folder itself before a link to one, so that its files are listed under its own name.
        std::stable_partition(dirs.begin(), dirs.end(), [](const QFileInfo &d) { return !d.isSymLink(); });
        for (const QFileInfo &d : dirs) {
            // A link is followed once: the folder it leads to is searched the first time it is met.
            const QString target = d.isSymLink() ? d.canonicalFilePath() : Child(at.canonical, d.fileName());
            if (target.isEmpty() || seenFolders.contains(target)) continue;
            seenFolders.insert(target);
            pending.append({d.filePath(), target});
        }
    }
    return files;
}

bool LooksLikeTextBytes(QByteArrayView bytes) { return !bytes.first(std::min<qsizetype>(bytes.size(), 64 * 1024)).contains('\0'); }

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
