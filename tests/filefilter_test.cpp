#include "core/filefilter.h"
#include <gtest/gtest.h>

// The string table's filters as the file dialog reads them: ";" between
// patterns becomes " ", "*.*" becomes "*" so that files without a dot show.
TEST(FileFilter, StringTableFormToTheDialogsForm)
{
    const struct {
        const char *label;
        const char *filter;
        const char *expected;
    } cases[] = {
        {"patterns and every file", "Image Files (*.gif;*.jpg)|*.gif;*.jpg|All Files (*.*)|*.*||",
         "Image Files (*.gif *.jpg);;All Files (*)"},
        {"one pair", "Executable Files (*.exe)|*.exe||", "Executable Files (*.exe)"},
        {"a name without patterns in it", "Pages|*.htm;*.html||", "Pages (*.htm *.html)"},
        {"\"*.*\" only as a whole pattern", "Backups (*.*~)|*.*~;*.*||", "Backups (*.*~ *)"},
        {"empty patterns are dropped", "Text (*.txt)|*.txt;;||", "Text (*.txt)"},
        {"nothing", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FilterStringToQt(QString::fromUtf8(c.filter)).toStdString(), c.expected);
    }
}
