#include "dynamicimagetag.h"
#include "wizards/tagpieces.h"

QString BuildDynamicImageTag(const DynamicImageTagInfo &info, int tagCase)
{
    using F = DynamicImageTagInfo;
    const TagCaser cased{tagCase};
    auto has = [&info](uint32_t bit) { return (info.videoFlags & bit) != 0; };

    QString tag = cased("<img dynsrc=\"") + info.dynamicFile + u'"';
    if (!info.image.fileName.isEmpty()) tag += cased(" src=\"") + info.image.fileName + u'"';
    tag += ImageSharedAttributes(info.image, tagCase);
    if (has(F::StartOnOpen) || has(F::StartOnMouse)) tag += cased(" start=");
    if (has(F::StartOnOpen)) tag += cased("fileopen") + (has(F::StartOnMouse) ? QStringLiteral(",") : QString());
    if (has(F::StartOnMouse)) tag += cased("mouseover");
    if (has(F::ShowControls)) tag += cased(" controls");
    if (has(F::EmitLoop)) tag += LoopAttribute(info.loopCount, cased);
    return tag + ImageBorderAttribute(info.image, tagCase) + u'>';
}
