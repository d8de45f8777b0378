#include "linktag.h"
#include "wizards/tagpieces.h"
#include <QRegularExpression>

// A scheme as a URL starts with it: a letter, then letters, digits, + - or .,
// then a colon.
static bool HasScheme(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme.match(text).hasMatch();
}

QString PrefixedDestination(const QString &typed, int accessMethod, PageMarkup markup)
{
    if (accessMethod < 0 || size_t(accessMethod) >= kLinkAccessMethods.size()) return typed;
    // An HTML5 page links to its neighbours as typed; only a host name is made absolute.
    if (markup == PageMarkup::Html5 && accessMethod == kHypertext) {
        if (typed.startsWith(QStringLiteral("www."), Qt::CaseInsensitive)) return QStringLiteral("https://") + typed;
        return typed;
    }
    const QString prefix = QString::fromLatin1(kLinkAccessMethods[accessMethod].prefix);
    return typed.startsWith(prefix, Qt::CaseInsensitive) ? typed : prefix + typed;
}

WizardText BuildLinkTags(const LinkTagInfo &info, int tagCase, PageMarkup markup)
{
    const TagCaser cased{tagCase, markup};
    // HTML5 names an anchor by its id.
    const char *named = cased.html5() ? " id=" : " name=";
    const bool anchor = info.accessMethod == kAnchorDestination;
    const QString attribute = anchor ? cased(named) : cased(" href=");
    QString start = cased("<a") + attribute + u'"' + info.destination + u'"';
    if (cased.html5() && info.newWindow && !anchor) start += cased(" target=") + "\"_blank\"" + cased(" rel=") + "\"noopener\"";
    return {start + u'>', cased("</a>")};
}
