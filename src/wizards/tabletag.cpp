#include "tabletag.h"
#include "wizards/tagpieces.h"

WizardText BuildTableTags(const TableTagInfo &info, int tagCase)
{
    using F = TableTagInfo;
    const TagCaser cased{tagCase};
    auto has = [&info](uint32_t bit) { return (info.flags & bit) != 0; };

    QString tag = cased("<table");
    if (has(F::EmitWidth)) tag += SizeAttribute(cased(" width="), info.width, has(F::WidthPercent));
    if (has(F::EmitHeight)) tag += SizeAttribute(cased(" height="), info.height, has(F::HeightPercent));
    if (has(F::EmitBorder)) tag += cased(" border=") + TagNumber(info.border);
    if (has(F::EmitBackground) && !info.backgroundImage.isEmpty())
        tag += cased(" background=\"") + info.backgroundImage + u'"';
    if (has(F::EmitAlign)) tag += cased(" align=") + TagWord(kTableAlignWords, info.alignment, cased);
    if (has(F::EmitVAlign)) tag += cased(" valign=") + TagWord(kTableVAlignWords, info.verticalAlignment, cased);
    const struct {
        uint32_t bit;
        const char *attribute;
        COLORREF color;
    } colors[] = {
        {F::EmitBgColor, " bgcolor=", info.backgroundColor},
        {F::EmitBorderColor, " bordercolor=", info.borderColor},
        {F::EmitRaisedColor, " bordercolorlight=", info.raisedBorderColor},
        {F::EmitDepressedColor, " bordercolordark=", info.depressedBorderColor},
    };
    for (const auto &c : colors)
        if (has(c.bit)) tag += cased(c.attribute) + FormatColorCode(c.color);
    return WizardText{tag + u'>', cased("</table>")};
}
