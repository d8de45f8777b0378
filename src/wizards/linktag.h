#pragma once
#include "core/pagemarkup.h"
#include "core/wizardcontext.h"
#include <QString>
#include <array>
#include <cstdint>

// The Link wizard's record. Only the access method is shown again next time.
struct LinkTagInfo {
    QString destination;      // after OK: the address with its method's prefix
    uint8_t accessMethod = 0;   // index into kLinkAccessMethods
    bool newWindow = false;     // HTML5 only: the link opens in a new window

    bool operator==(const LinkTagInfo &) const = default;
};

// The access methods in list order: the list text and the prefix it puts in
// front of the destination.
struct LinkAccessMethod {
    const char *name;
    const char *prefix;
};
inline constexpr std::array<LinkAccessMethod, 10> kLinkAccessMethods = {{
    {"Hypertext (WWW)", "http://"},
    {"File Transfer Protocol (FTP)", "ftp://"},
    {"Local file", "file://"},
    {"Gopher", "gopher://"},
    {"Telnet", "telnet:"},
    {"USENET News", "news:"},
    {"E-mail", "mailto:"},
    {"Local jump (anchor)", "#"},
    {"Anchor destination", ""},   // names the anchor instead of linking to it
    {"(none)", ""},
}};
inline constexpr uint8_t kHypertext = 0;
inline constexpr uint8_t kAnchorDestination = 8;

// `typed` with the prefix of `accessMethod` in front, unless it already begins
// with that prefix in any case: a pasted "http://host" stays one link. Nothing
// is trimmed or escaped; an index outside the table adds no prefix.
// Hypertext in an HTML5 page gives "https://" to a destination that starts
// with "www." and leaves any other as typed (a relative address, a fragment,
// one with its scheme).
QString PrefixedDestination(const QString &typed, int accessMethod, PageMarkup markup = PageMarkup::Classic);

// The anchor's start tag, with name= for an anchor destination and href=
// otherwise (id= in an HTML5 page), and its end tag; the destination is
// written as it is. A link to a new window gets target="_blank" and
// rel="noopener", so the page it opens cannot reach back into this one.
WizardText BuildLinkTags(const LinkTagInfo &info, int tagCase, PageMarkup markup = PageMarkup::Classic);
