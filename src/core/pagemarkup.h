#pragma once
#include <QByteArrayView>

// The markup the program writes into a page: the classic tags and attributes,
// or conforming HTML5 (every value quoted, no obsolete element).
enum class PageMarkup { Classic, Html5 };

// How much of the document's start the doctype rule reads.
inline constexpr qsizetype kDoctypeWindow = 4096;

// The markup of the page that starts with `start` (only its first
// kDoctypeWindow bytes count). After a UTF-8 byte order mark, blanks and
// comments, `<!DOCTYPE html>` in any case (blanks allowed before the `>`) or
// `<!DOCTYPE html SYSTEM "about:legacy-compat">` make it HTML5; any other
// doctype makes it classic; a page without a doctype in the window is HTML5
// only when `html5WithoutDoctype` is set.
PageMarkup PageMarkupOf(QByteArrayView start, bool html5WithoutDoctype);
