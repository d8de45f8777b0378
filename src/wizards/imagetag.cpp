#include "imagetag.h"
#include "wizards/tagpieces.h"

QString ImageSharedAttributes(const ImageTagInfo &info, int tagCase)
{
    const TagCaser cased{tagCase};
    auto has = [&info](uint32_t bit) { return (info.flags & bit) != 0; };

    QString text;
    if (!info.alternateText.isEmpty()) text += cased(" alt=\"") + info.alternateText + u'"';
    if (has(ImageTagInfo::ServerMap)) text += cased(" ismap");
    if (has(ImageTagInfo::ClientMap) && !info.mapName.isEmpty()) text += cased(" usemap=\"") + info.mapName + u'"';
    if (has(ImageTagInfo::EmitAlign)) text += cased(" align=") + TagWord(kImageAlignWords, info.alignment, cased);
    if (has(ImageTagInfo::EmitWidth)) text += SizeAttribute(cased(" width="), info.width, has(ImageTagInfo::WidthPercent));
    if (has(ImageTagInfo::EmitHeight))
        text += SizeAttribute(cased(" height="), info.height, has(ImageTagInfo::HeightPercent));
    return text;
}

QString ImageBorderAttribute(const ImageTagInfo &info, int tagCase)
{
    return info.flags & ImageTagInfo::KeepBorder ? QString() : TagCaser{tagCase}(" border=0");
}

QString BuildImageTag(const ImageTagInfo &info, int tagCase)
{
    return TagCaser{tagCase}("<img src=\"") + info.fileName + u'"' + ImageSharedAttributes(info, tagCase)
           + ImageBorderAttribute(info, tagCase) + u'>';
}
