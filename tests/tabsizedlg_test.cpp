/*
 * Checks the tab size dialog and the up-down control that steps the number in an edit field. Each
 * dialog test hands CTabSizeDlg a local int, and most of them then type into the child named 1007
 * and close the dialog with a button or accept(). The int afterwards shows whether the dialog
 * wrote back to it. The last test drives UpDownControl alone, on a bare QLineEdit and with made-up
 * key presses.
 */
#include "app/tabsizedlg.h"
#include "framework/updowncontrol.h"
#include "support/fakes.h"
#include <QKeyEvent>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
QLineEdit *Value(CTabSizeDlg &dlg) { return dlg.findChild<QLineEdit *>("1007"); }
UpDownControl *Spin(CTabSizeDlg &dlg) { return dlg.findChild<UpDownControl *>("1008"); }
} // namespace

TEST(TabSizeDlg, OpensOnTheCurrentSizeWithTheSpinnerRange)
{
    int tabSize = 8;
    CTabSizeDlg dlg(tabSize);
    ASSERT_NE(Value(dlg), nullptr);
    ASSERT_NE(Spin(dlg), nullptr);
    EXPECT_EQ(dlg.windowTitle(), "Tab Size");
    EXPECT_EQ(Value(dlg)->text(), "8");
    EXPECT_EQ(Spin(dlg)->minimum(), 1);
    EXPECT_EQ(Spin(dlg)->maximum(), 32767);
}

TEST(TabSizeDlg, RefusesSizesBelowOneAndKeepsTheTextSelected)
{
    // The last entry is too large for a 32-bit int and must get the same message as empty text or
    // letters.
    for (const char *typed : {"", "0", "abc", "-3", "00", "99999999999"}) {
        SCOPED_TRACE(typed);
        ScriptedMessages messages;
        int tabSize = 4;
        CTabSizeDlg dlg(tabSize);
        dlg.show();
        Value(dlg)->setText(typed);
        // Clears the selection first, so the selectedText() check below can only pass if the
        // refusal itself selected the text.
        Value(dlg)->deselect();
        dlg.findChild<QPushButton *>("1")->click();

        EXPECT_EQ(messages.texts, QStringList{"The tab size must be at least 1 character"});
        EXPECT_EQ(messages.icons, QList<MessageIcon>{MessageIcon::Warning});
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(tabSize, 4);
        EXPECT_EQ(dlg.focusWidget(), Value(dlg));
        EXPECT_EQ(Value(dlg)->selectedText(), typed);
    }
}

TEST(TabSizeDlg, OkStoresWhatWasTypedEvenAboveTheSpinnerRange)
{
    // 40000 lies above the spinner's maximum of 32767 and is still stored: the range limits the
    // steps, not the typing.
    for (const auto &[typed, stored] : {std::pair{"1", 1}, {"12", 12}, {"40000", 40000}}) {
        SCOPED_TRACE(typed);
        ScriptedMessages messages;
        int tabSize = 4;
        CTabSizeDlg dlg(tabSize);
        Value(dlg)->setText(typed);
        dlg.accept();
        EXPECT_TRUE(messages.texts.isEmpty());
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(tabSize, stored);
    }
}

TEST(TabSizeDlg, CancelStoresNothing)
{
    int tabSize = 4;
    CTabSizeDlg dlg(tabSize);
    Value(dlg)->setText("9");
    dlg.findChild<QPushButton *>("2")->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(tabSize, 4);
}

TEST(UpDownControl, StepsFromTheTypedNumberAndStopsAtTheEnds)
{
    QLineEdit edit;
    UpDownControl spin(&edit);
    spin.SetRange(1, 32767);
    spin.SetPosition(0);
    EXPECT_EQ(edit.text(), "1");   // positions are clamped to the range

    // The typed number is clamped before the step is taken: 50000 becomes 32767, and one down
    // gives 32766. Stepping first would give 49999, which clamps to 32767.
    const struct {
        const char *typed;
        Qt::Key key;
        const char *after;
    } cases[] = {
        {"7", Qt::Key_Up, "8"},
        {"7", Qt::Key_Down, "6"},
        {"1", Qt::Key_Down, "1"},
        {"32767", Qt::Key_Up, "32767"},
        {"50000", Qt::Key_Down, "32766"},
        {"", Qt::Key_Up, "2"},   // no number: from the last position, 1
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Resets the last position, which the empty text falls back on. It has to come before
        // setText(), because setting a position also rewrites the text.
        spin.SetPosition(1);
        edit.setText(c.typed);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(&edit, &press);
        EXPECT_EQ(edit.text(), c.after);
    }
}
