#pragma once
#include "core/pagemarkup.h"
#include "core/textencoding.h"
#include <QString>

class ProfileStore;

// What a wizard needs to know about the program and the active document. The
// view fills one for each command; the wizard keeps nothing of it.
struct WizardContext {
    ProfileStore &profile;          // combo histories, custom colours
    QString documentPath;           // full file name; empty for a document never saved
    int tagCase = 0;                // TagCase: non-zero writes tag and attribute names upper-case
    bool relativePaths = false;     // browsed file names are made relative to the document
    bool forceForwardSlashes = false;
    TextEncoding encoding = TextEncoding::Utf8;
    PageMarkup markup = PageMarkup::Classic;   // what the wizard writes into this page
};

// What a wizard hands to WrapSelection after OK.
struct WizardText {
    QString start;
    QString end;
};
