/*
 * Turns the program's settings into the maps Emmet reads, and converts text on its way in and out.
 * WrapLines prepares a selection before an expansion, and TakeFields separates the marked result
 * into plain text and field positions afterwards. The functions keep no state between calls apart
 * from compiled patterns.
 */
#include "emmetoptions.h"
#include <QRegularExpression>
#include <algorithm>

namespace {

// Self-closing style, quotes and boolean attributes after the page's markup:
// both write "<br>" and "checked" bare, as the tag commands do, and quote
// every value Emmet writes.
struct MarkupStyle {
    PageMarkup markup;
    const char *selfClosing;
    const char *quotes;
    bool compactBoolean;
};
// Each PageMarkup value in use needs a row, because EmmetOptions dereferences the match without
// testing for the end of the table.
constexpr MarkupStyle kMarkupStyles[] = {
    {PageMarkup::Html5, "html", "double", true},
    {PageMarkup::Classic, "html", "double", true},
};

constexpr QChar kFieldStart = QChar(0xE000);
constexpr QChar kFieldEnd = QChar(0xE001);

} // namespace

QVariantMap EmmetOptions(const AbbreviationSettings &s)
{
    const MarkupStyle &style = *std::find_if(std::begin(kMarkupStyles), std::end(kMarkupStyles),
                                             [&](const MarkupStyle &m) { return m.markup == s.markup; });
    const QString textCase = s.tagCase == 1 ? QStringLiteral("upper") : QStringLiteral("lower");
    return {
        {QStringLiteral("output.tagCase"), textCase},
        {QStringLiteral("output.attributeCase"), textCase},
        {QStringLiteral("output.indent"), s.indent},
        {QStringLiteral("output.baseIndent"), s.baseIndent},
        {QStringLiteral("output.newline"), s.newline},
        {QStringLiteral("output.selfClosingStyle"), QString::fromLatin1(style.selfClosing)},
        {QStringLiteral("output.attributeQuotes"), QString::fromLatin1(style.quotes)},
        {QStringLiteral("output.compactBoolean"), style.compactBoolean},
    };
}

QVariantMap EmmetVariables(const AbbreviationSettings &s) { return {{QStringLiteral("lang"), s.lang}}; }

QString IndentUnit(QByteArrayView nearbyIndent, int tabSize)
{
    // An empty nearbyIndent falls through to the tab. The clamp keeps the unit between 1 and 32
    // blanks, so a tab size of 0 still indents by one.
    if (nearbyIndent.startsWith(' ')) return QString(std::clamp(tabSize, 1, 32), u' ');
    return QStringLiteral("\t");
}

// Positions are measured in the output, where the marks no longer count: "a", start mark, "bc",
// end mark, "d" gives "abcd" with the field {1, 2}. An empty placeholder gives length 0, and an
// end mark with no open start stays in the text.
ExpansionText TakeFields(const QString &marked)
{
    ExpansionText out;
    out.text.reserve(marked.size());
    qsizetype start = -1;
    for (QChar c : marked) {
        if (c == kFieldStart) {
            start = out.text.size();
        } else if (c == kFieldEnd && start >= 0) {
            out.fields.append({start, out.text.size() - start});
            start = -1;
        } else {
            out.text.append(c);
        }
    }
    return out;
}

QStringList WrapLines(const QString &selected)
{
    // "\r\n" must come first, or a Windows line end would split twice and add an empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    static const QRegularExpression trailing(QStringLiteral("[ \t]+$"));
    QStringList lines = selected.split(lineEnd);
    if (lines.size() > 1 && lines.last().trimmed().isEmpty()) lines.removeLast();   // the selection ended a line
    for (QString &l : lines) l.remove(trailing);
    // -1 means that no line with text has been seen yet; empty lines have no say in the shared
    // indent.
    qsizetype shared = -1;
    QString first;
    for (const QString &l : lines) {
        if (l.isEmpty()) continue;
        const qsizetype blanks = std::find_if(l.begin(), l.end(), [](QChar c) { return c != u' ' && c != u'\t'; }) - l.begin();
        // The first line with text sets the candidate and later ones can only shorten it. After
        // "\t\tx", the line "\t  y" cuts it from 2 to 1, since only the first tab matches.
        if (shared < 0) {
            shared = blanks;
            first = l.left(blanks);
        }
        while (shared > 0 && !l.startsWith(first.left(shared))) --shared;
        shared = std::min(shared, blanks);
    }
    if (shared > 0)
        for (QString &l : lines) l.remove(0, std::min(shared, l.size()));
    return lines;
}

bool IsBareName(const QString &abbreviation)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z][A-Za-z0-9:-]*$"));
    return name.match(abbreviation).hasMatch();
}
