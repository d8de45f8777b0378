#include "linktag.h"
#include "wizards/tagpieces.h"

QString PrefixedDestination(const QString &typed, int accessMethod)
{
    if (accessMethod < 0 || size_t(accessMethod) >= kLinkAccessMethods.size()) return typed;
    const QString prefix = QString::fromLatin1(kLinkAccessMethods[accessMethod].prefix);
    return typed.startsWith(prefix, Qt::CaseInsensitive) ? typed : prefix + typed;
}

WizardText BuildLinkTags(const LinkTagInfo &info, int tagCase)
{
    const TagCaser cased{tagCase};
    const QString attribute = info.accessMethod == kAnchorDestination ? cased(" name=") : cased(" href=");
    return {cased("<a") + attribute + u'"' + info.destination + u'"' + u'>', cased("</a>")};
}
