/*
 * Turns a table record into the text before and after the selection. BuildTableTags picks one of
 * two renderings of the same flags, bare attributes for a classic page or a list of CSS
 * declarations for HTML5, and puts the result in the start tag. If rows are asked for, it then
 * generates the cells and splits them inside the first one, so that the selection lands there.
 */
#include "tabletag.h"
#include "wizards/tagpieces.h"

namespace {

// The classic table attributes, as the Table wizard has always written them.
QString ClassicTableAttributes(const TableTagInfo &info, const TagCaser &cased)
{
    using F = TableTagInfo;
    auto has = [&info](uint32_t bit) { return (info.flags & bit) != 0; };
    QString tag;
    if (has(F::EmitWidth)) tag += SizeAttribute(cased(" width="), info.width, has(F::WidthPercent));
    if (has(F::EmitHeight)) tag += SizeAttribute(cased(" height="), info.height, has(F::HeightPercent));
    if (has(F::EmitBorder)) tag += cased(" border=") + TagNumber(info.border);
    // A ticked box with an empty name writes nothing. The value is quoted even in a classic tag,
    // since a file name may contain spaces.
    if (has(F::EmitBackground) && !info.backgroundImage.isEmpty())
        tag += cased(" background=\"") + info.backgroundImage + u'"';
    if (has(F::EmitAlign)) tag += cased(" align=") + TagWord(kTableAlignWords, info.alignment, cased);
    if (has(F::EmitVAlign)) tag += cased(" valign=") + TagWord(kTableVAlignWords, info.verticalAlignment, cased);
    const struct {
        uint32_t bit;
        const char *attribute;
        COLORREF color;
    } colors[] = {
        {F::EmitBgColor, " bgcolor=", info.backgroundColor},
        {F::EmitBorderColor, " bordercolor=", info.borderColor},
        {F::EmitRaisedColor, " bordercolorlight=", info.raisedBorderColor},
        {F::EmitDepressedColor, " bordercolordark=", info.depressedBorderColor},
    };
    for (const auto &c : colors)
        if (has(c.bit)) tag += cased(c.attribute) + FormatColorCode(c.color);
    return tag;
}

// The same choices as CSS declarations, in the order of the classic attributes:
// a raised border colour lights the top and left edges, a depressed one darkens
// the bottom and right ones.
QStringList Html5TableStyle(const TableTagInfo &info)
{
    using F = TableTagInfo;
    auto has = [&info](uint32_t bit) { return (info.flags & bit) != 0; };
    QStringList style;
    if (has(F::EmitWidth)) style << QStringLiteral("width: ") + CssLength(info.width, has(F::WidthPercent));
    if (has(F::EmitHeight)) style << QStringLiteral("height: ") + CssLength(info.height, has(F::HeightPercent));
    // The border shorthand also resets the border's colour, so it must come before the colour
    // declarations below.
    if (has(F::EmitBorder)) style << QStringLiteral("border: %1px solid").arg(info.border);
    if (has(F::EmitBackground) && !info.backgroundImage.isEmpty())
        style << QStringLiteral("background-image: url('%1')").arg(info.backgroundImage);
    // An index past the end drops the whole declaration, so no property is left without a value.
    if (has(F::EmitAlign) && info.alignment < kTableAlignStyles.size())
        style << QString::fromLatin1(kTableAlignStyles[info.alignment]);
    if (has(F::EmitVAlign) && info.verticalAlignment < kTableVAlignWords.size())
        style << QStringLiteral("vertical-align: ") + QString::fromLatin1(kTableVAlignWords[info.verticalAlignment]);
    const QString background = FormatColorCode(info.backgroundColor), border = FormatColorCode(info.borderColor);
    const QString raised = FormatColorCode(info.raisedBorderColor), depressed = FormatColorCode(info.depressedBorderColor);
    if (has(F::EmitBgColor)) style << "background-color: " + background;
    // This sets all four edges, and the raised and depressed colours then override two each; put
    // after them, it would undo both.
    if (has(F::EmitBorderColor)) style << "border-color: " + border;
    if (has(F::EmitRaisedColor)) style << "border-top-color: " + raised << "border-left-color: " + raised;
    if (has(F::EmitDepressedColor)) style << "border-bottom-color: " + depressed << "border-right-color: " + depressed;
    return style;
}

} // namespace

WizardText BuildTableTags(const TableTagInfo &info, int tagCase, PageMarkup markup)
{
    const TagCaser cased{tagCase, markup};
    const QString attributes =
        cased.html5() ? StyleAttribute(Html5TableStyle(info), cased) : ClassicTableAttributes(info, cased);
    WizardText tags{cased("<table") + attributes + u'>', cased("</table>")};
    // Without rows the column count and the header choice have no effect.
    if (info.rows <= 0) return tags;

    // A row a line and a cell a line, the selection in the first cell.
    const QString nl = QStringLiteral("\r\n"), indent = QStringLiteral("\t");
    // The row count is at least 1 here and needs only the upper limit. Columns are raised to 1, so
    // 0 columns still give a first cell for the selection.
    const int rowCount = std::min(info.rows, kMaxTableCells), columns = std::clamp(info.columns, 1, kMaxTableCells);
    QString rows;
    for (int r = 0; r < rowCount; ++r) {
        const char *cell = r == 0 && info.headerRow ? "th" : "td";
        rows += indent + cased("<tr>") + nl;
        for (int c = 0; c < columns; ++c) {
            const QString open = indent + indent + u'<' + cased(cell) + u'>';
            const QString close = QStringLiteral("</") + cased(cell) + u'>' + nl;
            if (r == 0 && c == 0) {
                // Everything gathered so far, up to the open first cell, moves into the start
                // text, and the buffer restarts with that cell's closing tag. One row of two
                // columns thus leaves the first cell's close, the whole second cell and the row's
                // close for the end text.
                tags.start += nl + rows + open;
                rows = close;
            } else {
                rows += open + close;
            }
        }
        rows += indent + cased("</tr>") + nl;
    }
    // The buffer begins with the first cell's closing tag, so it must go in front of the table's
    // own end tag.
    tags.end = rows + tags.end;
    return tags;
}
