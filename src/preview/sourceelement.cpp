/*
 * Walks the source once from its start to the offset, counting start tags by name and keeping the
 * last. Each branch moves i forward, past a whole construct where it knows one.
 */
#include "sourceelement.h"
#include "editor/tagscan.h"
#include <QHash>

namespace {

// The cast matters for bytes above 127, which as a negative char are undefined for isalnum.
bool IsNameByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_'; }

// The position of "</name" (any case) at or after `i`, or the end.
qsizetype FindEndTag(QByteArrayView s, qsizetype i, const QByteArray &name)
{
    const QByteArray wanted = "</" + name;
    for (; i + wanted.size() <= s.size(); ++i)
        if (s[i] == '<' && s.sliced(i, wanted.size()).compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return s.size();
}

qsizetype Find(QByteArrayView s, qsizetype from, QByteArrayView what)
{
    // The result lies just past the match; an unclosed comment takes the rest of the source.
    const qsizetype at = s.indexOf(what, from);
    return at < 0 ? s.size() : at + what.size();
}

} // namespace

SourceElement ElementBeforeOffset(QByteArrayView html, qsizetype offset)
{
    offset = std::min(offset, html.size());
    QHash<QByteArray, int> counts;
    SourceElement last;
    qsizetype i = 0;
    while (i < offset) {
        if (html[i] != '<' || i + 1 >= html.size()) {
            ++i;
            continue;
        }
        const char next = html[i + 1];
        if (html.sliced(i).startsWith("<!--")) {
            i = Find(html, i + 4, "-->");
        } else if (next == '!' || next == '?' || next == '/') {
            i = TagEndAsRead(html, i + 1);
        } else if (std::isalpha(static_cast<unsigned char>(next))) {
            qsizetype end = i + 1;
            while (end < html.size() && IsNameByte(html[end])) ++end;
            const QByteArray name = html.sliced(i + 1, end - i - 1).toByteArray().toLower();
            // Counting starts at 0: after the start tags p, b, p the last element is p with index
            // 1.
            last = {QString::fromLatin1(name), counts[name]++};
            i = TagEndAsRead(html, end);
            // FindEndTag stops on the end tag itself, which the next round skips; without one the
            // walk ends.
            if (name == "script" || name == "style" || name == "textarea" || name == "title")
                i = FindEndTag(html, i, name);
        } else {
            ++i;
        }
    }
    return last;
}
