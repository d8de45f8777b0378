#include "frametag.h"
#include "wizards/tagpieces.h"

QString BuildFrameTag(const FrameTagInfo &info, int tagCase)
{
    using F = FrameTagInfo;
    const TagCaser cased{tagCase};
    auto has = [&info](uint32_t bit) { return (info.flags & bit) != 0; };

    QString tag = cased("<frame name=\"") + info.name + cased("\" src=\"") + info.source + u'"';
    if (has(F::EmitWidth)) tag += SizeAttribute(cased(" width="), info.width, has(F::WidthPercent));
    if (has(F::EmitHeight)) tag += SizeAttribute(cased(" height="), info.height, has(F::HeightPercent));
    if (has(F::EmitAlign)) tag += cased(" align=") + TagWord(kFrameAlignWords, info.alignment, cased);
    if (!has(F::KeepBorder)) tag += cased(" frameborder=0");
    if (!has(F::AllowResize)) tag += cased(" noresize");
    tag += cased(" scrolling=") + (has(F::Scroll) ? cased("yes") : cased("no"));
    return tag + u'>';
}
