#include "tagcommands.h"
#include "core/commandids.h"

const QList<TagCommand> &TagCommands()
{
    static const QList<TagCommand> table = {
        {ID_STYLE_HEADING1, "h1", TagForm::Pair},
        {ID_STYLE_HEADING2, "h2", TagForm::Pair},
        {ID_STYLE_HEADING3, "h3", TagForm::Pair},
        {ID_STYLE_HEADING4, "h4", TagForm::Pair},
        {ID_STYLE_HEADING5, "h5", TagForm::Pair},
        {ID_STYLE_HEADING6, "h6", TagForm::Pair},
        {ID_STYLE_BOLD, "b", TagForm::Pair},
        {ID_STYLE_ITALIC, "i", TagForm::Pair},
        {ID_STYLE_UNDERLINE, "u", TagForm::Pair},
        {ID_STYLE_BIG, "big", TagForm::Pair},
        {ID_STYLE_SMALL, "small", TagForm::Pair},
        {ID_STYLE_STRIKEOUT, "strike", TagForm::Pair},
        {ID_STYLE_SUBSCRIPT, "sub", TagForm::Pair},
        {ID_STYLE_SUPERSCRIPT, "sup", TagForm::Pair},
        {ID_STYLE_BLOCKQUOTE, "blockquote", TagForm::Pair},
        {ID_STYLE_PREFORMAT, "pre", TagForm::Pair},
        {ID_STYLE_CENTER, "center", TagForm::Pair},
        {ID_STYLE_COMMENT, "", TagForm::Comment},
        {ID_BREAK_PARAGRAPH, "p", TagForm::StartOnly},
        {ID_BREAK_LINE, "br", TagForm::StartOnly},
        {ID_BREAK_RULE, "hr", TagForm::StartOnly},
        {ID_OBJECT_FRAMESET, "frameset", TagForm::Pair},
        {ID_OBJECT_NOFRAMES, "noframes", TagForm::Pair},
        {ID_LIST_DEF_DESCRIPTION, "dd", TagForm::StartOnly},
        {ID_LIST_DEF_TERM, "dt", TagForm::StartOnly},
        {ID_LIST_ITEM, "li", TagForm::StartOnly},
        {ID_TABLE_CAPTION, "caption", TagForm::Pair},
        {ID_TABLE_DATA, "td", TagForm::Pair},
        {ID_TABLE_HEADING, "th", TagForm::Pair},
        {ID_TABLE_ROW, "tr", TagForm::Pair},
    };
    return table;
}
