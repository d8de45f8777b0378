/*
 * Turns a marquee record into the two texts that wrap a selection, adding attributes to the start
 * tag in a fixed order. The record's flags choose the optional attributes, and one TagCaser
 * applies the case and the quoting to all of them.
 */
#include "marqueetag.h"
#include "wizards/tagpieces.h"

WizardText BuildMarqueeTags(const MarqueeTagInfo &info, int tagCase, PageMarkup markup)
{
    using F = MarqueeTagInfo;
    const TagCaser cased{tagCase, markup};
    auto has = [&info](uint32_t bit) { return (info.flags & bit) != 0; };
    auto attribute = [&cased](const char *name, const QString &value) { return cased(name) + cased.Value(value); };

    QString tag = cased("<marquee") + attribute(" align=", TagWord(kMarqueeAlignWords, info.alignment, cased));
    tag += attribute(" behavior=", TagWord(kMarqueeBehaviorWords, info.behavior, cased));
    if (info.direction == kMarqueeDirectionRight) tag += attribute(" direction=", cased("right"));
    // SizeAttribute gets an empty name because attribute() writes it; the percent sign then falls
    // inside the HTML5 quotes, so 50 with WidthPercent gives "50%".
    if (has(F::EmitWidth)) tag += attribute(" width=", SizeAttribute({}, info.width, has(F::WidthPercent)));
    if (has(F::EmitHeight)) tag += attribute(" height=", SizeAttribute({}, info.height, has(F::HeightPercent)));
    if (has(F::EmitBackground)) tag += attribute(" bgcolor=", FormatColorCode(info.background));
    if (has(F::EmitScrollAmount)) tag += attribute(" scrollamount=", TagNumber(info.scrollAmount));
    if (has(F::EmitScrollDelay)) tag += attribute(" scrolldelay=", TagNumber(info.scrollDelay));
    if (has(F::EmitLoop)) tag += LoopAttribute(info.loopCount, cased);
    return {tag + u'>', cased("</marquee>")};
}
