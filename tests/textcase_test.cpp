/*
 * Checks the conversion of document bytes to upper and lower case in both encodings. For UTF-8 the
 * tables cover cased letters of several scripts and malformed sequences, which must come out as
 * they went in. For single-byte text a few written-out letters are compared first, then all 256
 * byte values against results worked out with Qt's codec.
 */
#include "editor/textcase.h"
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Stops at the first zero byte, so the row with a zero inside passes its length to QByteArray
// directly.
QByteArray U8(const char *s) { return QByteArray(s); }

TEST(TextCaseUtf8, ConvertsEveryCasedLetter)
{
    const struct {
        QByteArray text, upper, lower;
    } cases[] = {
        {"<a href=x>Link</a>", "<A HREF=X>LINK</A>", "<a href=x>link</a>"},
        {U8("Café À la carte"), U8("CAFÉ À LA CARTE"), U8("café à la carte")},
        {U8("Привет Ωμέγα"), U8("ПРИВЕТ ΩΜΈΓΑ"), U8("привет ωμέγα")},
        {U8("😀 1 + 2 &amp;"), U8("😀 1 + 2 &AMP;"), U8("😀 1 + 2 &amp;")},
        {U8("straße"), U8("STRASSE"), U8("straße")},   // the byte length changes
        {QByteArray("a\0b", 3), QByteArray("A\0B", 3), QByteArray("a\0b", 3)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ToUpperCase(c.text, TextEncoding::Utf8), c.upper);
        EXPECT_EQ(ToLowerCase(c.text, TextEncoding::Utf8), c.lower);
    }
}

TEST(TextCaseUtf8, InvalidBytesPassThroughUnchanged)
{
    // The literals are split because a hex escape takes in every hex digit that follows: "\xc3"
    // and "e" written together would be read as one number.
    const struct {
        const char *what;
        QByteArray text, upper;
    } cases[] = {
        {"stray bytes around letters", "\xff" "\xc3\xa9" "\xfe" "a", "\xff" "\xc3\x89" "\xfe" "A"},
        {"cut-off sequence at the end", "\xc3\xa9" "\xc3", "\xc3\x89" "\xc3"},
        {"lone continuation byte", "\xa9" "e", "\xa9" "E"},
        {"overlong form", "\xc0\xaf" "e", "\xc0\xaf" "E"},
        {"encoded surrogate", "\xed\xa0\x80" "e", "\xed\xa0\x80" "E"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80" "e", "\xf4\x90\x80\x80" "E"},
        {"lead byte followed by a letter", "\xc3" "e" "\xc3\xa9", "\xc3" "E" "\xc3\x89"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ToUpperCase(c.text, TextEncoding::Utf8), c.upper);
        // Lower-casing the upper-case form must give the same bytes as lower-casing the original,
        // so the malformed bytes have to survive both conversions.
        EXPECT_EQ(ToLowerCase(c.upper, TextEncoding::Utf8), ToLowerCase(c.text, TextEncoding::Utf8));
    }
}

// Windows-1252 bytes written out, so the test does not depend on this file's encoding.
TEST(TextCaseSingleByte, ConvertsWindows1252Letters)
{
    // Most pairs lie 0x20 apart, as e0 and c0 do, but 9a and 8a are 0x10 apart and ff and 9f are
    // 0x60 apart, so one fixed distance would not do.
    const QByteArray lower("abc \xe0\xe9\xfe\xf0 \x9a\x9c\x9e\xff");
    const QByteArray upper("ABC \xc0\xc9\xde\xd0 \x8a\x8c\x8e\x9f");
    EXPECT_EQ(ToUpperCase(lower, TextEncoding::SingleByte), upper);
    EXPECT_EQ(ToLowerCase(upper, TextEncoding::SingleByte), lower);

    // Sharp s and micro have no upper case in windows-1252; the signs are no letters.
    const QByteArray caseless("\xdf\xb5\xd7\xf7 1\0\x80\x81", 9);
    // The length of 9 is given above because the text holds a zero byte, which has to pass through
    // too.
    EXPECT_EQ(ToUpperCase(caseless, TextEncoding::SingleByte), caseless);
    EXPECT_EQ(ToLowerCase(caseless, TextEncoding::SingleByte), caseless);

    // UTF-8 bytes in a single-byte document are two characters each.
    EXPECT_EQ(ToLowerCase("\xc3\x89", TextEncoding::SingleByte), QByteArray("\xe3\x89"));
}

// Every byte against Qt's own windows-1252 codec and Unicode case mapping.
TEST(TextCaseSingleByte, AgreesWithTheWindows1252Codec)
{
    if (!QStringDecoder("windows-1252").isValid()) GTEST_SKIP() << "no windows-1252 codec";
    // Works out the expected byte by decoding, changing case and encoding again: e9 is é, becomes
    // É and gives c9. The byte stays as it is when there is no single-byte answer.
    auto expected = [](uchar b, bool upper) {
        QStringDecoder decode("windows-1252");
        const QString c = decode(QByteArray(1, char(b)));
        const QString mapped = upper ? c.toUpper() : c.toLower();
        // Sharp s (df) leaves here, since its upper case is the two letters SS.
        if (mapped.size() != 1 || mapped == c) return b;
        QStringEncoder encode("windows-1252", QStringConverter::Flag::Stateless);
        const QByteArray back = encode(mapped);
        // The upper case of micro (b5) is a Greek letter that windows-1252 lacks. Decoding the
        // result again also makes sure that a substitute such as "?" is not taken for the answer.
        if (encode.hasError() || back.size() != 1 || QStringDecoder("windows-1252")(back) != mapped) return b;
        return uchar(back[0]);
    };
    // The arrays start uninitialized, so the loop has to set all 256 places.
    QByteArray all(256, Qt::Uninitialized), upper(256, Qt::Uninitialized), lower(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b) {
        all[b] = char(b);
        upper[b] = char(expected(uchar(b), true));
        lower[b] = char(expected(uchar(b), false));
    }
    EXPECT_EQ(ToUpperCase(all, TextEncoding::SingleByte), upper);
    EXPECT_EQ(ToLowerCase(all, TextEncoding::SingleByte), lower);
}

} // namespace
