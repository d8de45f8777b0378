/*
 * Builds image tag text from a record, in classic or HTML5 form. BuildImageTag chooses: HTML5 has
 * a builder of its own, while the classic tag is the source followed by ImageSharedAttributes and
 * ImageBorderAttribute. Those two can also be called alone and take the markup themselves, so
 * their values come out quoted when the page needs it.
 */
#include "imagetag.h"
#include "wizards/tagpieces.h"

QString ImageSharedAttributes(const ImageTagInfo &info, int tagCase, PageMarkup markup)
{
    const TagCaser cased{tagCase, markup};
    auto has = [&info](uint32_t bit) { return (info.flags & bit) != 0; };

    QString text;
    // An empty text leaves alt out here, whereas the HTML5 builder writes alt="" for it.
    if (!info.alternateText.isEmpty()) text += cased(" alt=\"") + info.alternateText + u'"';
    if (has(ImageTagInfo::ServerMap)) text += cased(" ismap");
    if (has(ImageTagInfo::ClientMap) && !info.mapName.isEmpty()) text += cased(" usemap=\"") + info.mapName + u'"';
    if (has(ImageTagInfo::EmitAlign)) text += cased(" align=") + cased.Value(TagWord(kImageAlignWords, info.alignment, cased));
    // SizeAttribute gets an empty name and the real one is added outside, so that Value works on
    // the size alone and not on the name with it.
    if (has(ImageTagInfo::EmitWidth))
        text += cased(" width=") + cased.Value(SizeAttribute({}, info.width, has(ImageTagInfo::WidthPercent)));
    if (has(ImageTagInfo::EmitHeight))
        text += cased(" height=") + cased.Value(SizeAttribute({}, info.height, has(ImageTagInfo::HeightPercent)));
    return text;
}

QString ImageBorderAttribute(const ImageTagInfo &info, int tagCase, PageMarkup markup)
{
    const TagCaser cased{tagCase, markup};
    // The empty string for a kept border lets a caller append the result without a test.
    return info.flags & ImageTagInfo::KeepBorder ? QString() : cased(" border=") + cased.Value(QStringLiteral("0"));
}

// Alt always, sizes in pixels as attributes and in percent as a style, the
// alignment as a style, no border: a linked image has none in HTML5.
static QString BuildHtml5ImageTag(const ImageTagInfo &info, const TagCaser &cased)
{
    auto has = [&info](uint32_t bit) { return (info.flags & bit) != 0; };
    QString tag = cased("<img src=\"") + info.fileName + cased("\" alt=\"") + info.alternateText + u'"';
    if (has(ImageTagInfo::ClientMap) && !info.mapName.isEmpty()) tag += cased(" usemap=\"") + info.mapName + u'"';
    if (has(ImageTagInfo::ServerMap)) tag += cased(" ismap");
    QStringList style;
    if (has(ImageTagInfo::EmitWidth)) Html5Size("width", info.width, has(ImageTagInfo::WidthPercent), cased, tag, style);
    if (has(ImageTagInfo::EmitHeight)) Html5Size("height", info.height, has(ImageTagInfo::HeightPercent), cased, tag, style);
    // The index is checked against kImageAlignWords but used on kImageAlignStyles, so both arrays
    // must keep the same length. Index 1 gives "float: left"; 5 or more adds nothing.
    if (has(ImageTagInfo::EmitAlign) && info.alignment < kImageAlignWords.size())
        style << QString::fromLatin1(kImageAlignStyles[info.alignment]);
    return tag + StyleAttribute(style, cased) + u'>';
}

QString BuildImageTag(const ImageTagInfo &info, int tagCase, PageMarkup markup)
{
    const TagCaser cased{tagCase, markup};
    if (cased.html5()) return BuildHtml5ImageTag(info, cased);
    // The markup is not passed on because HTML5 has already returned, and the default is Classic.
    // In lower case, a.gif without alternate text or flags gives <img src="a.gif" border=0>.
    return cased("<img src=\"") + info.fileName + u'"' + ImageSharedAttributes(info, tagCase)
           + ImageBorderAttribute(info, tagCase) + u'>';
}
