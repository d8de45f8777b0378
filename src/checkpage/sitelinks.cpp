/*
 * Picks the links and anchors out of a page's raw bytes with a small forgiving tag scanner, then
 * resolves relative links against the page's folder or its base and reports those whose file or
 * fragment is not there. ScanPageLinks comes first: it runs the scanner, orders the links by byte
 * offset and turns the offsets into lines and columns. CheckPageLinks takes that result and learns
 * about targets through the two callbacks it is given, so it opens no page itself. Positions are
 * byte offsets into the scanned bytes, while targets and anchors are decoded text.
 */
#include "sitelinks.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cctype>

namespace {

// The attributes that hold a link, per element.
struct LinkAttribute {
    const char *element;
    const char *attribute;
};
const LinkAttribute kLinkAttributes[] = {
    {"a", "href"},       {"link", "href"},    {"img", "src"},      {"img", "srcset"},   {"script", "src"},
    {"iframe", "src"},   {"source", "src"},   {"source", "srcset"}, {"audio", "src"},   {"video", "src"},
    {"form", "action"},
};

// The comparison is exact, so both names must already be in lower case, as StartTag makes them.
bool IsLinkAttribute(QByteArrayView element, QByteArrayView attribute)
{
    return std::any_of(std::begin(kLinkAttributes), std::end(kLinkAttributes), [&](const LinkAttribute &a) {
        return element == a.element && attribute == a.attribute;
    });
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsNameChar(char c) { return c != '>' && c != '/' && c != '=' && !IsSpace(c); }

// Character references as a browser reads them in an attribute: the numeric
// ones and the few named ones a URL uses.
QString DecodeReferences(QByteArrayView raw)
{
    static const struct {
        const char *name;
        char32_t c;
    } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    const QString text = QString::fromUtf8(raw);
    if (!text.contains(u'&')) return text;
    // The semicolon is required, so the "&copy" in "?a=1&copy=2" is not taken for a reference and
    // the URL keeps its parameter.
    static const QRegularExpression ref(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);"));
    QString out;
    qsizetype last = 0;
    for (const QRegularExpressionMatch &m : ref.globalMatch(text)) {
        const QString body = m.captured(1);
        char32_t c = 0;
        if (body.startsWith(u'#')) {
            bool ok = false;
            const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
            const uint v = body.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            // A number that is zero, too large for toUInt or past the last Unicode code point
            // leaves `c` at 0, which counts as not decoded.
            if (ok && v > 0 && v <= 0x10FFFF) c = v;
        } else {
            for (const auto &n : kNamed)
                if (body == QLatin1String(n.name)) c = n.c;
        }
        // Leaving `last` where it is keeps an unknown reference as written, since the next copy
        // starts before it. In "a&amp;b&foo;c" the first match gives "a&" and sets `last` to 6;
        // "&foo;" is skipped, and the tail from 6 adds "b&foo;c".
        if (c == 0) continue;
        out += QStringView(text).sliced(last, m.capturedStart() - last);
        out += QString::fromUcs4(&c, 1);
        last = m.capturedEnd();
    }
    out += QStringView(text).sliced(last);
    return out;
}

// The first match at or after `from`, or -1. A `from` at or near the end is fine, as the loop then
// does not run.
qsizetype IndexOfNoCase(QByteArrayView bytes, QByteArrayView what, qsizetype from)
{
    for (qsizetype i = from; i + what.size() <= bytes.size(); ++i)
        if (bytes.sliced(i, what.size()).compare(what, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Goes through the bytes once, front to back, and writes into `out` as it goes. It holds a view
// and a reference, so the bytes and `out` must both outlive it.
class Scanner {
public:
    Scanner(QByteArrayView bytes, PageLinks &out) : b_(bytes), out_(out) {}

    void Run()
    {
        for (qsizetype i = 0; i < b_.size();) {
            i = b_.indexOf('<', i);
            if (i < 0) break;
            if (b_.sliced(i).startsWith("<!--")) {
                const qsizetype end = b_.indexOf("-->", i + 4);
                // A comment that is never closed hides the rest of the page.
                i = end < 0 ? b_.size() : end + 3;
            } else if (i + 1 < b_.size() && std::isalpha(static_cast<unsigned char>(b_[i + 1]))) {
                i = StartTag(i + 1);
            } else {
                // End tags, a doctype and a bare '<' in text hold nothing to collect, so just the
                // '<' is stepped over.
                ++i;
            }
        }
    }

private:
    // The tag from its name at `i`; returns where scanning goes on.
    qsizetype StartTag(qsizetype i)
    {
        const qsizetype nameStart = i;
        while (i < b_.size() && IsNameChar(b_[i])) ++i;
        // Lower case here and for the attribute below lets the later comparisons be plain ones,
        // though HTML names may be written in either case.
        const QByteArray element = b_.sliced(nameStart, i - nameStart).toByteArray().toLower();
        while (i < b_.size() && b_[i] != '>') {
            if (IsSpace(b_[i]) || b_[i] == '/') {
                ++i;
                continue;
            }
            const qsizetype attrStart = i;
            while (i < b_.size() && IsNameChar(b_[i])) ++i;
            if (i == attrStart) {   // a stray '=': no name to give it
                ++i;
                continue;
            }
            const QByteArray attribute = b_.sliced(attrStart, i - attrStart).toByteArray().toLower();
            qsizetype j = i;
            while (j < b_.size() && IsSpace(b_[j])) ++j;
            // An attribute without a value is dropped. `i` still stands right after its name, so
            // the loop goes on from there and the space looked over is skipped again.
            if (j >= b_.size() || b_[j] != '=') continue;
            ++j;
            while (j < b_.size() && IsSpace(b_[j])) ++j;
            qsizetype valueStart = j, valueEnd;
            if (j < b_.size() && (b_[j] == '"' || b_[j] == '\'')) {
                valueStart = j + 1;
                valueEnd = b_.indexOf(b_[j], valueStart);
                // Without a closing quote the value runs to the end of the page; the min below
                // then keeps `i` from passing the end.
                if (valueEnd < 0) valueEnd = b_.size();
                i = std::min(valueEnd + 1, b_.size());
            } else {
                while (j < b_.size() && !IsSpace(b_[j]) && b_[j] != '>') ++j;
                // An unquoted value ends at white space or '>' but not at '/', so `href=docs/>`
                // gives "docs/". `i` stays on the character that ended it, for the outer loop to
                // judge.
                valueEnd = i = j;
            }
            Attribute(element, attribute, valueStart, valueEnd);
        }
        // Steps past the '>', unless the page ended inside the tag.
        const qsizetype after = std::min(i + 1, b_.size());
        if (element == "script" || element == "style") {
            // What stands inside these two elements is not markup: a "<a href=" in a script's
            // string must not count as a link. Without an end tag the content runs to the end of
            // the page.
            const qsizetype end = IndexOfNoCase(b_, element == "script" ? "</script" : "</style", after);
            const qsizetype stop = end < 0 ? b_.size() : end;
            if (element == "style") Urls(after, stop);
            // Scanning resumes on the '<' of the end tag, which Run then steps over because a '/'
            // follows it.
            return stop;
        }
        return after;
    }

    // Takes offsets rather than the value's text, because Add needs to record where in the page a
    // link starts.
    void Attribute(const QByteArray &element, const QByteArray &attribute, qsizetype start, qsizetype end)
    {
        const QByteArrayView raw = b_.sliced(start, end - start);
        if (attribute == "id" || (element == "a" && attribute == "name")) out_.anchors.insert(DecodeReferences(raw));
        // A flag rather than a test of `out_.base` for emptiness, so that a first base with an
        // empty href still keeps a later one from counting.
        if (element == "base" && attribute == "href" && !baseSeen_) {
            baseSeen_ = true;
            out_.base = DecodeReferences(raw).trimmed();
        }
        if (attribute == "style") Urls(start, end);
        if (!IsLinkAttribute(element, attribute)) return;
        if (attribute != "srcset") return Add(start, end);
        // Candidates are separated by commas; each is a URL and its size.
        for (qsizetype i = start; i < end;) {
            while (i < end && (IsSpace(b_[i]) || b_[i] == ',')) ++i;
            // For "a.png 1x, b.png 2x" this takes "a.png" up to the space, the last loop skips "
            // 1x" up to the comma, and the next round takes "b.png".
            const qsizetype urlStart = i;
            while (i < end && !IsSpace(b_[i]) && b_[i] != ',') ++i;
            // Trailing commas or spaces leave an empty candidate, which is not a link.
            if (i > urlStart) Add(urlStart, i);
            while (i < end && b_[i] != ',') ++i;
        }
    }

    // Each url(...) between `start` and `end`.
    void Urls(qsizetype start, qsizetype end)
    {
        const QByteArrayView css = b_.sliced(start, end - start);
        // The search resumes where the last URL ended. Offsets in here are relative to `css`, so
        // `start` is added back before they go to Add.
        for (qsizetype i = IndexOfNoCase(css, "url(", 0); i >= 0; i = IndexOfNoCase(css, "url(", i)) {
            i += 4;
            while (i < css.size() && IsSpace(css[i])) ++i;
            char quote = 0;
            // A quoted URL runs to the same quote and may hold spaces and parentheses; an unquoted
            // one ends at ')' or white space. So url( 'a b.png' ) gives "a b.png".
            if (i < css.size() && (css[i] == '"' || css[i] == '\'')) quote = css[i++];
            const qsizetype urlStart = i;
            while (i < css.size() && (quote ? css[i] != quote : (css[i] != ')' && !IsSpace(css[i])))) ++i;
            Add(start + urlStart, start + i);
        }
    }

    // Fills in the offset but not the line and column, which ScanPageLinks works out for the whole
    // list at once.
    void Add(qsizetype start, qsizetype end)
    {
        PageLink link;
        link.target = DecodeReferences(b_.sliced(start, end - start));
        link.position = start;
        out_.links << link;
    }

    QByteArrayView b_;
    PageLinks &out_;
    bool baseSeen_ = false;
};

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// A URL with a scheme ("http:", "mailto:"), from a host or from the server's root.
bool LeftAlone(const QString &url)
{
    if (url.startsWith(u'/') || url.startsWith(u'\\')) return true;
    if (url.isEmpty() || !IsAsciiLetter(url[0])) return false;
    // A colon makes a scheme only if nothing but scheme characters come before it: "mailto:x" is
    // left alone, while "img/a:b.png" reaches the '/' first and is a relative path.
    for (QChar c : url) {
        if (c == u':') return true;
        if (!IsAsciiLetter(c) && !c.isDigit() && c != u'+' && c != u'.' && c != u'-') return false;
    }
    return false;
}

// Decodes bytes first and reads them as UTF-8 afterwards, so that "%C3%A9" becomes one character,
// not two.
QString PercentDecoded(QStringView text) { return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8())); }

PageProblem LinkProblem(const PageLink &link, ProblemLevel level, int code, const QString &text)
{
    PageProblem p;
    p.level = level;
    p.line = link.line;
    p.column = link.column;
    p.position = link.position;
    p.code = code;
    p.text = text;
    p.subject = link.target;
    return p;
}

// A browser goes to the top for "top" without an anchor of that name.
bool HasAnchor(const QSet<QString> &anchors, const QString &fragment)
{
    // The fragment is tried as written before it is decoded, so "#a%20b" finds an id "a%20b" as
    // well as an id "a b".
    return anchors.contains(fragment) || anchors.contains(PercentDecoded(fragment)) ||
           fragment.compare(QLatin1String("top"), Qt::CaseInsensitive) == 0;
}

PageProblem MissingFragment(const PageLink &link, const QString &url, const QString &fragment)
{
    return LinkProblem(link, ProblemLevel::Warning, kLinkFragmentMissing,
                       QStringLiteral("link target \"%1\" has no element with id \"%2\"").arg(url, PercentDecoded(fragment)));
}

// The page a folder link opens.
QString IndexPage(const QString &folder, const KindOf &kindOf)
{
    // index.html wins when both are there. A folder of that name does not count, and the result is
    // empty when neither is a file.
    for (const char *name : {"/index.html", "/index.htm"}) {
        const QString page = folder + QLatin1String(name);
        if (kindOf(page) == TargetKind::File) return page;
    }
    return {};
}

} // namespace

bool IsHtmlPagePath(const QString &path)
{
    return path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
}

PageLinks ScanPageLinks(QByteArrayView bytes, const TidyCounting &counting)
{
    PageLinks out;
    Scanner(bytes, out).Run();
    // SetTidyPlaces walks the bytes forwards once, so the places must be in rising order.
    std::sort(out.links.begin(), out.links.end(), [](const PageLink &a, const PageLink &b) { return a.position < b.position; });
    // SetTidyPlaces works on problems, so blank ones carry the offsets in and bring the lines and
    // columns back, index for index.
    QList<PageProblem> places(out.links.size());
    for (qsizetype i = 0; i < places.size(); ++i) places[i].position = out.links[i].position;
    SetTidyPlaces(bytes, counting, places);
    for (qsizetype i = 0; i < places.size(); ++i) {
        out.links[i].line = places[i].line;
        out.links[i].column = places[i].column;
    }
    return out;
}

TargetKind FileSystemKindOf(const QString &path)
{
    const QFileInfo info(path);
    // Whatever exists and is not a folder counts as a file.
    return !info.exists() ? TargetKind::Missing : info.isDir() ? TargetKind::Folder : TargetKind::File;
}

// `pagePath` must be in the form QDir::cleanPath gives, because resolved targets are compared with
// it as text to recognise links to the page itself.
QList<PageProblem> CheckPageLinks(const QString &pagePath, const PageLinks &links, const AnchorsOf &anchorsOf,
                                  const KindOf &kindOf)
{
    QList<PageProblem> problems;
    QString folder = QFileInfo(pagePath).absolutePath();
    QString self = pagePath;   // what a link of only a fragment goes to
    if (!links.base.isEmpty()) {
        if (LeftAlone(links.base)) return problems;   // every relative link points elsewhere
        // With the page /s/a/p.html, a base of "../b/" gives the folder /s/b and no `self`;
        // "../b/x.html" gives the same folder, and /s/b/x.html as `self`.
        const QString base = QDir::cleanPath(QDir(folder).filePath(PercentDecoded(links.base.section(u'#', 0, 0).section(u'?', 0, 0))));
        // Asked of the text as written, since cleanPath has already taken the trailing slash off
        // `base`.
        const bool isFolder = links.base.section(u'?', 0, 0).endsWith(u'/');
        folder = isFolder ? base : QFileInfo(base).absolutePath();
        self = isFolder ? QString() : base;
    }
    for (const PageLink &link : links.links) {
        const QString url = link.target.trimmed();
        if (url.isEmpty() || LeftAlone(url)) continue;
        const qsizetype hash = url.indexOf(u'#');
        const QString fragment = hash < 0 ? QString() : url.mid(hash + 1);
        // The fragment is cut off before the query, and decoding comes last: "p.html?x=1#top"
        // gives "p.html", and "a%23b.html" names the file "a#b.html" instead of being cut at the
        // '#'.
        const QString path = PercentDecoded(QStringView(url).first(hash < 0 ? url.size() : hash).split(u'?').first());
        QString target = path.isEmpty() ? self : QDir::cleanPath(QDir(folder).filePath(path));
        // Happens for links such as "#x" or "?x=1" when the base is a folder: there is no page to
        // look at.
        if (target.isEmpty()) continue;
        // The page itself: its own anchors, as checked (an open document's may be unsaved).
        if (target == pagePath) {
            if (!fragment.isEmpty() && !HasAnchor(links.anchors, fragment))
                problems << MissingFragment(link, url, fragment);
            continue;
        }
        const TargetKind kind = kindOf(target);
        if (kind == TargetKind::Missing) {
            problems << LinkProblem(link, ProblemLevel::Error, kLinkTargetMissing,
                                    QStringLiteral("link target \"%1\" does not exist").arg(url));
            continue;
        }
        if (kind == TargetKind::Folder) {
            // From here on the index page stands for the folder, so a fragment is looked up in
            // that page.
            target = IndexPage(target, kindOf);
            if (target.isEmpty()) {
                problems << LinkProblem(link, ProblemLevel::Error, kLinkTargetMissing,
                                        QStringLiteral("link target \"%1\" is a folder without an index.html").arg(url));
                continue;
            }
        }
        // Fragments of other kinds of file, as in "doc.pdf#page=2", are not ids and cannot be
        // checked here.
        if (fragment.isEmpty() || !IsHtmlPagePath(target)) continue;
        const QSet<QString> *anchors = anchorsOf(target);
        // A target that exists but cannot be read gives null, and its fragment is passed over
        // without a problem.
        if (anchors && !HasAnchor(*anchors, fragment)) problems << MissingFragment(link, url, fragment);
    }
    return problems;
}
