#include "core/utf8.h"
#include <QByteArray>
#include <gtest/gtest.h>
#include <utility>

// What decides whether a document is edited as UTF-8: only well-formed text is.
TEST(Utf8, WellFormedTextOnly)
{
    const struct {
        const char *label;
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"empty", "", true},
        {"ASCII", "plain <b>text</b>\r\n", true},
        {"two, three and four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {"last code point U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"just below the surrogates U+D7FF", "\xED\x9F\xBF", true},
        {"just above the surrogates U+E000", "\xEE\x80\x80", true},
        {"surrogate U+D800", "\xED\xA0\x80", false},
        {"surrogate U+DFFF", "\xED\xBF\xBF", false},
        {"overlong two bytes C0", "\xC0\xAF", false},
        {"overlong two bytes C1", "\xC1\xBF", false},
        {"overlong three bytes", "\xE0\x9F\xBF", false},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead byte F5", "\xF5\x80\x80\x80", false},
        {"stray continuation byte", "a\x80z", false},
        {"two bytes cut at the end", "ok\xC3", false},
        {"three bytes cut at the end", "ok\xE2\x82", false},
        {"four bytes cut at the end", "ok\xF0\x9F\x98", false},
        {"a lead byte followed by ASCII", "\xC3z", false},
        {"windows-1252 text", "caf\xE9", false},
        {"a byte order mark, then NUL", QByteArray("\xEF\xBB\xBF\0", 4), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
        // A buffer that ends early is cut, whatever follows it in memory.
        if (c.valid && c.bytes.size() > 1 && static_cast<unsigned char>(c.bytes.back()) >= 0x80) {
            EXPECT_FALSE(IsValidUtf8(QByteArrayView(c.bytes).chopped(1)));
        }
    }
}

// Runs of ASCII are read several bytes at a time: a sequence anywhere in or
// after such a run is still read, whatever its place in the run.
TEST(Utf8, SequencesAtEveryPlaceInALongRun)
{
    for (int at = 0; at <= 20; ++at) {
        SCOPED_TRACE(at);
        const QByteArray run(24, 'a');
        for (const auto &[bytes, valid] : {std::pair<QByteArray, bool>{"\xC3\xA9", true}, {"\xFF", false}, {"\xE2\x82", false}})
            EXPECT_EQ(IsValidUtf8(QByteArray(run).insert(at, bytes)), valid) << bytes.toHex().constData();
        EXPECT_FALSE(IsValidUtf8(QByteArray(run.left(at)) + "\xC3"));   // cut at the very end
    }
}
