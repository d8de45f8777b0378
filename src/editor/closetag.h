#pragma once
#include "core/pagemarkup.h"
#include "editor/caretcontext.h"
#include <QByteArray>
#include <QByteArrayView>

// How far back from the caret "</" looks for the element it ends.
inline constexpr qsizetype kOpenElementReach = 256 << 10;

// Whether a classic page may leave out the end tag of `element` (HTML 4's
// optional end tags: li, p, td, ...); any case.
bool MayOmitEndTag(QByteArrayView element);

// The end tag to put after the caret when the ">" just before it ends a start
// tag: "</" and its name as the start tag wrote it, and ">"; empty when the ">"
// is in a comment, script, style text or a value, ends a "<!" or "<?", an
// empty element, a "/>" tag or (in a classic page) an element whose end tag
// may be left out, or when that end tag already follows (blanks and line
// breaks aside).
QByteArray EndTagFor(const CaretText &t, PageMarkup markup);

// The element open at the end of `before` that an end tag there would end, as
// its start tag wrote its name; empty when none is open within `before`.
// Comments, "<!" and "<?" tags, empty elements, "/>" tags and the text of
// script, style, textarea and title elements are passed over.
QByteArray InnermostOpenElement(QByteArrayView before);
