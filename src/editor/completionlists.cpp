/*
 * Builds the list of entries for the caret's context, afresh on each call. CompletionsFor picks a
 * builder by the context's kind, and the builder filters one source, the web data tables or the
 * document's folder, by the word typed so far. Element, attribute and CSS property names are then
 * sorted by text, while values and character references keep the order of their tables.
 */
#include "completionlists.h"
#include "core/webdata.h"
#include <QDir>
#include <algorithm>

namespace {

using namespace webdata;

QString Str(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A description with the data's word for a status the user should know of.
QString Described(std::string_view description, Status status)
{
    const std::string_view note = StatusNote(status);
    // With note N and description D the result is "(N) D", without a description just "(N)", and
    // without a note D alone.
    if (note.empty()) return Str(description);
    const QString d = Str(description);
    return d.isEmpty() ? "(" + Str(note) + ")" : "(" + Str(note) + ") " + d;
}

bool StartsWith(const QString &text, const QByteArray &word, Qt::CaseSensitivity cs = Qt::CaseInsensitive)
{
    // An empty word is a prefix of every name, so with nothing typed the whole source is listed.
    return text.startsWith(QString::fromLatin1(word), cs);
}

// Upper case when the word has capitals and no small letters, lower when it
// has small letters, the option's case when it has no letters.
bool UpperFor(const QByteArray &word, int tagCase)
{
    const bool lower = std::any_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    const bool upper = std::any_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    // One small letter is enough for lower case: "DI" gives upper, "Di" and "di" lower, and ""
    // follows the option.
    return lower ? false : upper ? true : tagCase != 0;
}

void SortByText(QList<CompletionEntry> &list)
{
    // Stable, so entries that differ only in letter case stay in the order they were added.
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
}

QList<CompletionEntry> Elements(const CaretContext &c, const CompletionOptions &o)
{
    const bool upper = UpperFor(c.word, o.tagCase);
    QList<CompletionEntry> list;
    auto add = [&](const HtmlElement &e) {
        const QString name = Str(e.name);
        if (StartsWith(name, c.word)) list.append({upper ? name.toUpper() : name, Described(e.description, e.status)});
    };
    for (const HtmlElement &e : HtmlElements()) add(e);
    if (o.markup == PageMarkup::Classic)
        for (const HtmlElement &e : ObsoleteHtmlElements()) add(e);
    // Needed because the obsolete elements were appended after the current ones.
    SortByText(list);
    return list;
}

QList<CompletionEntry> Attributes(const CaretContext &c, const CompletionOptions &o)
{
    const bool upper = UpperFor(c.word, o.tagCase);
    QList<CompletionEntry> list;
    auto add = [&](std::string_view name, std::string_view description, Status status) {
        const QString n = Str(name);
        // Attributes listed in `present` are not offered again.
        if (!StartsWith(n, c.word) || c.present.contains(QByteArray(name.data(), qsizetype(name.size())))) return;
        // The first entry of a name wins. The element's own attributes are added before the global
        // ones, so their description and status are the ones shown.
        if (std::any_of(list.begin(), list.end(), [&](const auto &e) { return e.text.compare(n, Qt::CaseInsensitive) == 0; }))
            return;
        list.append({upper ? n.toUpper() : n, Described(description, status)});
    };
    const std::string element = c.element.toLower().toStdString();
    for (const HtmlElementAttribute &a : HtmlAttributesOf(element)) add(a.name, a.description, a.status);
    for (const HtmlAttribute &a : HtmlGlobalAttributes()) add(a.name, a.description, a.status);
    SortByText(list);
    return list;
}

// The name of the value set of `attribute` on `element`, or empty.
std::string_view ValueSetOf(const QByteArray &element, const QByteArray &attribute)
{
    const std::string name = attribute.toLower().toStdString();
    // The element's own entry hides a global attribute of the same name, even when its value set
    // is empty.
    for (const HtmlElementAttribute &a : HtmlAttributesOf(element.toLower().toStdString()))
        if (a.name == name) return a.valueSet;
    const HtmlAttribute *global = FindHtmlGlobalAttribute(name);
    return global ? global->valueSet : std::string_view();
}

QList<CompletionEntry> Values(std::span<const std::string_view> values, const QByteArray &word)
{
    // Values are written as the table has them, whatever the letter case of the word typed.
    QList<CompletionEntry> list;
    for (std::string_view v : values)
        if (StartsWith(Str(v), word)) list.append({Str(v), {}});
    return list;
}

QList<CompletionEntry> AttributeValues(const CaretContext &c)
{
    const std::string_view set = ValueSetOf(c.element, c.attribute);
    const HtmlValueSet *values = set.empty() || set == "v" ? nullptr : FindHtmlValueSet(set);   // "v": no value
    // The list is empty when the attribute has no set name, has "v", or names a set that is not
    // found.
    return values ? Values(values->values, c.word) : QList<CompletionEntry>();
}

QList<CompletionEntry> CssProperties(const CaretContext &c)
{
    QList<CompletionEntry> list;
    // The qualifier is needed: inside this function the plain name would find the function itself.
    for (const CssProperty &p : webdata::CssProperties())
        if (StartsWith(Str(p.name), c.word)) list.append({Str(p.name), Described(p.description, p.status)});
    SortByText(list);
    return list;
}

QList<CompletionEntry> CssValues(const CaretContext &c)
{
    const CssProperty *p = FindCssProperty(c.property.toStdString());
    // An unknown property gives an empty list.
    return p ? Values(p->values, c.word) : QList<CompletionEntry>();
}

QList<CompletionEntry> References(const CaretContext &c)
{
    QList<CompletionEntry> list;
    // Letter case distinguishes references: "Alpha" and "alpha" are different characters, so "a"
    // must not offer "Alpha".
    for (const NamedReference &r : NamedReferences())
        if (StartsWith(Str(r.name), c.word, Qt::CaseSensitive)) list.append({Str(r.name), Str(r.text)});
    return list;
}

QList<CompletionEntry> Paths(const CaretContext &c, const CompletionOptions &o)
{
    if (o.documentFolder.isEmpty()) return {};
    QString typed = QString::fromUtf8(c.folder);
    // Done before the test for a leading slash, so "\img" counts as starting from the root too.
    typed.replace('\\', '/');
    if (typed.startsWith('/')) return {};   // from the site's root, which the editor does not know
    // An empty `typed` gives the document folder itself, "../" its parent; an absolute path is
    // taken as it stands.
    const QDir dir(QDir(o.documentFolder).filePath(typed));
    const QChar slash = o.forwardSlashes ? QChar('/') : QDir::separator();
    QList<CompletionEntry> list;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : entries) {
        if (!f.fileName().startsWith(QString::fromUtf8(c.word), Qt::CaseInsensitive)) continue;
        // The slash is part of the inserted text, so typing can go on inside the folder, and
        // `true` marks the entry as one.
        if (f.isDir()) list.append({f.fileName() + slash, QStringLiteral("folder"), true});
        else list.append({f.fileName(), QStringLiteral("file"), false});
    }
    return list;
}

} // namespace

QList<CompletionEntry> CompletionsFor(const CaretContext &c, const CompletionOptions &o)
{
    switch (c.kind) {
    case CaretContext::Text:
    case CaretContext::ElementName: return Elements(c, o);
    case CaretContext::AttributeName: return Attributes(c, o);
    case CaretContext::AttributeValue: return AttributeValues(c);
    case CaretContext::Path: return Paths(c, o);
    case CaretContext::CssProperty: return CssProperties(c);
    case CaretContext::CssValue: return CssValues(c);
    case CaretContext::Reference: return References(c);
    // These kinds have no list and fall through to the empty result.
    case CaretContext::EndTagName:
    case CaretContext::None: break;
    }
    return {};
}
