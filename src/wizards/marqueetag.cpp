#include "marqueetag.h"
#include "wizards/tagpieces.h"

WizardText BuildMarqueeTags(const MarqueeTagInfo &info, int tagCase)
{
    using F = MarqueeTagInfo;
    const TagCaser cased{tagCase};
    auto has = [&info](uint32_t bit) { return (info.flags & bit) != 0; };

    QString tag = cased("<marquee align=") + TagWord(kMarqueeAlignWords, info.alignment, cased);
    tag += cased(" behavior=") + TagWord(kMarqueeBehaviorWords, info.behavior, cased);
    if (info.direction == kMarqueeDirectionRight) tag += cased(" direction=right");
    if (has(F::EmitWidth)) tag += SizeAttribute(cased(" width="), info.width, has(F::WidthPercent));
    if (has(F::EmitHeight)) tag += SizeAttribute(cased(" height="), info.height, has(F::HeightPercent));
    if (has(F::EmitBackground)) tag += cased(" bgcolor=") + FormatColorCode(info.background);
    if (has(F::EmitScrollAmount)) tag += cased(" scrollamount=") + TagNumber(info.scrollAmount);
    if (has(F::EmitScrollDelay)) tag += cased(" scrolldelay=") + TagNumber(info.scrollDelay);
    if (has(F::EmitLoop)) tag += LoopAttribute(info.loopCount, cased);
    return {tag + u'>', cased("</marquee>")};
}
