#pragma once
#include <QByteArrayView>
#include <optional>

// A tag's bytes in a document: from its "<" to just after its ">".
struct TagSpan {
    qsizetype start = 0;
    qsizetype end = 0;
    bool operator==(const TagSpan &) const = default;
};

// The tag the caret is on and the tag that closes or opens it.
struct TagMatch {
    TagSpan tag;
    TagSpan match;
};

// How far back from the caret the start of the tag it is on is looked for.
inline constexpr qsizetype kMaxTagLength = 64 << 10;

// How far from the caret the matching tag is looked for by default.
inline constexpr qsizetype kTagMatchReach = 8 << 20;

// The caret is on a tag when it is inside it or just before or after it; a
// start tag is matched by its end tag and the other way round, counting nested
// tags of the same name (letter case aside). Empty elements, "/>" tags,
// comments and tags without a partner give nothing.
std::optional<TagMatch> FindTagMatch(QByteArrayView text, qsizetype caret, qsizetype reach = kTagMatchReach);
// Whether the caret is on a tag that may have a partner: a quick look at the
// bytes around it, before the whole document is searched.
bool IsOnPairedTag(QByteArrayView text, qsizetype caret);
