/*
 * Compares whole generated pages with stored golden files. Each case changes a NewDocumentInfo
 * that starts from the same fixed date, BuildPageTemplate turns it into text and a caret offset,
 * and the one test body checks both. The text must match the file byte for byte, and the caret
 * must lie in the empty lines before the end of the body.
 */
#include "core/stringids.h"
#include "framework/strings.h"
#include "newdoc/newdocumentinfo.h"
#include "newdoc/pagetemplate.h"
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Info = NewDocumentInfo;
constexpr COLORREF kWhite = MakeColorRef(255, 255, 255);

struct TemplateCase {
    // Also the test's name within the suite, so it must be unique and hold only letters, digits
    // and underscores.
    const char *name;
    const char *golden;   // the file under pagetemplate/, without ".htm"
    int tagCase;
    std::function<void(Info &)> change;   // from the initial values of 2 July 1996
};

QByteArray Golden(const char *name)
{
    QFile f(QStringLiteral(MQ_TEST_DATA_DIR "/pagetemplate/%1.htm").arg(name));
    // Opened without text translation, so the CR LF line ends count in the comparison. A file that
    // cannot be opened fails here, and the test goes on with empty bytes.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

class PageTemplateGolden : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(PageTemplateGolden, MatchesTheGoldenPageWithTheCaretInTheBody)
{
    // A fixed date rather than today's keeps pages that show the creation date equal to their
    // files.
    Info info(QDate(1996, 7, 2));
    GetParam().change(info);
    const PageTemplate page = BuildPageTemplate(info, GetParam().tagCase, LoadString(IDS_PAGE_BANNER));
    EXPECT_EQ(page.text.toUtf8(), Golden(GetParam().golden));

    // Three empty lines above </body>; the caret starts the middle one.
    const QString before = page.text.left(page.caretOffset);
    // The first line break ends the line of the last tag, the second is the first empty line. The
    // text after the caret then begins with the two other empty lines.
    EXPECT_TRUE(before.endsWith(">\r\n\r\n")) << before.right(12).toStdString();
    const QString after = page.text.mid(page.caretOffset);
    // Letter case is ignored because the upper_case case shares this check.
    EXPECT_EQ(after.compare("\r\n\r\n</body>\r\n\r\n</html>", Qt::CaseInsensitive), 0) << after.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageTemplateGolden,
    ::testing::Values(
        TemplateCase{"initial", "initial", 0, [](Info &) {}},
        TemplateCase{"no_author_no_date", "no_author_no_date", 0, [](Info &i) { i.creationDate.clear(); }},
        TemplateCase{"author_only", "author_only", 0,
                     [](Info &i) {
                         i.author = "Jane Doe";
                         i.creationDate.clear();
                         i.title = "Home";
                     }},
        TemplateCase{"upper_case", "upper_case", 1,
                     [](Info &i) {
                         i.author = "Jane Doe";
                         i.title = "Our Page";
                         i.image = "img/Sky.gif";
                         i.fixed = true;
                         i.colors = {{{true, kWhite}, {true, 0}, {true, MakeColorRef(0, 0, 255)},
                                      {true, MakeColorRef(128, 0, 128)}}};
                         i.face = "Arial Narrow";
                         i.size = 5;
                         i.soundFile = "snd/Tune.mid";
                         i.repeat = true;
                     }},
        TemplateCase{"fixed_without_image", "no_author_no_date", 0,
                     [](Info &i) {
                         i.creationDate.clear();
                         // No image is set, so this must change nothing: the expected file is the
                         // one for no_author_no_date. The next case does the same for repeat
                         // without a sound.
                         i.fixed = true;
                     }},
        TemplateCase{"repeat_without_sound", "no_author_no_date", 0,
                     [](Info &i) {
                         i.creationDate.clear();
                         i.repeat = true;
                     }},
        TemplateCase{"enabled_black", "enabled_black", 0,
                     [](Info &i) {
                         i.creationDate.clear();
                         // Black has the value 0, so only the flag can tell it from a colour that
                         // is not set. Text is the reverse: a colour with its flag off.
                         i.colors[Info::Background] = {true, 0};
                         i.colors[Info::Text] = {false, kWhite};
                     }},
        TemplateCase{"empty_face", "empty_face", 0,
                     [](Info &i) {
                         i.creationDate.clear();
                         i.face.clear();
                         i.size = 5;
                     }},
        TemplateCase{"full_body_line", "full_body_line", 0,
                     [](Info &i) {
                         i.creationDate.clear();
                         i.image = "bg.gif";
                         i.fixed = true;
                         i.colors[Info::Background] = {true, kWhite};
                         i.colors[Info::Text] = {true, 0};
                         i.soundFile = "a.wav";
                     }}),
    [](const ::testing::TestParamInfo<TemplateCase> &p) { return std::string(p.param.name); });

} // namespace
