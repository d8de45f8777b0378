#include "core/pagecharset.h"
#include <gtest/gtest.h>

// The mode a page opens in, from its bytes and the charset it names.
TEST(PageCharset, ThePageOpensInTheModeItsBytesAndItsCharsetAllow)
{
    const QByteArray pad(1100, ' ');
    struct Case {
        QByteArray page;
        QByteArray declared;   // as named
        TextEncoding mode;
    };
    const Case cases[] = {
        // Pure ASCII: as the page names itself.
        {"<html><p>plain", "", TextEncoding::Utf8},
        {"<meta charset=\"windows-1252\">", "windows-1252", TextEncoding::SingleByte},
        {"<META CHARSET='ISO-8859-1'>", "iso-8859-1", TextEncoding::SingleByte},
        {"<meta charset=iso-8859-15>", "iso-8859-15", TextEncoding::SingleByte},
        {"<meta charset=\" latin1 \">", "latin1", TextEncoding::SingleByte},
        {"<meta charset=\"utf-8\">", "utf-8", TextEncoding::Utf8},
        {"<meta charset=\"iso-8859-2\">", "iso-8859-2", TextEncoding::Utf8},   // not a Western single-byte page
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">", "windows-1252",
         TextEncoding::SingleByte},
        {"<meta content='text/html;charset=\"ISO-8859-1\"' http-equiv=content-type>", "iso-8859-1",
         TextEncoding::SingleByte},
        // A content without the http-equiv names nothing.
        {"<meta content=\"text/html; charset=windows-1252\">", "", TextEncoding::Utf8},
        // The first charset counts; comments and other tags' values are passed by.
        {"<meta charset=utf-8><meta charset=windows-1252>", "utf-8", TextEncoding::Utf8},
        {"<!-- <meta charset=windows-1252> --><p>", "", TextEncoding::Utf8},
        {"<p title=\"<meta charset=windows-1252>\">", "", TextEncoding::Utf8},
        {"<metadata charset=windows-1252>", "", TextEncoding::Utf8},
        // Browsers look at the first 1024 bytes only.
        {pad + "<meta charset=windows-1252>", "", TextEncoding::Utf8},
        // Valid UTF-8 with non-ASCII text stays UTF-8 whatever the page says.
        {"<meta charset=windows-1252><p>caf\xc3\xa9", "windows-1252", TextEncoding::Utf8},
        // Bytes that are not UTF-8 are one character per byte whatever the page says.
        {"<meta charset=utf-8><p>caf\xe9", "utf-8", TextEncoding::SingleByte},
        {"<p>\x93quoted\x94", "", TextEncoding::SingleByte},
        {"", "", TextEncoding::Utf8},
        {"<meta charset=", "", TextEncoding::Utf8},
        {"<meta charset=\"windows-1252", "windows-1252", TextEncoding::SingleByte},   // cut off by the end
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DeclaredCharset(c.page), c.declared) << c.page.toStdString();
        EXPECT_EQ(PageEncoding(c.page), c.mode) << c.page.toStdString();
    }
}

TEST(PageCharset, LabelsNameTheEncodingBrowsersReadThemAs)
{
    const struct {
        const char *label, *encoding;
    } cases[] = {
        {"windows-1252", "windows-1252"}, {"ISO-8859-1", "windows-1252"}, {"latin1", "windows-1252"},
        {"us-ascii", "windows-1252"},     {" cp1252 ", "windows-1252"},   {"iso-8859-15", "iso-8859-15"},
        {"l9", "iso-8859-15"},            {"utf-8", ""},                  {"iso-8859-2", ""},
        {"", ""},
    };
    for (const auto &c : cases) EXPECT_EQ(SingleByteCharset(c.label), QByteArray(c.encoding)) << c.label;
}
