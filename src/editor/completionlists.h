#pragma once
#include "core/pagemarkup.h"
#include "editor/caretcontext.h"
#include <QList>
#include <QString>

// One entry of a completion list: what it writes and the line shown beside it.
struct CompletionEntry {
    QString text;
    QString description;
    bool folder = false;   // a path entry that is a folder: choosing it lists its content
    bool operator==(const CompletionEntry &) const = default;
};

struct CompletionOptions {
    PageMarkup markup = PageMarkup::Html5;
    int tagCase = 0;          // the Tag Case option: names when nothing is typed yet
    QString documentFolder;   // empty for an untitled document: no paths
    bool forwardSlashes = false;
};

// The entries that fit what the caret is in and start with the word typed so
// far (letter case aside, except for character references, whose names are
// case-sensitive), in list order. Element and attribute names come in the case
// of the word typed, or in the Tag Case option's with nothing typed; in text
// (for Ctrl+Space) the element names. A classic page also gets the elements
// HTML lists as obsolete. Paths are the document folder's files and folders,
// hidden ones left out, folders first.
QList<CompletionEntry> CompletionsFor(const CaretContext &c, const CompletionOptions &o);
