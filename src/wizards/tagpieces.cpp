#include "tagpieces.h"
#include "editor/tagrule.h"

QString TagCaser::operator()(const char *piece) const { return ApplyTagCase(QString::fromLatin1(piece), tagCase); }

QString TagNumber(int32_t value) { return QString::number(static_cast<uint32_t>(value)); }

QString SizeAttribute(const QString &casedName, int32_t value, bool percent)
{
    return casedName + TagNumber(value) + (percent ? QStringLiteral("%") : QString());
}

QString LoopAttribute(int32_t count, const TagCaser &cased)
{
    return cased(" loop=") + (count == 0 ? cased("infinite") : TagNumber(count));
}
