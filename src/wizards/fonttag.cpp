#include "fonttag.h"
#include "wizards/tagpieces.h"
#include <algorithm>

WizardText BuildFontTags(const FontTagInfo &info, int tagCase)
{
    const TagCaser cased{tagCase};
    QString tag = cased("<font");
    if (info.flags & FontTagInfo::EmitFace) tag += cased(" face=\"") + info.face + u'"';
    if (info.flags & FontTagInfo::EmitSize) tag += cased(" size=") + info.size;
    if (info.flags & FontTagInfo::EmitColor) tag += cased(" color=") + FormatColorCode(info.color);
    return WizardText{tag + u'>', cased("</font>")};
}

QStringList FontSizeEntries()
{
    QStringList entries;
    for (const char *sign : {"", "+", "-"})
        for (int i = 1; i <= 7; ++i) entries << QString::fromLatin1(sign) + QString::number(i);
    return entries;
}

QString SampleFace(bool faceTicked, const QString &faceText)
{
    if (!faceTicked || faceText.isEmpty()) return QStringLiteral("Times New Roman");
    return faceText.left(31);
}

// The number the leading decimal digits of `text` make, 0 without any; kept
// small, since anything above 7 gives the same step.
static int LeadingNumber(QStringView text)
{
    int n = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') break;
        n = std::min(n * 10 + (c.unicode() - u'0'), 100);
    }
    return n;
}

int SampleSizeStep(bool sizeTicked, const QString &sizeText)
{
    const QString text = sizeText.trimmed();
    if (!sizeTicked || sizeText.isEmpty()) return 3;
    int step = 0;
    if (text.startsWith(u'+'))
        step = 3 + LeadingNumber(QStringView(text).mid(1));
    else if (text.startsWith(u'-'))
        step = 3 - LeadingNumber(QStringView(text).mid(1));
    else
        step = LeadingNumber(text);
    return std::clamp(step, 1, 7);
}
