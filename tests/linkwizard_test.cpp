/*
 * Checks the link wizard from the typed destination to the finished anchor tags.
 * PrefixedDestination joins the destination to the prefix of the chosen method, CLinkDlg previews
 * that result and stores it on OK, and BuildLinkTags turns the record into a start and an end tag.
 * The method is an index shared by the prefix cases, the dialog's list and the tags, so its order
 * must agree in all three. The last test runs the chain through RunTagWizard with scripted dialogs
 * that share one record.
 */
#include "core/combohistory.h"
#include "core/stringids.h"
#include "framework/strings.h"
#include "support/wizardtest.h"
#include "wizards/linkdlg.h"
#include "wizards/linktag.h"
#include "wizards/wizardrun.h"

namespace {

// ---- The prefix -------------------------------------------------------------

struct PrefixCase {
    const char *name;
    const char *typed;
    // Index of the access method, 0 to 9. A number outside that range leaves the text as typed.
    int method;
    const char *prefixed;
};

class LinkPrefix : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(LinkPrefix, IsAddedOnceAndNothingElseChanges)
{
    EXPECT_EQ(PrefixedDestination(GetParam().typed, GetParam().method).toStdString(), GetParam().prefixed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkPrefix,
    ::testing::Values(PrefixCase{"www", "example.com", 0, "http://example.com"},
                      PrefixCase{"www_typed_with_its_prefix", "http://example.com", 0, "http://example.com"},
                      PrefixCase{"prefix_in_another_case", "HTTP://Example.com", 0, "HTTP://Example.com"},
                      PrefixCase{"another_methods_prefix", "ftp://host", 0, "http://ftp://host"},
                      PrefixCase{"prefix_not_at_the_start", " http://x", 0, "http:// http://x"},
                      PrefixCase{"ftp", "host/pub", 1, "ftp://host/pub"},
                      PrefixCase{"local_file", "/tmp/a.htm", 2, "file:///tmp/a.htm"},
                      PrefixCase{"gopher", "g", 3, "gopher://g"},
                      PrefixCase{"telnet", "t", 4, "telnet:t"},
                      PrefixCase{"news", "comp.lang", 5, "news:comp.lang"},
                      PrefixCase{"mail", "me@example.com", 6, "mailto:me@example.com"},
                      PrefixCase{"mail_typed_with_its_prefix", "MailTo:me@example.com", 6, "MailTo:me@example.com"},
                      PrefixCase{"local_jump", "top", 7, "#top"},
                      PrefixCase{"local_jump_typed_with_its_hash", "#top", 7, "#top"},
                      PrefixCase{"anchor_destination", "http://top", 8, "http://top"},
                      PrefixCase{"none_keeps_blanks_and_all", " a b ", 9, " a b "},
                      PrefixCase{"index_outside_the_table", "x", 10, "x"}),
    [](const ::testing::TestParamInfo<PrefixCase> &p) { return std::string(p.param.name); });

// ---- The tags ---------------------------------------------------------------

struct TagCase {
    const char *name;
    LinkTagInfo info;
    const char *lowerStart;
    const char *upperStart;
};

class LinkTags : public ::testing::TestWithParam<TagCase> {};

// The end tag is the same for each method and follows only the tag case; the method shows in the
// start tag.
TEST_P(LinkTags, WrapTheSelectionInAnAnchor)
{
    const WizardText lower = BuildLinkTags(GetParam().info, 0);
    const WizardText upper = BuildLinkTags(GetParam().info, 1);
    EXPECT_EQ(lower.start.toStdString(), GetParam().lowerStart);
    EXPECT_EQ(upper.start.toStdString(), GetParam().upperStart);
    EXPECT_EQ(lower.end, "</a>");
    EXPECT_EQ(upper.end, "</A>");
}

// Method 8 makes the anchor a target, so it writes name where the other cases write href. The
// destination keeps its letter case even in capital tags.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkTags,
    ::testing::Values(TagCase{"href", {"http://Example.com/D", 0}, R"(<a href="http://Example.com/D">)",
                              R"(<A HREF="http://Example.com/D">)"},
                      TagCase{"anchor_destination_names", {"top", 8}, R"(<a name="top">)", R"(<A NAME="top">)"},
                      TagCase{"local_jump", {"#top", 7}, R"(<a href="#top">)", R"(<A HREF="#top">)"},
                      TagCase{"none", {"page.htm", 9}, R"(<a href="page.htm">)", R"(<A HREF="page.htm">)"}),
    [](const ::testing::TestParamInfo<TagCase> &p) { return std::string(p.param.name); });

// ---- The dialog -------------------------------------------------------------

class LinkDialog : public WizardDialogTest {
protected:
    static QComboBox *Destination(QWidget *dlg) { return Item<QComboBox>(dlg, 1022); }
    static QComboBox *Method(QWidget *dlg) { return Item<QComboBox>(dlg, 1004); }
};

TEST_F(LinkDialog, FirstUseOffersHypertextAndPreviewsItsPrefix)
{
    LinkTagInfo record;
    CLinkDlg dlg(nullptr, &record, Context());
    ASSERT_EQ(Method(&dlg)->count(), 10);
    // Ties the list to the prefix cases above, where index 6 is the mailto: method.
    EXPECT_EQ(Method(&dlg)->itemText(6), "E-mail");
    EXPECT_EQ(Method(&dlg)->currentText(), "Hypertext (WWW)");
    // With no destination typed, the preview is the prefix alone.
    EXPECT_EQ(Text(&dlg, 1043), "http://");
    EXPECT_TRUE(Item<QLineEdit>(&dlg, 1043)->isReadOnly());
    EXPECT_EQ(TabOrder(&dlg), (std::vector<int>{1022, 1004, 1043, 1, 2}));
}

TEST_F(LinkDialog, PreviewFollowsEachOfItsThreeEvents)
{
    store.WriteProfileString(kLinkHistory, "0", "news.example");
    store.WriteProfileString(kLinkHistory, "1", "http://typed.example");
    LinkTagInfo record;
    record.accessMethod = 6;
    CLinkDlg dlg(nullptr, &record, Context());
    EXPECT_EQ(Text(&dlg, 1043), "mailto:");

    Destination(&dlg)->setEditText("me@example.com");   // the text edited
    EXPECT_EQ(Text(&dlg, 1043), "mailto:me@example.com");

    Method(&dlg)->setCurrentIndex(9);   // the method changed
    EXPECT_EQ(Text(&dlg, 1043), "me@example.com");

    Method(&dlg)->setCurrentIndex(0);
    // Qt sends no currentIndexChanged when the index stays the same, yet the edit text is replaced
    // by the entry. The preview must follow in that case too.
    Destination(&dlg)->setCurrentIndex(0);   // a history entry picked, the current one too
    EXPECT_EQ(Text(&dlg, 1043), "http://news.example");
    Destination(&dlg)->setCurrentIndex(1);
    EXPECT_EQ(Text(&dlg, 1043), "http://typed.example");
}

TEST_F(LinkDialog, EmptyDestinationIsRefusedWithFocusOnIt)
{
    LinkTagInfo record{"kept", 3};
    CLinkDlg dlg(nullptr, &record, Context());
    EXPECT_EQ(ComboText(&dlg, 1022), "");   // only the method is shown again
    // Differs from the record's 3, so a refused OK that stored even the method would be noticed
    // below.
    Method(&dlg)->setCurrentIndex(5);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(messages.texts, QStringList(LoadString(IDS_NEED_LINK_DESTINATION)));
    EXPECT_EQ(messages.icons, QList<MessageIcon>({MessageIcon::Warning}));
    EXPECT_EQ(FocusOf(&dlg), Item(&dlg, 1022));
    EXPECT_EQ(record, (LinkTagInfo{"kept", 3}));
    EXPECT_TRUE(store.writeLog().isEmpty());
}

// The history keeps what was typed, so the entry combines with whatever method
// is chosen next time; the record keeps the finished address.
TEST_F(LinkDialog, OkKeepsTheTypedTextInTheHistoryAndThePrefixedOneInTheRecord)
{
    LinkTagInfo record;
    CLinkDlg dlg(nullptr, &record, Context());
    SetComboText(&dlg, 1022, "ftp.example.com");
    Method(&dlg)->setCurrentIndex(1);
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(record, (LinkTagInfo{"ftp://ftp.example.com", 1}));
    EXPECT_EQ(LoadHistory(store, kLinkHistory), QStringList({"ftp.example.com"}));
}

// ---- The run ----------------------------------------------------------------

TEST_F(LinkDialog, CancelChangesNothingAndOnlyTheMethodCarriesOver)
{
    ScriptedDialogs dialogs;
    LinkTagInfo record;
    // Captures the record by reference, so what one run accepts is there for the next. The context
    // is made anew each time, and only its tag case differs.
    auto run = [&](int tagCase) {
        WizardContext ctx = Context();
        ctx.tagCase = tagCase;
        return RunTagWizard<CLinkDlg>(nullptr, ctx, record, BuildLinkTags);
    };
    dialogs.steps << [](QDialog &dlg) {
        SetComboText(&dlg, 1022, "Top");
        Item<QComboBox>(&dlg, 1004)->setCurrentIndex(8);
        dlg.accept();
    };
    const auto first = run(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->start, R"(<A NAME="Top">)");
    EXPECT_EQ(first->end, "</A>");

    dialogs.steps << [](QDialog &dlg) {
        // These checks run while the second dialog is open. The record holds Top by now, but the
        // field starts empty and only method 8 is shown again.
        EXPECT_EQ(ComboText(&dlg, 1022), "");
        EXPECT_EQ(Item<QComboBox>(&dlg, 1004)->currentIndex(), 8);
        SetComboText(&dlg, 1022, "cancelled");
        Item<QComboBox>(&dlg, 1004)->setCurrentIndex(2);
        dlg.reject();
    };
    EXPECT_FALSE(run(0));
    // Neither the cancelled text nor method 2 has reached the record, and the history below still
    // has just the accepted entry.
    EXPECT_EQ(record, (LinkTagInfo{"Top", 8}));
    EXPECT_EQ(LoadHistory(store, kLinkHistory), QStringList({"Top"}));
}

} // namespace
