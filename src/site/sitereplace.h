#pragma once
#include "filesearch.h"

class CHTMLView;

// What Replace in Files did, file by file, ready to show.
struct SiteReplaceReport {
    int replaced = 0;
    QStringList changed;   // files written or documents changed
    QStringList skipped;   // "path: reason"
};

// Puts each hit's replacement in place of its match: in an open document's view
// as one undo step per document, in a closed file through the program's own
// atomic save, which keeps every other byte, the permissions and a link. A file
// or document that changed since it was searched is left alone and listed.
SiteReplaceReport ReplaceInFiles(const QList<SiteSearchHit> &hits, const QList<CHTMLView *> &open);
