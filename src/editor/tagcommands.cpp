/*
 * Turns a row of the command table into the texts that go before and after a selection.
 * TagCommandTexts starts from the row's own name, lets an HTML5 row with the same id override it,
 * then applies the letter case and builds both strings. The two tables are joined by command id
 * alone, so a changed id must be changed in both.
 */
#include "tagcommands.h"
#include "core/commandids.h"
#include "editor/tagrule.h"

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

const QList<Html5TagForm> &Html5TagForms()
{
    // A command with no row here keeps its own name in HTML5 pages, as bold keeps "b".
    static const QList<Html5TagForm> table = {
        {ID_STYLE_BIG, "span", "font-size: larger"},
        {ID_STYLE_STRIKEOUT, "s", nullptr},
        {ID_STYLE_CENTER, "div", "text-align: center"},
        {ID_OBJECT_FRAMESET, nullptr, nullptr},   // HTML5 has no frames
        {ID_OBJECT_NOFRAMES, nullptr, nullptr},
    };
    return table;
}

std::optional<TagCommandText> TagCommandTexts(const TagCommand &command, int tagCase, PageMarkup markup)
{
    // Leaves before the name is used: a comment row's name is empty and would give a tag with no
    // name.
    if (command.form == TagForm::Comment) return TagCommandText{kCommentStart, kCommentEnd};
    QString name = QString::fromLatin1(command.name), attributes;
    if (markup == PageMarkup::Html5) {
        for (const Html5TagForm &f : Html5TagForms()) {
            if (f.id != command.id) continue;
            // Skipping the row instead would let the obsolete element's own name through.
            if (!f.name) return std::nullopt;
            name = QString::fromLatin1(f.name);
            // Only the attribute's name follows the letter case; its value stays as the table has
            // it, as in "font-size: larger" for the big command.
            if (f.style)
                attributes = u' ' + ApplyTagCase(QStringLiteral("style"), tagCase) + QStringLiteral("=\"")
                             + QString::fromLatin1(f.style) + u'"';
        }
    }
    const QString cased = ApplyTagCase(name, tagCase);
    // The attributes go into the start tag alone, so the centre command ends with a plain div end
    // tag; StartOnly leaves the end text empty.
    return TagCommandText{u'<' + cased + attributes + u'>',
                          command.form == TagForm::Pair ? QStringLiteral("</") + cased + u'>' : QString()};
}
