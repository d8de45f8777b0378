/*
 * Turns a frame record into the text of one tag. BuildFrameTag sets up the TagCaser and chooses
 * between the classic frame and the inline frame; each path then appends its pieces in a fixed
 * order, led by the flag bits.
 */
#include "frametag.h"
#include "wizards/tagpieces.h"

// An inline frame: sizes in pixels as attributes, in percent and the alignment
// as a style, no border unless it is kept; the name titles it for screen readers.
static QString BuildIframeTag(const FrameTagInfo &info, const TagCaser &cased)
{
    using F = FrameTagInfo;
    auto has = [&info](uint32_t bit) { return (info.flags & bit) != 0; };
    QString tag = cased("<iframe src=\"") + info.source + u'"';
    if (!info.name.isEmpty()) tag += cased(" name=\"") + info.name + cased("\" title=\"") + info.name + u'"';
    // An element can carry just one style attribute, so percent sizes, float and border are
    // gathered here and written together at the end.
    QStringList style;
    if (has(F::EmitWidth)) Html5Size("width", info.width, has(F::WidthPercent), cased, tag, style);
    if (has(F::EmitHeight)) Html5Size("height", info.height, has(F::HeightPercent), cased, tag, style);
    // The test keeps an index of 2 or more from reading past the two words; such a record gets no
    // float.
    if (has(F::EmitAlign) && info.alignment < kFrameAlignWords.size())
        style << QStringLiteral("float: ") + QString::fromLatin1(kFrameAlignWords[info.alignment]);
    if (!has(F::KeepBorder)) style << QStringLiteral("border: none");
    return tag + StyleAttribute(style, cased) + cased("></iframe>");
}

QString BuildFrameTag(const FrameTagInfo &info, int tagCase, PageMarkup markup)
{
    using F = FrameTagInfo;
    const TagCaser cased{tagCase, markup};
    if (cased.html5()) return BuildIframeTag(info, cased);
    auto has = [&info](uint32_t bit) { return (info.flags & bit) != 0; };

    QString tag = cased("<frame name=\"") + info.name + cased("\" src=\"") + info.source + u'"';
    if (has(F::EmitWidth)) tag += SizeAttribute(cased(" width="), info.width, has(F::WidthPercent));
    if (has(F::EmitHeight)) tag += SizeAttribute(cased(" height="), info.height, has(F::HeightPercent));
    // The alignment goes to TagWord unchecked here, together with the word table.
    if (has(F::EmitAlign)) tag += cased(" align=") + TagWord(kFrameAlignWords, info.alignment, cased);
    // KeepBorder and AllowResize add text when they are clear. In lower case, flags of 0 end the
    // tag with " frameborder=0 noresize scrolling=no>".
    if (!has(F::KeepBorder)) tag += cased(" frameborder=0");
    if (!has(F::AllowResize)) tag += cased(" noresize");
    tag += cased(" scrolling=") + (has(F::Scroll) ? cased("yes") : cased("no"));
    return tag + u'>';
}
