/*
 * Extends a lexer's space-separated word list with two fixed tables, one of element names and one
 * of attribute names. The tables are apart only for the reader: their entries end up in the same
 * list, after the base names.
 */
#include "html5names.h"

namespace {

// Entries are lower case and hold no spaces, since a space would split one name into two in the
// finished list.
const char *const kElements[] = {
    "article", "aside", "audio", "bdi", "canvas", "data", "datalist", "details", "dialog", "embed", "figcaption",
    "figure", "footer", "header", "hgroup", "main", "mark", "math", "menu", "meter", "nav", "output", "picture",
    "progress", "rb", "rp", "rt", "rtc", "ruby", "search", "section", "slot", "source", "summary", "svg", "template",
    "time", "track", "video", "wbr",
    // Older elements that pages and the wizards still use.
    "bgsound", "blink", "ilayer", "keygen", "layer", "listing", "marquee", "multicol", "nobr", "noembed", "nolayer",
    "plaintext", "spacer", "xmp",
};

// Event handlers are listed one by one, so an unlisted "on" name is not covered; only the two
// entries starting with "^" stand for whole families, as "^data-" does for "data-id".
const char *const kAttributes[] = {
    "allow", "allowfullscreen", "as", "async", "autocapitalize", "autocomplete", "autofocus", "autoplay", "blocking",
    "contenteditable", "controls", "crossorigin", "decoding", "default", "dirname", "download", "draggable",
    "enterkeyhint", "fetchpriority", "form", "formaction", "formenctype", "formmethod", "formnovalidate", "formtarget",
    "hidden", "high", "imagesizes", "imagesrcset", "inert", "inputmode", "integrity", "is", "itemid", "itemprop",
    "itemref", "itemscope", "itemtype", "kind", "list", "loading", "loop", "low", "max", "min", "minlength", "muted",
    "nomodule", "nonce", "novalidate", "open", "optimum", "pattern", "ping", "placeholder", "playsinline", "popover",
    "popovertarget", "popovertargetaction", "poster", "preload", "referrerpolicy", "required", "reversed", "role",
    "sandbox", "shadowrootmode", "sizes", "slot", "spellcheck", "srcdoc", "srclang", "srcset", "step", "translate",
    "wrap",
    // Event handler attributes.
    "onabort", "onafterprint", "onauxclick", "onbeforeinput", "onbeforematch", "onbeforeprint", "onbeforetoggle",
    "onbeforeunload", "oncancel", "oncanplay", "oncanplaythrough", "onclose", "oncontextlost", "oncontextmenu",
    "oncontextrestored", "oncopy", "oncuechange", "oncut", "ondrag", "ondragend", "ondragenter", "ondragleave",
    "ondragover", "ondragstart", "ondrop", "ondurationchange", "onemptied", "onended", "onerror", "onformdata",
    "onhashchange", "oninput", "oninvalid", "onlanguagechange", "onloadeddata", "onloadedmetadata", "onloadstart",
    "onmessage", "onmessageerror", "onmouseenter", "onmouseleave", "onoffline", "ononline", "onpagehide",
    "onpageshow", "onpaste", "onpause", "onplay", "onplaying", "onpopstate", "onprogress", "onratechange",
    "onrejectionhandled", "onresize", "onscroll", "onscrollend", "onsecuritypolicyviolation", "onseeked",
    "onseeking", "onslotchange", "onstalled", "onstorage", "onsuspend", "ontimeupdate", "ontoggle",
    "onunhandledrejection", "onvolumechange", "onwaiting", "onwheel",
    // Older attributes that the wizards write.
    "balance", "behavior", "bgproperties", "bordercolor", "bordercolordark", "bordercolorlight", "direction",
    "dynsrc", "framespacing", "lowsrc", "scrollamount", "scrolldelay", "scrolling", "volume",
    // Prefixes: any name beginning with them.
    "^aria-", "^data-",
};

} // namespace

// The result is a new array that owns its bytes. A caller that passes on its constData() must keep
// the array for as long as the pointer is used, which is why the lexer holds it in a static.
QByteArray WithHtml5Names(QByteArrayView baseList)
{
    QByteArray list = baseList.toByteArray();
    // Each name brings its own leading space, so the base list needs none at its end: "a b" grows
    // to "a b article aside" and so on. Names are not checked for duplicates; "slot" is in both
    // tables and is added twice.
    for (const char *name : kElements) list.append(' ').append(name);
    for (const char *name : kAttributes) list.append(' ').append(name);
    return list;
}
