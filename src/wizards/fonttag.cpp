/*
 * Turns a font record into an opening and a closing tag, and works out the face and size step for
 * a sample. BuildFontTags() writes a font tag, or for HTML5 leaves the work to BuildSpanTags(),
 * which puts the flagged values into a style. Signed sizes count from step 3, and steps are held
 * to 1 to 7.
 */
#include "fonttag.h"
#include "wizards/tagpieces.h"
#include <algorithm>

QString CssFontSize(const QString &size)
{
    static const char *const kSizes[] = {"x-small", "small", "medium", "large", "x-large", "xx-large", "xxx-large"};
    const QString t = size.trimmed();
    bool ok = false;
    int step = QStringView(t).mid(t.startsWith(u'+') || t.startsWith(u'-') ? 1 : 0).toInt(&ok);
    if (!ok || t.isEmpty() || !t.back().isDigit()) return size;   // a CSS size of the user's own
    if (t.startsWith(u'+')) step = 3 + step;
    else if (t.startsWith(u'-')) step = 3 - step;
    // +2 becomes step 5, index 4, x-large; -5 becomes -2, is raised to 1 and gives x-small.
    return QString::fromLatin1(kSizes[std::clamp(step, 1, 7) - 1]);
}

static WizardText BuildSpanTags(const FontTagInfo &info, const TagCaser &cased)
{
    QStringList style;
    if (info.flags & FontTagInfo::EmitFace) style << QStringLiteral("font-family: ") + info.face;
    if (info.flags & FontTagInfo::EmitSize) style << QStringLiteral("font-size: ") + CssFontSize(info.size);
    if (info.flags & FontTagInfo::EmitColor) style << QStringLiteral("color: ") + FormatColorCode(info.color);
    return WizardText{cased("<span") + StyleAttribute(style, cased) + u'>', cased("</span>")};
}

WizardText BuildFontTags(const FontTagInfo &info, int tagCase, PageMarkup markup)
{
    const TagCaser cased{tagCase, markup};
    if (cased.html5()) return BuildSpanTags(info, cased);
    QString tag = cased("<font");
    if (info.flags & FontTagInfo::EmitFace) tag += cased(" face=\"") + info.face + u'"';
    if (info.flags & FontTagInfo::EmitSize) tag += cased(" size=") + info.size;
    if (info.flags & FontTagInfo::EmitColor) tag += cased(" color=") + FormatColorCode(info.color);
    return WizardText{tag + u'>', cased("</font>")};
}

QStringList FontSizeEntries()
{
    // Unsigned sizes come first, so an empty size in the font dialog selects 1.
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
        // With n at most 100, n * 10 + 9 is at most 1009, so a long run of digits cannot overflow.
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
    // 12px counts as 12 here and is lowered to 7, whereas CssFontSize() returns such text
    // unchanged.
    return std::clamp(step, 1, 7);
}
