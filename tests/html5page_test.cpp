/*
 * Builds whole HTML5 pages out of the page template and the output of wizards and tag commands,
 * and runs them through the page checker. A Records value, as it comes or from Changed(), is
 * turned into markup by Body(), which the test inserts at the template's caret. Obsolete markup is
 * searched for separately with regular expressions, because the checker does not know it. The last
 * test goes the other way: classic forms in an HTML5 page must be reported, which shows that a
 * silent checker would be noticed.
 */
#include "checkpage/pagecheck.h"
#include "core/commandids.h"
#include "editor/tagcommands.h"
#include "newdoc/pagetemplate.h"
#include "wizards/dynamicimagetag.h"
#include "wizards/fonttag.h"
#include "wizards/forminputtag.h"
#include "wizards/formtag.h"
#include "wizards/frametag.h"
#include "wizards/imagetag.h"
#include "wizards/linktag.h"
#include "wizards/marqueetag.h"
#include "wizards/tabletag.h"
#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

constexpr PageMarkup H = PageMarkup::Html5;
const QString kBanner = "<!-- banner -->\r\n\r\n";

// The inner text may itself be built markup: Body() passes all the form's fields this way.
QString Around(const WizardText &t, const QString &inner = QStringLiteral("x")) { return t.start + inner + t.end; }

// Every wizard's records as they come and with each field changed.
struct Records {
    ImageTagInfo image{QStringLiteral("a.png")};   // the one field an image needs
    LinkTagInfo link{QStringLiteral("rules.html"), 0};
    TableTagInfo table;
    FrameTagInfo frame{QStringLiteral("side"), QStringLiteral("side.html")};
    FontTagInfo font;
    FormTagInfo form;
    FormSelectTagInfo select{QStringLiteral("pick")};
    FormInputTagInfo input;
};

// Several records are filled by position, so a member added in the middle of one of those structs
// shifts the values after it.
Records Changed()
{
    Records r;
    r.image = {"a.png", "A picture", "#map", 3, 50, 40,
               ImageTagInfo::EmitAlign | ImageTagInfo::EmitWidth | ImageTagInfo::EmitHeight | ImageTagInfo::ClientMap
                   | ImageTagInfo::WidthPercent};
    // Takes the same route as a typed address, so the www name becomes an https link.
    r.link = {PrefixedDestination("www.example.org", 0, H), 0, true};
    // Sets the fourteen low flag bits except 9 and 11, which leaves 0x35ff.
    r.table.flags = 0x3fff & ~0x0a00;
    r.table.width = 80;
    r.table.border = 2;
    r.table.backgroundImage = "tile.png";
    r.table.rows = 2;
    r.table.columns = 3;
    r.table.headerRow = true;
    r.frame.flags = FrameTagInfo::EmitWidth | FrameTagInfo::EmitHeight | FrameTagInfo::EmitAlign
                    | FrameTagInfo::HeightPercent | FrameTagInfo::KeepBorder | FrameTagInfo::AllowResize;
    r.frame.width = 300;
    r.frame.height = 50;
    r.font.flags = FontTagInfo::EmitFace | FontTagInfo::EmitSize | FontTagInfo::EmitColor;
    r.font.size = "+2";
    r.font.color = MakeColorRef(255, 128, 0);
    r.form = {"/send", true};
    r.select = {"pick", 3, 1, {"one", "two"}};
    r.input.value = "7";
    r.input.checked = 1;
    r.input.id = "id";
    r.input.placeholder = "Say";
    r.input.autocomplete = "off";
    r.input.min = "1";
    r.input.max = "9";
    r.input.step = "2";
    r.input.pattern = "[0-9]+";
    r.input.label = "Field";
    r.input.required = true;
    r.input.multiple = true;
    r.input.withLabel = true;
    return r;
}

// The output of every wizard but Marquee and Dynamic Image, and of every tag
// command, each around "x" where it wraps, in places where HTML5 allows it.
QString Body(const Records &r, int tagCase)
{
    QString b;
    b += "<p>" + BuildImageTag(r.image, tagCase, H) + "</p>\r\n";
    b += "<p>" + Around(BuildLinkTags(r.link, tagCase, H)) + "</p>\r\n";
    LinkTagInfo anchor{"top", kAnchorDestination};
    b += "<p>" + Around(BuildLinkTags(anchor, tagCase, H)) + "</p>\r\n";
    // Without rows the builder writes no cell, and HTML allows no bare text directly inside a
    // table, so a complete row is wrapped instead.
    b += Around(BuildTableTags(r.table, tagCase, H), r.table.rows ? "x" : "<tr><td>x</td></tr>") + "\r\n";
    // A copy with one row makes sure that the text inside a cell is covered even if the record has
    // no rows.
    TableTagInfo oneRow = r.table;
    oneRow.rows = 1;
    b += Around(BuildTableTags(oneRow, tagCase, H)) + "\r\n";
    b += "<p>" + BuildFrameTag(r.frame, tagCase, H) + "x</p>\r\n";
    b += "<p>" + Around(BuildFontTags(r.font, tagCase, H)) + "</p>\r\n";
    // A list without items of its own gets one option, so it is not empty.
    QString fields = Around(BuildFormSelectTags(r.select, tagCase, H), r.select.items.isEmpty() ? "<option>x</option>" : "") + "\r\n";
    // Puts every input type into one form, the HTML5 ones following the classic numbers. The
    // counter is a uint8_t, so the sum must stay below 256 or the loop would not end.
    for (uint8_t type = 0; type < kFirstHtml5InputType + kHtml5InputTypes.size(); ++type) {
        FormInputTagInfo input = r.input;
        input.type = type;
        input.name = "f" + QString::number(type);
        // An id may occur once in a page, so each field gets a number of its own. An empty id
        // stays empty, which keeps the form without an id covered for the default records.
        if (!input.id.isEmpty()) input.id = "id" + QString::number(type);
        input.source = "button.png";
        fields += "<p>" + BuildFormInputTag(input, tagCase, H) + "</p>\r\n";
    }
    b += Around(BuildFormTags(r.form, tagCase, H), fields) + "\r\n";

    // An id that is not in the table, or a command without an HTML5 form, gives an empty string
    // and adds nothing to the page.
    auto command = [tagCase](int id, const QString &inner = QStringLiteral("x")) {
        for (const TagCommand &t : TagCommands())
            if (t.id == id) {
                const auto text = TagCommandTexts(t, tagCase, H);
                return text ? text->start + inner + text->end : QString();
            }
        return QString();
    };
    for (int id : {ID_STYLE_HEADING1, ID_STYLE_HEADING2, ID_STYLE_HEADING3, ID_STYLE_HEADING4, ID_STYLE_HEADING5,
                   ID_STYLE_HEADING6, ID_STYLE_BLOCKQUOTE, ID_STYLE_PREFORMAT, ID_STYLE_CENTER, ID_STYLE_COMMENT,
                   ID_BREAK_PARAGRAPH, ID_BREAK_RULE})
        b += command(id) + "\r\n";
    // Inline elements are gathered into one paragraph, while the block commands above stand
    // directly in the body.
    QString inline_;
    for (int id : {ID_STYLE_BOLD, ID_STYLE_ITALIC, ID_STYLE_UNDERLINE, ID_STYLE_BIG, ID_STYLE_SMALL, ID_STYLE_STRIKEOUT,
                   ID_STYLE_SUBSCRIPT, ID_STYLE_SUPERSCRIPT, ID_BREAK_LINE})
        inline_ += command(id);
    b += "<p>" + inline_ + "</p>\r\n";
    b += "<dl>" + command(ID_LIST_DEF_TERM) + command(ID_LIST_DEF_DESCRIPTION) + "</dl>\r\n";
    b += "<ul>" + command(ID_LIST_ITEM) + "</ul>\r\n";
    // A row may hold only cells, so the output of the cell command is passed in as the content of
    // the row command.
    b += "<table>" + command(ID_TABLE_CAPTION) + command(ID_TABLE_ROW, command(ID_TABLE_HEADING))
         + command(ID_TABLE_ROW, command(ID_TABLE_DATA)) + "</table>\r\n";
    return b;
}

NewDocumentInfo ChangedPage()
{
    NewDocumentInfo info(QDate(1996, 7, 2));
    info.author = "Jo";
    info.title = "Changed";
    info.image = "back.png";
    info.fixed = true;
    info.soundFile = "tune.ogg";
    info.repeat = true;
    for (auto &c : info.colors) c = {true, MakeColorRef(10, 20, 30)};
    info.face = "Verdana";
    info.size = 7;
    info.language = "de-CH";
    return info;
}

// Gives one line for each problem, its line and column first, for the failure message.
QString Problems(const PageCheckResult &r)
{
    QString all;
    for (const PageProblem &p : r.problems)
        all += QStringLiteral("%1:%2 %3\n").arg(p.line).arg(p.column).arg(p.text);
    return all;
}

// The obsolete elements and presentational attributes the classic forms write.
const char *const kObsolete[] = {
    "<(center|font|big|strike|tt|frame|frameset|noframes|basefont|bgsound|marquee)\\b",
    "\\s(align|valign|bgcolor|border|background|bordercolor|bordercolorlight|bordercolordark|frameborder|scrolling|"
    "noresize|bgproperties|text|link|vlink|dynsrc)=",
    "<a [^>]*\\bname=",
};

// Reports of HTML Tidy 5.6 about markup that HTML allows: its attribute table
// lacks autocomplete on a textarea.
const char *const kTidyMistakes[] = {
    "<textarea> proprietary attribute \"autocomplete\"",
};

TEST(Html5Page, BuiltFromTheBuildersPassesTheCheckWithoutAWarning)
{
    NewDocumentInfo plain(QDate(1996, 7, 2));
    plain.title = "Plain";
    const struct {
        const char *name;
        NewDocumentInfo page;
        Records records;
        int tagCase;
    } cases[] = {
        {"default answers", plain, Records{}, 0},
        {"every answer changed", ChangedPage(), Changed(), 0},
        {"upper case", ChangedPage(), Changed(), 1},
    };
    for (const auto &c : cases) {
        const PageTemplate t = BuildPageTemplate(c.page, c.tagCase, kBanner, H);
        // Splits the template at the caret, so the markup lands where a user would start typing.
        const QString page = t.text.left(t.caretOffset) + Body(c.records, c.tagCase) + t.text.mid(t.caretOffset);
        // The checker tells unquoted values only as information: none of that either.
        PageCheckResult r = CheckPage(page.toUtf8(), {});
        // Removing a known mistake from the list does not change the count kept beside it, so the
        // number removed is subtracted there. An entry must match the checker's text exactly and
        // be a warning, or the count goes wrong.
        for (const char *mistake : kTidyMistakes)
            r.counts[int(ProblemLevel::Warning)] -=
                int(r.problems.removeIf([mistake](const PageProblem &p) { return p.text == QLatin1String(mistake); }));
        EXPECT_EQ(r.Total(), 0) << c.name << "\n" << Problems(r).toStdString() << page.toStdString();
        // It knows nothing of obsolete elements and attributes.
        for (const char *name : kObsolete)
            EXPECT_FALSE(page.contains(QRegularExpression(QString::fromLatin1(name), QRegularExpression::CaseInsensitiveOption)))
                << c.name << ": " << name;
    }
}

TEST(Html5Page, TheCheckSeesTheClassicFormsInAnHtml5Page)
{
    NewDocumentInfo plain(QDate(1996, 7, 2));
    plain.title = "Plain";
    const PageTemplate t = BuildPageTemplate(plain, 0, kBanner, H);
    // These calls leave out the markup argument and so get the classic forms.
    for (const QString &classic : {Around(BuildFontTags(Changed().font, 0)), Around(BuildTableTags(Changed().table, 0)),
                                   BuildImageTag(Changed().image, 0), Around(BuildFormTags(Changed().form, 0))}) {
        // Each form gets a page to itself, so one that goes unreported cannot hide behind another.
        const QString page = t.text.left(t.caretOffset) + classic + t.text.mid(t.caretOffset);
        EXPECT_GT(CheckPage(page.toUtf8(), {}).Total(), 0) << classic.toStdString();
    }
}

} // namespace
