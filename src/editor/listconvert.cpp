/*
 * Wraps lines of text in list markup, with the tags taken from a table by list kind. The tags are
 * cased once up front; then one pass cuts the input at its line ends and hands each piece to
 * appendItem, which writes the item tag, the content and a CR LF. Text without a line end gives
 * one item on the same line as the opening tag, and empty text just the opening and closing tags.
 */
#include "listconvert.h"
#include "tagrule.h"

namespace {

struct ListKindInfo {
    ListKind kind;
    // Without brackets, as it goes into both the opening and the closing tag.
    const char *listTag;
    const char *itemTag;
    bool tabStartsDefinition;
};

constexpr ListKindInfo kListKinds[] = {
    {ListKind::Ordered, "ol", "<li>", false},
    {ListKind::Unordered, "ul", "<li>", false},
    {ListKind::Menu, "menu", "<li>", false},
    {ListKind::Directory, "dir", "<li>", false},
    {ListKind::Definition, "dl", "<dt>", true},
};

const ListKindInfo &InfoOf(ListKind kind)
{
    for (const ListKindInfo &info : kListKinds)
        if (info.kind == kind) return info;
    // A value outside the enumeration gives an ordered list.
    return kListKinds[0];
}

QByteArray Cased(const char *tag, int tagCase) { return ApplyTagCase(QString::fromLatin1(tag), tagCase).toLatin1(); }

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

} // namespace

QByteArray ConvertToList(const QByteArray &text, ListKind kind, int tagCase)
{
    const ListKindInfo &info = InfoOf(kind);
    const QByteArray name = Cased(info.listTag, tagCase);
    const QByteArray item = Cased(info.itemTag, tagCase);
    const QByteArray definition = Cased("<dd>", tagCase);
    const QByteArrayView in(text);

    QByteArray out;
    out.reserve(text.size() + text.size() / 4 + 32);
    out += '<' + name + '>';

    // Items are copied as whole runs of the input, so the cost stays linear.
    auto appendItem = [&](qsizetype from, qsizetype to) {
        QByteArrayView line = in.sliced(from, to - from);
        out += item;
        if (info.tabStartsDefinition) {
            // Each tab, not just the first, is replaced by a dd tag, so a line with two tabs
            // becomes one term with two definitions.
            for (qsizetype tab; (tab = line.indexOf('\t')) >= 0; line = line.sliced(tab + 1)) {
                out += line.first(tab);
                out += definition;
            }
        }
        out += line;
        out += "\r\n";
    };

    bool sawLineEnd = false;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (!IsLineEnd(in[i])) continue;
        if (!sawLineEnd) out += "\r\n";   // the break after the opening tag
        sawLineEnd = true;
        appendItem(lineStart, i);
        if (i + 1 < in.size() && IsLineEnd(in[i + 1])) ++i;   // CR LF or LF CR is one line end
        lineStart = i + 1;
    }
    if (lineStart < in.size()) appendItem(lineStart, in.size());   // a trailing line end adds no item
    out += "</" + name + '>';
    return out;
}
