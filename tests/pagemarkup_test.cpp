/*
 * Checks how the start of a document decides between classic and HTML 5 markup. A table drives
 * PageMarkupOf directly, each row with the option off and then on. A second test goes through a
 * hosted view, editing its text and setting the host's option between calls.
 */
#include "core/commandids.h"
#include "core/pagemarkup.h"
#include "support/fakeviewhost.h"
#include <gtest/gtest.h>

namespace {

constexpr PageMarkup C = PageMarkup::Classic, H = PageMarkup::Html5;

struct DoctypeCase {
    const char *name;
    QByteArray start;
    // These differ only where no doctype is recognised: there the option turns Classic into Html5.
    // A doctype that has begun decides alone.
    PageMarkup withoutOption, withOption;
};

// The doctype padded here is 15 bytes long. After kDoctypeWindow - 15 blanks its last byte is the
// last one in the window; one blank more cuts it off, which still counts as a classic doctype.
// After kDoctypeWindow blanks none of it is inside, so the page counts as having none.
QByteArray Padded(qsizetype blanks, const char *then) { return QByteArray(blanks, ' ') + then; }

const DoctypeCase kDoctypes[] = {
    {"plain", "<!DOCTYPE html>\r\n<html>", H, H},
    {"lower case", "<!doctype html>", H, H},
    {"mixed case", "<!DocType HTML>", H, H},
    {"blanks before the end", "<!DOCTYPE html \r\n\t>", H, H},
    {"byte order mark", "\xef\xbb\xbf<!DOCTYPE html>", H, H},
    {"blanks and comments first", "\r\n  <!-- a -->\n<!---->  <!-- b -- c --><!DOCTYPE html>", H, H},
    {"legacy compat", "<!DOCTYPE html SYSTEM \"about:legacy-compat\">", H, H},
    {"legacy compat, single quotes", "<!doctype html system 'about:legacy-compat'>", H, H},
    {"public id is classic", "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\">", C, C},
    {"other system id is classic", "<!DOCTYPE html SYSTEM \"about:other\">", C, C},
    {"html with more letters", "<!DOCTYPE htmlx>", C, C},
    {"no blank after doctype", "<!DOCTYPEhtml>", C, C},
    {"no doctype", "<html><head>", C, H},
    {"empty document", "", C, H},
    {"fragment", "<p>Hello</p>", C, H},
    {"a later doctype is ignored", "<p>x</p>\r\n<!DOCTYPE html>", C, H},
    {"doctype after text", "x<!DOCTYPE html>", C, H},
    {"unclosed comment", "<!-- <!DOCTYPE html>", C, H},
    {"byte order mark not at the start", " \xef\xbb\xbf<!DOCTYPE html>", C, H},
    {"doctype inside the window", Padded(kDoctypeWindow - 15, "<!DOCTYPE html>"), H, H},
    {"doctype cut by the window", Padded(kDoctypeWindow - 14, "<!DOCTYPE html>"), C, C},
    {"doctype past the window", Padded(kDoctypeWindow, "<!DOCTYPE html>"), C, H},
};

TEST(PageMarkup, DoctypeRule)
{
    for (const DoctypeCase &c : kDoctypes) {
        EXPECT_EQ(PageMarkupOf(c.start, false), c.withoutOption) << c.name;
        EXPECT_EQ(PageMarkupOf(c.start, true), c.withOption) << c.name;
    }
}

TEST(PageMarkup, ViewFollowsEditsAtTheStartAndTheOption)
{
    HostedView v("<html><body>x</body></html>");
    FakeViewHost &host = *v.host;
    EXPECT_EQ(v->pageMarkup(), C);
    EXPECT_EQ(v->wizardContext().markup, C);

    v->SetSelection(0, 0);
    v->ReplaceSelection("<!DOCTYPE html>\r\n");
    EXPECT_EQ(v->pageMarkup(), H);
    EXPECT_EQ(v->wizardContext().markup, H);

    // Ten characters come before the word html, so 10 to 14 selects just that word.
    v->SetSelection(10, 14);   // the doctype gets a public id
    v->ReplaceSelection("HTML PUBLIC \"x\"");
    EXPECT_EQ(v->pageMarkup(), C);
    host.options.html5WithoutDoctype = 1;
    EXPECT_EQ(v->pageMarkup(), C);   // a classic doctype stays classic

    HostedView fragment("<p>x</p>");
    // Set after the view was made, so the view may not settle its answer at construction.
    fragment.host->options.html5WithoutDoctype = 1;
    EXPECT_EQ(fragment->pageMarkup(), H);
}

} // namespace
