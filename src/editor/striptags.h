#pragma once
#include <QByteArray>

// What Strip Tags made of a selection. On an incomplete tag `text` is empty
// and the selection must stay as it was.
struct StripTagsResult {
    bool incompleteTag = false;
    QByteArray text;
};

// Drops everything from "<" to its matching ">", both included; tags nest, and
// quotes and comments are not special. A ">" with no tag open, or a "<" never
// closed, makes the whole selection an incomplete tag.
StripTagsResult StripTags(const QByteArray &text);
