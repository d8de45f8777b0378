/*
 * Pins down how the tester list is cut out of its string and that the About dialog shows it. The
 * first test fixes the parsing of names split by bars; the second builds the dialog and leans on
 * that, comparing its list with the same function's result for the program's own string.
 */
#include "app/aboutdlg.h"
#include "app/aboutlist.h"
#include "core/stringids.h"
#include "framework/strings.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

TEST(AboutList, EntriesRunUpToTheFirstEmptyOneAndAreSorted)
{
    // Letter case does not count in the order: zoe, Bob, adam comes out as adam, Bob, zoe, though
    // B has a lower character code than a.
    const struct {
        const char *text;
        QStringList names;
    } cases[] = {
        {"Solo", {"Solo"}},
        {"Ann|Bob||", {"Ann", "Bob"}},
        {"zoe|Bob|adam||", {"adam", "Bob", "zoe"}},
        {"Ann||Hidden|Also hidden||", {"Ann"}},
        {"Ann|Bob", {"Ann", "Bob"}},
        {"||Hidden", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ThanksListNames(c.text), c.names);
    }
}

TEST(AboutDlg, ShowsTheSortedTestersAndCopyableAddresses)
{
    CAboutDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "About Marrowquill...");

    auto *list = dlg.findChild<QListWidget *>("1010");
    ASSERT_NE(list, nullptr);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    EXPECT_EQ(shown, ThanksListNames(LoadString(IDS_TESTERS)));
    // Without this, two empty lists would pass the comparison above.
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::NoSelection);

    for (const auto &[id, text] : {std::pair{"1035", LoadString(IDS_EMAIL)}, {"1036", LoadString(IDS_HOMEPAGE)}}) {
        SCOPED_TRACE(id);
        auto *edit = dlg.findChild<QLineEdit *>(id);
        ASSERT_NE(edit, nullptr);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(edit->text(), text);
        EXPECT_TRUE(edit->isReadOnly());
    }

    auto *icon = dlg.findChild<QLabel *>("128");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    QStringList texts;
    for (QLabel *l : dlg.findChildren<QLabel *>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Marrowquill\nVersion 3.0 - Beta 3\nLast modified on 6/24/96"));
}
