#pragma once
#include "newdoc/newdocumentinfo.h"
#include <QString>

// The page skeleton the New Document Wizard writes, with "\r\n" line ends.
struct PageTemplate {
    QString text;
    qsizetype caretOffset = 0;   // in characters of `text`: the middle one of the three empty lines above </body>
};

// Builds the skeleton from `info`. Tag and attribute pieces follow `tagCase`;
// `banner` (the program's comment lines) and the user's values are written as
// they are. An HTML5 page has the doctype, lang, a charset and a viewport,
// the colours, background and base font as a style sheet and the sound as an
// audio element; it ends with a line end.
PageTemplate BuildPageTemplate(const NewDocumentInfo &info, int tagCase, const QString &banner,
                               PageMarkup markup = PageMarkup::Classic);
