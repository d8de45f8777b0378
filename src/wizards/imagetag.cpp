#include "imagetag.h"
#include "editor/tagrule.h"

QString BuildImageTag(const ImageTagInfo &info, int tagCase)
{
    auto cased = [tagCase](const char *piece) { return ApplyTagCase(QString::fromLatin1(piece), tagCase); };
    auto has = [&info](uint32_t bit) { return (info.flags & bit) != 0; };

    QString tag = cased("<img src=\"") + info.fileName + u'"';
    if (!info.alternateText.isEmpty()) tag += cased(" alt=\"") + info.alternateText + u'"';
    if (has(ImageTagInfo::ServerMap)) tag += cased(" ismap");
    if (has(ImageTagInfo::ClientMap) && !info.mapName.isEmpty()) tag += cased(" usemap=\"") + info.mapName + u'"';
    if (has(ImageTagInfo::EmitAlign)) {
        tag += cased(" align=");
        if (info.alignment < kImageAlignWords.size()) tag += cased(kImageAlignWords[info.alignment]);
    }
    if (has(ImageTagInfo::EmitWidth)) {
        tag += cased(" width=") + QString::number(static_cast<uint32_t>(info.width));
        if (has(ImageTagInfo::WidthPercent)) tag += u'%';
    }
    if (has(ImageTagInfo::EmitHeight)) {
        tag += cased(" height=") + QString::number(static_cast<uint32_t>(info.height));
        if (has(ImageTagInfo::HeightPercent)) tag += u'%';
    }
    if (!has(ImageTagInfo::KeepBorder)) tag += cased(" border=0");
    return tag + u'>';
}
