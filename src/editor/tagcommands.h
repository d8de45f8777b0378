#pragma once
#include "core/pagemarkup.h"
#include <QList>
#include <QString>
#include <optional>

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

// The HTML5 form of a command whose element is obsolete there: the element
// that replaces it and the style it gets (none: nullptr). No element: the
// command has no conforming form and is not offered in an HTML5 page.
struct Html5TagForm {
    int id;
    const char *name;
    const char *style;
};
const QList<Html5TagForm> &Html5TagForms();

struct TagCommandText {
    QString start;
    QString end;
};
// The texts a command puts around the selection in a page of `markup`, names
// in `tagCase`; nothing when the command has no form there.
std::optional<TagCommandText> TagCommandTexts(const TagCommand &command, int tagCase, PageMarkup markup);
