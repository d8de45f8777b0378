#pragma once
#include <QList>

// The plain tag commands: a fixed tag around the selection, a start tag in its
// place, or the comment texts around it.
enum class TagForm { Pair, StartOnly, Comment };

struct TagCommand {
    int id;
    const char *name;   // empty for Comment
    TagForm form;
};

const QList<TagCommand> &TagCommands();

// The texts of the comment form; never cased.
inline constexpr const char *kCommentStart = "<!-- ";
inline constexpr const char *kCommentEnd = " -->";
