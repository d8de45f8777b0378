/*
 * Checks how a chosen file's path is written for a document: relative to the document's folder,
 * with forward slashes, or both. A table of cases feeds one parameterized test, instantiated once
 * for drive paths and once for POSIX paths, and each row becomes a test with its own name. Plain
 * tests then cover the slash conversion alone and the function that combines both steps under two
 * switches. Nothing touches the disk, since the paths are only text.
 */
#include "core/pathformat.h"
#include <gtest/gtest.h>

namespace {

struct RelativeCase {
    const char *name;
    // The base is a document's path, so its last part doesn't count as a folder: from
    // C:\web\site\index.htm to C:\web\art\pic.gif, C:\web is shared, one step leaves site, and the
    // result is ..\art\pic.gif.
    const char *base;
    const char *target;
    // Equals the target unchanged where the two can't be related, as with another drive, an empty
    // base or a target that is already relative.
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would show the struct's
// raw bytes.
void PrintTo(const RelativeCase &c, std::ostream *os) { *os << c.name; }

// GoogleTest takes only letters, digits and underscores here, unique within one instantiation;
// same_folder may appear in both because the prefixes Drive and Posix differ.
std::string CaseName(const ::testing::TestParamInfo<RelativeCase> &info) { return info.param.name; }

class RelativePath : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(RelativePath, RelatesTargetToTheBaseFolder)
{
    const RelativeCase &c = GetParam();
    EXPECT_EQ(MakeRelativePath(c.base, c.target).toStdString(), c.expected);
}

// Drive paths, with the base C:\web\site\index.htm unless a case says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Drive, RelativePath,
    ::testing::Values(
        RelativeCase{"same_folder", R"(C:\web\site\index.htm)", R"(C:\web\site\pic.gif)", "pic.gif"},
        RelativeCase{"subfolder", R"(C:\web\site\index.htm)", R"(C:\web\site\img\pic.gif)", R"(img\pic.gif)"},
        RelativeCase{"parent", R"(C:\web\site\index.htm)", R"(C:\web\pic.gif)", R"(..\pic.gif)"},
        RelativeCase{"sibling", R"(C:\web\site\index.htm)", R"(C:\web\art\pic.gif)", R"(..\art\pic.gif)"},
        RelativeCase{"name_prefix_is_not_common", R"(C:\web\site\index.htm)", R"(C:\web\sites\pic.gif)",
                     R"(..\sites\pic.gif)"},
        RelativeCase{"other_drive", R"(C:\web\site\index.htm)", R"(D:\pic.gif)", R"(D:\pic.gif)"},
        RelativeCase{"folders_without_case", R"(c:\WEB\Site\index.htm)", R"(C:\web\site\img\pic.gif)",
                     R"(img\pic.gif)"},
        RelativeCase{"root_file_base", R"(C:\index.htm)", R"(C:\web\pic.gif)", R"(web\pic.gif)"},
        RelativeCase{"to_root", R"(C:\web\site\index.htm)", R"(C:\pic.gif)", R"(..\..\pic.gif)"},
        RelativeCase{"dots_resolved", R"(C:\web\.\site\x\..\index.htm)", R"(C:\web\art\..\site\pic.gif)",
                     "pic.gif"},
        RelativeCase{"unc_target", R"(C:\web\index.htm)", R"(\\server\share\pic.gif)", R"(\\server\share\pic.gif)"},
        RelativeCase{"forward_slash_base", "C:/web/index.htm", R"(C:\web\pic.gif)", R"(C:\web\pic.gif)"},
        RelativeCase{"relative_target", R"(C:\web\index.htm)", R"(img\pic.gif)", R"(img\pic.gif)"},
        RelativeCase{"empty_base", "", R"(C:\web\pic.gif)", R"(C:\web\pic.gif)"}),
    CaseName);

// Absolute POSIX paths, with case and "/" steps.
INSTANTIATE_TEST_SUITE_P(
    Posix, RelativePath,
    ::testing::Values(
        RelativeCase{"same_folder", "/web/site/index.htm", "/web/site/pic.gif", "pic.gif"},
        RelativeCase{"subfolder", "/web/site/index.htm", "/web/site/img/pic.gif", "img/pic.gif"},
        RelativeCase{"sibling_with_common_prefix", "/web/site/index.htm", "/web/sites/pic.gif", "../sites/pic.gif"},
        RelativeCase{"root_level_file", "/web/site/index.htm", "/pic.gif", "../../pic.gif"},
        RelativeCase{"document_at_root", "/index.htm", "/web/pic.gif", "web/pic.gif"},
        RelativeCase{"different_top_folders", "/home/ann/site/index.htm", "/srv/art/pic.gif",
                     "../../../srv/art/pic.gif"},
        RelativeCase{"case_counts", "/web/Site/index.htm", "/web/site/pic.gif", "../site/pic.gif"},
        RelativeCase{"dots_and_double_slashes", "/web//site/./index.htm", "/web/site/x/../img/pic.gif",
                     "img/pic.gif"},
        RelativeCase{"dotdot_above_root", "/../web/index.htm", "/web/pic.gif", "pic.gif"},
        RelativeCase{"backslash_is_a_name_character", "/web/a\\b/index.htm", "/web/a\\b/pic.gif", "pic.gif"},
        RelativeCase{"drive_target", "/web/index.htm", R"(C:\web\pic.gif)", R"(C:\web\pic.gif)"},
        RelativeCase{"drive_base", R"(C:\web\index.htm)", "/web/pic.gif", "/web/pic.gif"},
        RelativeCase{"relative_target", "/web/index.htm", "img/pic.gif", "img/pic.gif"}),
    CaseName);

TEST(ForwardSlashes, TurnsEveryBackslashAndNothingElse)
{
    // In the raw string the doubled backslash is two characters, so two slashes come out; they are
    // not merged.
    EXPECT_EQ(ForceForwardSlashes(R"(C:\web\\img/a b.gif)"), "C:/web//img/a b.gif");
    EXPECT_EQ(ForceForwardSlashes(""), "");
}

// The chosen file C:\web\img\a.gif for the document C:\web\index.htm.
TEST(ChosenPath, AppliesRelativeThenSlashes)
{
    const QString doc = R"(C:\web\index.htm)", chosen = R"(C:\web\img\a.gif)";
    // Relating gives img\a.gif, then the slash step turns its one backslash.
    EXPECT_EQ(FormatChosenPath(chosen, doc, true, true), "img/a.gif");
    EXPECT_EQ(FormatChosenPath(chosen, doc, true, false), R"(img\a.gif)");
    EXPECT_EQ(FormatChosenPath(chosen, doc, false, true), "C:/web/img/a.gif");
    EXPECT_EQ(FormatChosenPath(chosen, doc, false, false), chosen);
    // The slash step still applies when there is no document to relate to.
    EXPECT_EQ(FormatChosenPath(chosen, "", true, true), "C:/web/img/a.gif");   // untitled: absolute
}

} // namespace
