/*
 * Supplies the small text pieces from which the tag builders assemble attributes and styles. Names
 * and fixed words pass through TagCaser's call operator, while Value only adds quotes and leaves
 * the case alone.
 */
#include "tagpieces.h"
#include "editor/tagrule.h"
#include <QStringList>

QString TagCaser::operator()(const char *piece) const { return ApplyTagCase(QString::fromLatin1(piece), tagCase); }

QString TagCaser::Value(const QString &value) const { return html5() ? u'"' + value + u'"' : value; }

QString StyleAttribute(const QStringList &declarations, const TagCaser &cased)
{
    if (declarations.isEmpty()) return QString();
    return cased(" style=") + u'"' + declarations.join(QStringLiteral("; ")) + u'"';
}

QString CssLength(int32_t value, bool percent)
{
    // The number stays signed here, unlike in TagNumber: -1 gives "-1px".
    return QString::number(value) + (percent ? QStringLiteral("%") : QStringLiteral("px"));
}

void Html5Size(const char *name, int32_t value, bool percent, const TagCaser &cased, QString &tag, QStringList &style)
{
    const QString n = QString::fromLatin1(name);
    // The HTML5 size attributes take plain pixel numbers, so a percentage has to go into the
    // style.
    if (percent) style << n + QStringLiteral(": ") + CssLength(value, true);
    else tag += u' ' + ApplyTagCase(n, cased.tagCase) + u'=' + cased.Value(TagNumber(value));
}

QString TagNumber(int32_t value) { return QString::number(static_cast<uint32_t>(value)); }

QString SizeAttribute(const QString &casedName, int32_t value, bool percent)
{
    return casedName + TagNumber(value) + (percent ? QStringLiteral("%") : QString());
}

QString LoopAttribute(int32_t count, const TagCaser &cased)
{
    // Only 0 means endless; a count of -1 goes through TagNumber and comes out as 4294967295.
    return cased(" loop=") + cased.Value(count == 0 ? cased("infinite") : TagNumber(count));
}
