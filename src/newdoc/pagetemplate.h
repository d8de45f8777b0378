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
// they are.
PageTemplate BuildPageTemplate(const NewDocumentInfo &info, int tagCase, const QString &banner);
