#include "pagetemplate.h"
#include "editor/tagrule.h"

namespace {
// The body's colour attributes, by colour entry.
constexpr const char *kColorAttributes[NewDocumentInfo::ColorEntryCount] = {" bgcolor=", " text=", " link=", " vlink="};
} // namespace

PageTemplate BuildPageTemplate(const NewDocumentInfo &info, int tagCase, const QString &banner)
{
    auto cased = [tagCase](const char *piece) { return ApplyTagCase(QString::fromLatin1(piece), tagCase); };

    QString t = cased("<html>\r\n\r\n") + banner;
    if (!info.author.isEmpty() || !info.creationDate.isEmpty()) {
        t += "<!-- Page created";
        if (!info.author.isEmpty()) t += " by " + info.author;
        if (!info.creationDate.isEmpty()) t += " on " + info.creationDate;
        t += " -->\r\n\r\n";
    }
    t += cased("<head><title>") + info.title + cased("</title></head>\r\n\r\n");

    t += cased("<body");
    if (!info.image.isEmpty()) {
        t += cased(" background=\"") + info.image + '"';
        if (info.fixed) t += cased(" bgproperties=fixed");
    }
    for (int i = 0; i < NewDocumentInfo::ColorEntryCount; ++i)
        if (info.colors[i].enabled) t += cased(kColorAttributes[i]) + FormatColorCode(info.colors[i].color);
    t += ">\r\n";

    if (!info.face.isEmpty())
        t += cased("<basefont face=\"") + info.face + cased("\" size=") + QString::number(static_cast<uint32_t>(info.size))
             + ">\r\n";
    if (!info.soundFile.isEmpty()) {
        t += cased("<bgsound src=\"") + info.soundFile + '"';
        if (info.repeat) t += cased(" loop=infinite");
        t += ">\r\n";
    }
    t += "\r\n";
    const qsizetype caret = t.size();
    t += cased("\r\n\r\n</body>\r\n\r\n</html>");
    return {t, caret};
}
