/*
 * Checks the markup that tag commands, wizard builders, page templates and wizard dialogs produce
 * for classic and HTML5 pages. Most tests are tables of cases compared as whole strings, so a
 * change of attribute order, quoting or spacing fails too. The dialog tests share a record with
 * the dialog: it fills its controls from the record, the test edits controls found by numeric id,
 * and accept() writes the result back for a builder or a direct check. The last test drives the
 * whole application and its options menu instead.
 */
#include "core/commandids.h"
#include "editor/tagcommands.h"
#include "newdoc/pagetemplate.h"
#include "support/fakeviewhost.h"
#include "wizards/fonttag.h"
#include "wizards/forminputtag.h"
#include "wizards/formtag.h"
#include "wizards/frametag.h"
#include "wizards/imagetag.h"
#include "wizards/linktag.h"
#include "wizards/marqueetag.h"
#include "wizards/tabletag.h"
#include <QDate>
#include <gtest/gtest.h>

namespace {

constexpr PageMarkup C = PageMarkup::Classic, H = PageMarkup::Html5;

// A true result does not show that the id has a handler. The greying test therefore pairs a false
// for frames in an HTML5 page with a true in a classic one.
bool Enabled(const HostedView &v, int id)
{
    CommandState s;
    v->commands().Update(id, s);   // a command without an update handler stays enabled
    return s.enabled;
}

// Joins the two texts of a command with a bar where the selection would stand, so one string
// covers both halves. The failures read differently: "(none)" is a known command without a form in
// this markup, "(no command)" an id that the table lacks.
std::string Texts(int id, int tagCase, PageMarkup markup)
{
    for (const TagCommand &t : TagCommands())
        if (t.id == id) {
            // The result can be empty, as for a frameset in HTML5, so it is tested before its
            // start and end are read.
            const auto text = TagCommandTexts(t, tagCase, markup);
            return text ? (text->start + u'|' + text->end).toStdString() : "(none)";
        }
    return "(no command)";
}

// A tagCase of 1 puts element and attribute names in upper case but leaves values alone: centring
// gives DIV STYLE with text-align: center still in lower case.
TEST(Html5Markup, TagCommandsOnAClassicAndAnHtml5Page)
{
    const struct {
        int id;
        int tagCase;
        const char *classic, *html5;
    } cases[] = {
        {ID_STYLE_BOLD, 0, "<b>|</b>", "<b>|</b>"},
        {ID_STYLE_CENTER, 0, "<center>|</center>", "<div style=\"text-align: center\">|</div>"},
        {ID_STYLE_CENTER, 1, "<CENTER>|</CENTER>", "<DIV STYLE=\"text-align: center\">|</DIV>"},
        {ID_STYLE_STRIKEOUT, 0, "<strike>|</strike>", "<s>|</s>"},
        {ID_STYLE_BIG, 0, "<big>|</big>", "<span style=\"font-size: larger\">|</span>"},
        {ID_BREAK_LINE, 1, "<BR>|", "<BR>|"},
        {ID_STYLE_COMMENT, 1, "<!-- | -->", "<!-- | -->"},
        {ID_OBJECT_FRAMESET, 0, "<frameset>|</frameset>", "(none)"},
        {ID_OBJECT_NOFRAMES, 0, "<noframes>|</noframes>", "(none)"},
    };
    // Both markups run for each case, so a command that must stay the same in both, such as bold,
    // is checked as well as one that differs.
    for (const auto &c : cases) {
        EXPECT_EQ(Texts(c.id, c.tagCase, C), c.classic) << c.id;
        EXPECT_EQ(Texts(c.id, c.tagCase, H), c.html5) << c.id;
    }
}

TEST(Html5Markup, TheViewWritesThePagesFormAndGreysFramesInAnHtml5Page)
{
    HostedView v("<!doctype html>\r\nword");
    // The doctype takes 15 characters and CR LF two more, so the word runs from 17 to 21.
    v->SetSelection(17, 21);
    ASSERT_TRUE(v.Run(ID_STYLE_CENTER));
    EXPECT_EQ(v->Bytes(), QByteArray("<!doctype html>\r\n<div style=\"text-align: center\">word</div>"));
    EXPECT_FALSE(Enabled(v, ID_OBJECT_FRAMESET));
    EXPECT_TRUE(Enabled(v, ID_STYLE_BOLD));

    // Without a doctype the same command writes the classic element, and frames stay available.
    HostedView classic("word");
    classic->SetSelection(0, 4);
    ASSERT_TRUE(classic.Run(ID_STYLE_CENTER));
    EXPECT_EQ(classic->Bytes(), QByteArray("<center>word</center>"));
    EXPECT_TRUE(Enabled(classic, ID_OBJECT_FRAMESET));
}

TEST(Html5Markup, LinkDestinations)
{
    const struct {
        const char *typed;
        int method;
        const char *classic, *html5;
    } cases[] = {
        {"rules.html", 0, "http://rules.html", "rules.html"},
        {"../a/b.htm", 0, "http://../a/b.htm", "../a/b.htm"},
        {"#top", 0, "http://#top", "#top"},
        {"/x", 0, "http:///x", "/x"},
        {"www.example.org", 0, "http://www.example.org", "https://www.example.org"},
        {"WWW.example.org", 0, "http://WWW.example.org", "https://WWW.example.org"},
        {"http://host", 0, "http://host", "http://host"},
        {"mailto:a@b", 0, "http://mailto:a@b", "mailto:a@b"},
        {"host/pub", 1, "ftp://host/pub", "ftp://host/pub"},
        {"a@b", 6, "mailto:a@b", "mailto:a@b"},
        {"top", 7, "#top", "#top"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PrefixedDestination(c.typed, c.method, C).toStdString(), c.classic) << c.typed;
        EXPECT_EQ(PrefixedDestination(c.typed, c.method, H).toStdString(), c.html5) << c.typed;
    }
    // With this destination kind the text names a place in the page instead of pointing to one:
    // HTML5 writes it as an id, classic as a name.
    const LinkTagInfo anchor{"top", kAnchorDestination};
    EXPECT_EQ(BuildLinkTags(anchor, 0, H).start.toStdString(), "<a id=\"top\">");
    EXPECT_EQ(BuildLinkTags(anchor, 0, C).start.toStdString(), "<a name=\"top\">");
    // The third field asks for a new window. HTML5 answers with target and rel, which follow the
    // tag case while their values do not; the classic form leaves the request out, so one record
    // serves both.
    const LinkTagInfo away{"https://x.org", 0, true};
    EXPECT_EQ(BuildLinkTags(away, 0, H).start.toStdString(), "<a href=\"https://x.org\" target=\"_blank\" rel=\"noopener\">");
    EXPECT_EQ(BuildLinkTags(away, 1, H).start.toStdString(), "<A HREF=\"https://x.org\" TARGET=\"_blank\" REL=\"noopener\">");
    EXPECT_EQ(BuildLinkTags(away, 0, C).start.toStdString(), "<a href=\"https://x.org\">");
}

TEST(Html5Markup, BuildersQuoteEveryValue)
{
    // Only the height is a percentage here. The HTML5 form moves it into the style as height: 40%,
    // keeps the width of 50 as an attribute, and turns alignment 1 into float: left in that same
    // style.
    ImageTagInfo image{"a.png", "", "", 1, 50, 40,
                       ImageTagInfo::EmitAlign | ImageTagInfo::EmitWidth | ImageTagInfo::EmitHeight
                           | ImageTagInfo::HeightPercent | ImageTagInfo::ServerMap};
    // The reverse of the image: the width is the percentage, so 300 goes into the style as 300%
    // and the height of 20 stays an attribute. The name serves as the title as well.
    FrameTagInfo frame{"f", "f.html", 300, 20, 1,
                       FrameTagInfo::EmitWidth | FrameTagInfo::EmitHeight | FrameTagInfo::WidthPercent};
    // The relative size -1 comes out as small, one keyword below medium.
    FontTagInfo font{"Arial", "-1", MakeColorRef(255, 0, 0), 7};
    // Type and name are all that is set, so the expected size of 50 and maximum length of 256 are
    // what an otherwise untouched record yields.
    FormInputTagInfo text;
    text.type = FormInputTagInfo::Text;
    text.name = "q";
    FormSelectTagInfo select{"s", 1, 1, {}};
    // Marquee keeps its own element even in HTML5; what changes is that its values are quoted.
    MarqueeTagInfo marquee;
    marquee.flags = MarqueeTagInfo::EmitLoop;
    // EmitAlign with the alignment left as it comes centres the table, which in CSS takes an auto
    // margin on both sides.
    TableTagInfo table;
    table.flags = TableTagInfo::EmitBorder | TableTagInfo::EmitWidth | TableTagInfo::WidthPercent | TableTagInfo::EmitAlign;
    table.width = 100;
    table.border = 1;
    // The builders run while this table is being filled, so the records above must be complete by
    // now; a later change to one would not reach the cases.
    const struct {
        const char *name;
        QString built;
        const char *expected;
    } cases[] = {
        {"image", BuildImageTag(image, 0, H), "<img src=\"a.png\" alt=\"\" ismap width=\"50\" style=\"height: 40%; float: left\">"},
        {"image upper", BuildImageTag(image, 1, H), "<IMG SRC=\"a.png\" ALT=\"\" ISMAP WIDTH=\"50\" STYLE=\"height: 40%; float: left\">"},
        {"frame", BuildFrameTag(frame, 0, H),
         "<iframe src=\"f.html\" name=\"f\" title=\"f\" height=\"20\" style=\"width: 300%; border: none\"></iframe>"},
        {"font", BuildFontTags(font, 0, H).start, "<span style=\"font-family: Arial; font-size: small; color: #FF0000\">"},
        {"form", BuildFormTags({"", false}, 0, H).start, "<form method=\"get\">"},
        {"form upper", BuildFormTags({"/a", true}, 1, H).start, "<FORM ACTION=\"/a\" METHOD=\"POST\">"},
        {"select", BuildFormSelectTags(select, 0, H).start, "<select name=\"s\" size=\"1\" multiple>"},
        {"text input", BuildFormInputTag(text, 0, H), "<input name=\"q\" type=\"text\" size=\"50\" maxlength=\"256\">"},
        {"marquee", BuildMarqueeTags(marquee, 0, H).start,
         "<marquee align=\"bottom\" behavior=\"alternate\" loop=\"infinite\">"},
        {"table", BuildTableTags(table, 0, H).start,
         "<table style=\"width: 100%; border: 1px solid; margin-left: auto; margin-right: auto\">"},
    };
    for (const auto &c : cases) EXPECT_EQ(c.built.toStdString(), c.expected) << c.name;
}

// Sizes 1 to 7 map to the keywords x-small to xxx-large, and numbers outside are held to that
// range. A signed size counts from 3: +1 is 4, large; +7 is 10, held to 7; -5 is -2, held to 1.
// Blanks around a number are ignored, and text that is no number, even a lone plus sign, comes
// back unchanged.
TEST(Html5Markup, FontSizesAsCssKeywords)
{
    const struct {
        const char *size, *css;
    } cases[] = {{"1", "x-small"}, {"3", "medium"}, {"7", "xxx-large"}, {"9", "xxx-large"}, {"0", "x-small"},
                 {"+1", "large"}, {"+7", "xxx-large"}, {"-1", "small"}, {"-5", "x-small"}, {" 2 ", "small"},
                 {"12pt", "12pt"}, {"larger", "larger"}, {"+", "+"}, {"", ""}};
    for (const auto &c : cases) EXPECT_EQ(CssFontSize(c.size).toStdString(), c.css) << c.size;
}

TEST(Html5Markup, TableRowsInBothMarkups)
{
    TableTagInfo t;
    t.rows = 2;
    t.columns = 2;
    t.headerRow = true;
    // The start text ends inside the first cell and the end text begins by closing it, so a
    // selection becomes that cell's content. The other three cells of the 2 by 2 table are empty,
    // and headerRow makes only the first row header cells.
    const WizardText classic = BuildTableTags(t, 0, C);
    EXPECT_EQ(classic.start.toStdString(), "<table>\r\n\t<tr>\r\n\t\t<th>");
    EXPECT_EQ(classic.end.toStdString(),
              "</th>\r\n\t\t<th></th>\r\n\t</tr>\r\n\t<tr>\r\n\t\t<td></td>\r\n\t\t<td></td>\r\n\t</tr>\r\n</table>");
    // The border's width is left as it comes, 0, and is still written because the flag asks for
    // it.
    t.flags = TableTagInfo::EmitBorder;
    t.headerRow = false;
    t.rows = 1;
    t.columns = 0;   // a row has one cell at least
    const WizardText html5 = BuildTableTags(t, 1, H);
    EXPECT_EQ(html5.start.toStdString(), "<TABLE STYLE=\"border: 0px solid\">\r\n\t<TR>\r\n\t\t<TD>");
    EXPECT_EQ(html5.end.toStdString(), "</TD>\r\n\t</TR>\r\n</TABLE>");
    // No rows means the table's own tags alone, with no line break between them; the one-cell
    // minimum applies only to a row that exists.
    t.rows = 0;
    EXPECT_EQ(BuildTableTags(t, 0, C).start.toStdString(), "<table border=0>");
    EXPECT_EQ(BuildTableTags(t, 0, C).end.toStdString(), "</table>");
}

TEST(Html5Markup, PageTemplate)
{
    // A fixed date keeps the expected page the same on whatever day the test runs.
    NewDocumentInfo info(QDate(1996, 7, 2));
    info.language = "en";
    info.title = "T";
    // The banner goes into the page as given, so it has to bring its own blank line.
    const QString banner = "<!-- b -->\r\n\r\n";
    PageTemplate t = BuildPageTemplate(info, 0, banner, H);
    EXPECT_EQ(t.text.toStdString(),
              "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n\r\n<!-- b -->\r\n\r\n"
              "<!-- Page created on Tuesday, July 02, 1996 -->\r\n\r\n"
              "<head>\r\n<meta charset=\"utf-8\">\r\n"
              "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
              "<title>T</title>\r\n<style>\r\nbody { font-family: Times New Roman; font-size: medium }\r\n</style>\r\n"
              "</head>\r\n\r\n<body>\r\n\r\n\r\n\r\n</body>\r\n\r\n</html>\r\n");
    // Four line breaks stand between the body tags, and the caret belongs after the second. The
    // two checks pin that from both sides, so text inserted there has a blank line before and
    // after it.
    EXPECT_EQ(t.text.mid(t.caretOffset, 2).toStdString(), "\r\n");
    EXPECT_TRUE(t.text.left(t.caretOffset).endsWith("<body>\r\n\r\n"));

    // The second page fills what the first left out and clears what it showed. Without a date the
    // creation comment names just the author, who also gets a meta element.
    info.author = "Jo";
    info.creationDate.clear();
    // With the face cleared and the size set to 1 below, the body rule carries neither a font nor
    // a size.
    info.face.clear();
    info.image = "b.png";
    info.fixed = true;
    info.soundFile = "s.ogg";
    // Repeat adds LOOP to the audio element that the sound file brings in.
    info.repeat = true;
    info.size = 1;
    // The first member switches a colour on. The background joins the body rule, while the link
    // colour needs a rule of its own, a:link.
    info.colors[NewDocumentInfo::Link] = {true, MakeColorRef(0, 0, 255)};
    info.colors[NewDocumentInfo::Background] = {true, MakeColorRef(255, 255, 255)};
    t = BuildPageTemplate(info, 1, banner, H);
    EXPECT_EQ(t.text.toStdString(),
              "<!DOCTYPE html>\r\n<HTML LANG=\"en\">\r\n\r\n<!-- b -->\r\n\r\n<!-- Page created by Jo -->\r\n\r\n"
              "<HEAD>\r\n<META CHARSET=\"utf-8\">\r\n"
              "<META NAME=\"viewport\" CONTENT=\"width=device-width, initial-scale=1\">\r\n"
              "<TITLE>T</TITLE>\r\n<META NAME=\"author\" CONTENT=\"Jo\">\r\n<STYLE>\r\n"
              "body { background-color: #FFFFFF; background-image: url('b.png'); background-attachment: fixed }\r\n"
              "a:link { color: #0000FF }\r\n</STYLE>\r\n</HEAD>\r\n\r\n<BODY>\r\n"
              "<AUDIO SRC=\"s.ogg\" AUTOPLAY LOOP></AUDIO>\r\n\r\n\r\n\r\n</BODY>\r\n\r\n</HTML>\r\n");
}

// The language is the part before the territory or modifier, in lower case: FR_fr gives fr,
// sr@latin gives sr. C, POSIX and an empty locale name no language and fall back to en.
TEST(Html5Markup, PageLanguageFromTheLocale)
{
    const struct {
        const char *locale, *language;
    } cases[] = {{"en_US", "en"}, {"de_CH.UTF-8", "de"}, {"sr@latin", "sr"}, {"C", "en"}, {"POSIX", "en"},
                 {"", "en"}, {"pt-BR", "pt"}, {"FR_fr", "fr"}};
    for (const auto &c : cases) EXPECT_EQ(PageLanguage(c.locale).toStdString(), c.language) << c.locale;
}

} // namespace

#include "core/profilestore.h"
#include "editor/dialogsupport.h"
#include "wizards/tabledlg.h"
#include <QCheckBox>
#include <QLineEdit>

namespace {

TEST(Html5Markup, TableDialogTakesRowsColumnsAndHeaderRow)
{
    MemoryProfileStore store;
    TableTagInfo record;
    record.rows = 2;
    record.columns = 5;
    record.headerRow = true;
    CTableDlg dlg(nullptr, &record, WizardContext{store});
    // Controls are found by number: 1200 is rows, 1202 columns and 1204 the header row.
    // Renumbering one in the dialog means changing it here too.
    EXPECT_EQ(DialogItem<QLineEdit>(&dlg, 1200)->text(), "2");
    EXPECT_EQ(DialogItem<QLineEdit>(&dlg, 1202)->text(), "5");
    EXPECT_TRUE(DialogItem<QCheckBox>(&dlg, 1204)->isChecked());
    DialogItem<QLineEdit>(&dlg, 1200)->setText("100000");   // typed past the spin's range
    // A blank field counts as 0 and is stored as 0. The minimum of one cell is the builder's
    // business, as the table row test shows.
    DialogItem<QLineEdit>(&dlg, 1202)->setText("");
    DialogItem<QCheckBox>(&dlg, 1204)->setChecked(false);
    // The dialog was given a pointer to the record and writes through it here, so the record must
    // outlive the dialog.
    dlg.accept();
    // 100000 is cut to the limit instead of being refused or stored as typed.
    EXPECT_EQ(record.rows, kMaxTableCells);
    EXPECT_EQ(record.columns, 0);
    EXPECT_FALSE(record.headerRow);
}

} // namespace

#include "wizards/imagewizard.h"
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

TEST(Html5Markup, ImageSizeComesFromTheFileWhenLeftUnticked)
{
    QTemporaryDir dir;
    // Every image file in this test has a different size, so a size read from the wrong file
    // cannot pass by chance.
    ASSERT_TRUE(QImage(30, 20, QImage::Format_RGB32).save(dir.filePath("a.png")));
    ASSERT_TRUE(QImage(7, 9, QImage::Format_RGB32).save(dir.filePath("b.jpg")));
    // Qt writes WebP only with its image format plugin, so a failure here points to the
    // installation and not to the wizard.
    ASSERT_TRUE(QImage(11, 5, QImage::Format_RGB32).save(dir.filePath("d.webp"))) << "the set-up installs WebP";
    QFile gif(dir.filePath("e.gif"));   // Qt reads GIF but does not write it: 3 by 2 pixels, by hand
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write(QByteArray::fromHex("474946383961030002008000000000ffffffff21f90401000000002c000000000300020000020284"
                                  "5100003b"));
    gif.close();
    QFile svg(dir.filePath("c.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"48\"></svg>");
    svg.close();
    MemoryProfileStore store;
    // Relative image names are looked up beside the page. The page itself is not created, as its
    // folder is all the lookup needs.
    WizardContext html5{store, dir.filePath("page.htm")};
    html5.markup = H;
    const WizardContext classic{store, dir.filePath("page.htm")};

    // WidthPercent alone does not count as a chosen size, so b.jpg still gets 7 by 9 from the
    // file. EmitWidth does: the record's own width of 1 stays and no height is added. A missing
    // file, a web address and a classic page get no size at all.
    const struct {
        const char *file;
        uint32_t flags;
        bool isHtml5;
        const char *tag;
    } cases[] = {
        {"a.png", 0, true, "<img src=\"a.png\" alt=\"\" width=\"30\" height=\"20\">"},
        {"b.jpg", ImageTagInfo::WidthPercent, true, "<img src=\"b.jpg\" alt=\"\" width=\"7\" height=\"9\">"},
        {"c.svg", 0, true, "<img src=\"c.svg\" alt=\"\" width=\"64\" height=\"48\">"},
        {"e.gif", 0, true, "<img src=\"e.gif\" alt=\"\" width=\"3\" height=\"2\">"},
        {"d.webp", 0, true, "<img src=\"d.webp\" alt=\"\" width=\"11\" height=\"5\">"},
        {"a.png", ImageTagInfo::EmitWidth, true, "<img src=\"a.png\" alt=\"\" width=\"1\">"},   // the user's choice
        {"missing.png", 0, true, "<img src=\"missing.png\" alt=\"\">"},
        {"http://host/a.png", 0, true, "<img src=\"http://host/a.png\" alt=\"\">"},
        {"a.png", 0, false, "<img src=\"a.png\" border=0>"},
    };
    for (const auto &c : cases) {
        ImageTagInfo info;
        info.fileName = c.file;
        info.flags = c.flags;
        const WizardContext &ctx = c.isHtml5 ? html5 : classic;
        EXPECT_EQ(BuildImageTag(WithFileSize(info, ctx), 0, ctx.markup).toStdString(), c.tag) << c.file;
    }
    // An absolute name is found without a page path, hence the empty second argument.
    EXPECT_EQ(ImageFileSize(dir.filePath("a.png"), QString()), QSize(30, 20));   // an absolute name
}

} // namespace

#include "wizards/dynamicimagedlg.h"
#include "wizards/marqueedlg.h"
#include <QLabel>

namespace {

TEST(Html5Markup, MarqueeAndDynamicImageSayTheyAreObsoleteInAnHtml5Page)
{
    MemoryProfileStore store;
    WizardContext html5{store};
    html5.markup = H;
    const WizardContext classic{store};
    MarqueeTagInfo marquee;
    DynamicImageTagInfo dynamic;
    // The elements of a braced list must share one type, so the pointer to the non-const context
    // is cast to match the const one.
    for (const WizardContext *ctx : {static_cast<const WizardContext *>(&html5), &classic}) {
        CMarqueeDlg m(nullptr, &marquee, *ctx);
        CDynamicImageDlg d(nullptr, &dynamic, *ctx);
        for (QDialog *dlg : {static_cast<QDialog *>(&m), static_cast<QDialog *>(&d)}) {
            const QLabel *note = DialogItem<QLabel>(dlg, 1210);
            // The note has to be there in the HTML5 context and absent in the classic one; the
            // window title tells which dialog failed.
            EXPECT_EQ(note != nullptr, ctx == &html5) << dlg->windowTitle().toStdString();
            if (note) EXPECT_TRUE(note->text().contains("obsolete in HTML5"));
        }
    }
}

} // namespace

#include "newdoc/newdocumentrun.h"

namespace {

// HTML5 is the answer for an empty store as well as for an entry that cannot be read as a number;
// classic must be stored explicitly.
TEST(Html5Markup, NewDocumentTypeIsHtml5UntilClassicIsFinished)
{
    MemoryProfileStore store;
    EXPECT_EQ(StoredNewDocumentType(store), H);
    StoreNewDocumentType(store, C);
    // The default of -1 differs from any type expected here, so a missing entry cannot pass for a
    // stored one.
    EXPECT_EQ(store.GetProfileInt("Settings", "New Document Type", -1), 1);
    EXPECT_EQ(StoredNewDocumentType(store), C);
    store.WriteProfileString("Settings", "New Document Type", "odd");
    EXPECT_EQ(StoredNewDocumentType(store), H);
}

} // namespace

#include "wizards/forminputdlg.h"
#include <QComboBox>

namespace {

TEST(Html5Markup, FormInputOffersTheHtml5TypesAndTheirAttributesInAnHtml5Page)
{
    MemoryProfileStore store;
    WizardContext html5{store};
    html5.markup = H;
    FormInputTagInfo record;
    record.name = "mail";
    record.type = kFirstHtml5InputType;   // e-mail
    CFormInputDlg classicDlg(nullptr, &record, WizardContext{store});
    EXPECT_EQ(DialogItem<QComboBox>(&classicDlg, 1039)->count(), int(kFormInputTypes.size()));
    // The record holds an e-mail type, which the classic list does not offer, so nothing is
    // selected.
    EXPECT_EQ(DialogItem<QComboBox>(&classicDlg, 1039)->currentIndex(), -1);
    EXPECT_FALSE(DialogItem(&classicDlg, 1220));

    CFormInputDlg dlg(nullptr, &record, html5);
    auto *type = DialogItem<QComboBox>(&dlg, 1039);
    // The HTML5 types continue the numbering at kFirstHtml5InputType. The test stops on a wrong
    // count, since the steps below pick entries of this list by their text.
    ASSERT_EQ(type->count(), int(kFirstHtml5InputType + kHtml5InputTypes.size()));
    EXPECT_EQ(type->currentText(), "E-mail");
    // The fields each type takes are enabled: required, placeholder, min, pattern, multiple.
    const struct {
        const char *type;
        bool required, placeholder, range, pattern, multiple;
    } enabling[] = {
        {"E-mail", true, true, false, true, true}, {"Number", true, true, true, false, false},
        {"Range", false, false, true, false, false}, {"File", true, false, false, false, true},
        {"Check box", true, false, false, false, false}, {"Submit button", false, false, false, false, false},
    };
    // One dialog goes through all the types in turn, so fields are seen to switch off again as
    // well as on: min is off for e-mail, on for number and range, then off for file.
    for (const auto &e : enabling) {
        type->setCurrentText(e.type);
        EXPECT_EQ(DialogItem(&dlg, 1229)->isEnabled(), e.required) << e.type;
        EXPECT_EQ(DialogItem(&dlg, 1223)->isEnabled(), e.placeholder) << e.type;
        EXPECT_EQ(DialogItem(&dlg, 1225)->isEnabled(), e.range) << e.type;
        EXPECT_EQ(DialogItem(&dlg, 1228)->isEnabled(), e.pattern) << e.type;
        EXPECT_EQ(DialogItem(&dlg, 1230)->isEnabled(), e.multiple) << e.type;
    }
    // The loop ends on the submit button, which greys these fields, so the type is set back before
    // they are filled in.
    type->setCurrentText("E-mail");
    EXPECT_FALSE(DialogItem(&dlg, 1222)->isEnabled());   // the label's text waits for With label
    DialogItem<QCheckBox>(&dlg, 1221)->setChecked(true);
    EXPECT_TRUE(DialogItem(&dlg, 1222)->isEnabled());
    DialogItem<QLineEdit>(&dlg, 1220)->setText("m");
    DialogItem<QLineEdit>(&dlg, 1222)->setText("Mail");
    DialogItem<QLineEdit>(&dlg, 1223)->setText("you@host");
    DialogItem<QCheckBox>(&dlg, 1229)->setChecked(true);
    DialogItem<QLineEdit>(&dlg, 1076)->setText("30");
    dlg.accept();
    // The label comes first and its for attribute repeats the id. What was left blank or unticked,
    // such as pattern and multiple, is not written, and the maximum length stays at 256.
    EXPECT_EQ(BuildFormInputTag(record, 0, H).toStdString(),
              "<label for=\"m\">Mail</label> <input id=\"m\" name=\"mail\" type=\"email\" size=\"30\" maxlength=\"256\""
              " required placeholder=\"you@host\">");

    // A classic run keeps the HTML5 fields for the next HTML5 one.
    record.type = FormInputTagInfo::Text;
    CFormInputDlg again(nullptr, &record, WizardContext{store});
    again.accept();
    EXPECT_EQ(record.id, "m");
    EXPECT_TRUE(record.required);
    // The classic form writes neither the id nor required, though the record still holds both.
    EXPECT_EQ(BuildFormInputTag(record, 0, C).toStdString(), "<input name=\"mail\" type=text size=30 maxlength=256>");
}

} // namespace

#include "wizards/linkdlg.h"

namespace {

TEST(Html5Markup, LinkDialogOffersANewWindowInAnHtml5Page)
{
    MemoryProfileStore store;
    WizardContext html5{store};
    html5.markup = H;
    LinkTagInfo record;
    CLinkDlg classic(nullptr, &record, WizardContext{store});
    // The new window box exists only in the HTML5 dialog, so its id finds nothing here.
    EXPECT_FALSE(DialogItem(&classic, 1231));
    CLinkDlg dlg(nullptr, &record, html5);
    DialogItem<QComboBox>(&dlg, 1022)->setEditText("rules.html");
    EXPECT_EQ(DialogItem<QLineEdit>(&dlg, 1043)->text(), "rules.html");
    DialogItem<QCheckBox>(&dlg, 1231)->setChecked(true);
    dlg.accept();
    EXPECT_EQ(record.destination, "rules.html");
    EXPECT_TRUE(record.newWindow);
}

} // namespace

#include "support/apptest.h"

namespace {

// GoogleTest wants all tests of a suite to use the same fixture class, so these need a suite name
// apart from Html5Markup, whose tests use none.
class Html5Option : public AppTest {};

TEST_F(Html5Option, TheOptionsMenuTurnsHtml5ForPagesWithoutADoctypeOnAndOff)
{
    Start();
    EXPECT_EQ(app->router().State(ID_OPTIONS_HTML5_WITHOUT_DOCTYPE).checked, false);
    // The command flips a setting kept as 0 or 1, and the menu's check mark has to follow it. The
    // second run must bring back 0.
    ASSERT_TRUE(app->router().Execute(ID_OPTIONS_HTML5_WITHOUT_DOCTYPE));
    EXPECT_EQ(app->settings().html5WithoutDoctype, 1);
    EXPECT_EQ(app->router().State(ID_OPTIONS_HTML5_WITHOUT_DOCTYPE).checked, true);
    ASSERT_TRUE(app->router().Execute(ID_OPTIONS_HTML5_WITHOUT_DOCTYPE));
    EXPECT_EQ(app->settings().html5WithoutDoctype, 0);
}

} // namespace
