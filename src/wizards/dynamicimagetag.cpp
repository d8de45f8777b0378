/*
 * Builds the text of one img tag by appending its pieces in a fixed order, with the optional video
 * pieces chosen by flag bits.
 */
#include "dynamicimagetag.h"
#include "wizards/tagpieces.h"

QString BuildDynamicImageTag(const DynamicImageTagInfo &info, int tagCase, PageMarkup markup)
{
    using F = DynamicImageTagInfo;
    const TagCaser cased{tagCase, markup};
    auto has = [&info](uint32_t bit) { return (info.videoFlags & bit) != 0; };

    QString tag = cased("<img dynsrc=\"") + info.dynamicFile + u'"';
    if (!info.image.fileName.isEmpty()) tag += cased(" src=\"") + info.image.fileName + u'"';
    tag += ImageSharedAttributes(info.image, tagCase, markup);
    QString start;
    // The comma is added only when both bits are set: videoFlags 0x3 gives fileopen,mouseover,
    // while 0x1 gives fileopen alone.
    if (has(F::StartOnOpen)) start += cased("fileopen") + (has(F::StartOnMouse) ? QStringLiteral(",") : QString());
    if (has(F::StartOnMouse)) start += cased("mouseover");
    if (!start.isEmpty()) tag += cased(" start=") + cased.Value(start);
    if (has(F::ShowControls)) tag += cased(" controls");
    if (has(F::EmitLoop)) tag += LoopAttribute(info.loopCount, cased);
    return tag + ImageBorderAttribute(info.image, tagCase, markup) + u'>';
}
