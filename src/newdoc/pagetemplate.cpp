/*
 * Turns the wizard's record into the text of a new page and the offset where the caret goes.
 * BuildPageTemplate wraps the tag case setting in a small function, then either hands it to the
 * HTML5 builder or writes the classic page itself. Both builders append to one string from top to
 * bottom and read its length just before the closing tags, so that length is the caret offset.
 * Nothing is kept between calls.
 */
#include "pagetemplate.h"
#include "editor/tagrule.h"
#include <QStringList>
#include <algorithm>

namespace {
// The body's colour attributes, by colour entry.
constexpr const char *kColorAttributes[NewDocumentInfo::ColorEntryCount] = {" bgcolor=", " text=", " link=", " vlink="};
// The "Page created" comment and its empty line, when there is something to say.
QString CreatedComment(const NewDocumentInfo &info)
{
    // With only a date the result is "<!-- Page created on ... -->"; with neither value the empty
    // line goes too, so the head follows the banner directly.
    if (info.author.isEmpty() && info.creationDate.isEmpty()) return QString();
    QString t = "<!-- Page created";
    if (!info.author.isEmpty()) t += " by " + info.author;
    if (!info.creationDate.isEmpty()) t += " on " + info.creationDate;
    return t + " -->\r\n\r\n";
}

// The base font sizes 1 to 7 as CSS keywords.
constexpr const char *kCssFontSizes[] = {"x-small", "small", "medium", "large", "x-large", "xx-large", "xxx-large"};

// The body's and the links' colours, background and base font as rules; none
// without a choice.
QString PageStyle(const NewDocumentInfo &info)
{
    using I = NewDocumentInfo;
    auto color = [&info](int entry) { return FormatColorCode(info.colors[entry].color); };
    QStringList body;
    if (info.colors[I::Text].enabled) body << "color: " + color(I::Text);
    if (info.colors[I::Background].enabled) body << "background-color: " + color(I::Background);
    if (!info.image.isEmpty()) {
        body << "background-image: url('" + info.image + "')";
        // Nested under the image because the attachment says nothing without one.
        if (info.fixed) body << QStringLiteral("background-attachment: fixed");
    }
    if (!info.face.isEmpty()) {
        body << "font-family: " + info.face;
        // Size 3 picks index 2, "medium". The clamp keeps the index inside the seven keywords: 0
        // gives "x-small" and 9 gives "xxx-large".
        body << QStringLiteral("font-size: ") + kCssFontSizes[std::clamp(info.size, 1, 7) - 1];
    }
    QString rules;
    // The declarations are collected first, so join puts "; " only between them and an empty list
    // leaves out the whole body rule.
    if (!body.isEmpty()) rules += "body { " + body.join("; ") + " }\r\n";
    if (info.colors[I::Link].enabled) rules += "a:link { color: " + color(I::Link) + " }\r\n";
    if (info.colors[I::VisitedLink].enabled) rules += "a:visited { color: " + color(I::VisitedLink) + " }\r\n";
    return rules;
}

// A template because the caller passes a lambda, whose type has no name.
template <class Cased>
PageTemplate BuildHtml5PageTemplate(const NewDocumentInfo &info, const Cased &cased, const QString &banner)
{
    // The doctype is no tag: browsers read it in any case, and it stays as HTML5 writes it.
    QString t = "<!DOCTYPE html>\r\n" + cased("<html lang=\"") + info.language + "\">\r\n\r\n" + banner
                + CreatedComment(info);
    // Attribute values such as utf-8 are appended outside cased, so the tag case setting changes
    // only the markup around them.
    t += cased("<head>\r\n") + cased("<meta charset=\"") + "utf-8\">\r\n";
    t += cased("<meta name=\"") + "viewport" + cased("\" content=\"") + "width=device-width, initial-scale=1\">\r\n";
    t += cased("<title>") + info.title + cased("</title>\r\n");
    if (!info.author.isEmpty()) t += cased("<meta name=\"") + "author" + cased("\" content=\"") + info.author + "\">\r\n";
    if (const QString style = PageStyle(info); !style.isEmpty())
        t += cased("<style>\r\n") + style + cased("</style>\r\n");
    t += cased("</head>\r\n\r\n") + cased("<body>\r\n");
    if (!info.soundFile.isEmpty()) {
        t += cased("<audio src=\"") + info.soundFile + '"' + cased(" autoplay");
        if (info.repeat) t += cased(" loop");
        t += cased("></audio>\r\n");
    }
    t += "\r\n";
    // Must be read before the closing tags are added. The text so far ends with one empty line,
    // and the tail's first two line ends make the caret's line and the one below it.
    const qsizetype caret = t.size();
    t += cased("\r\n\r\n</body>\r\n\r\n</html>\r\n");
    return {t, caret};
}

} // namespace

PageTemplate BuildPageTemplate(const NewDocumentInfo &info, int tagCase, const QString &banner, PageMarkup markup)
{
    // Only the fixed Latin-1 pieces go through this.
    auto cased = [tagCase](const char *piece) { return ApplyTagCase(QString::fromLatin1(piece), tagCase); };
    if (markup == PageMarkup::Html5) return BuildHtml5PageTemplate(info, cased, banner);

    QString t = cased("<html>\r\n\r\n") + banner;
    if (!info.author.isEmpty() || !info.creationDate.isEmpty()) {
        t += "<!-- Page created";
        if (!info.author.isEmpty()) t += " by " + info.author;
        if (!info.creationDate.isEmpty()) t += " on " + info.creationDate;
        t += " -->\r\n\r\n";
    }
    t += cased("<head><title>") + info.title + cased("</title></head>\r\n\r\n");

    // The tag stays open here so that the background and colour attributes can be added; the ">"
    // comes after the loop.
    t += cased("<body");
    if (!info.image.isEmpty()) {
        t += cased(" background=\"") + info.image + '"';
        if (info.fixed) t += cased(" bgproperties=fixed");
    }
    // The index picks both the attribute name and the colour, so kColorAttributes must keep the
    // order of ColorEntry: entry 2 writes " link=" with the link colour.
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
