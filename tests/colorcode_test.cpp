/*
 * Checks how a colour value becomes "#RRGGBB" text, which named colours are offered, and how the
 * colour chooser and the command around it hand a colour back. The chooser tests drive a real
 * dialog: a pick in the list or an answer from the custom colour dialog changes the working
 * colour, and accepting copies it to the caller's variable. Custom colours take a separate path
 * through the profile store, so they outlive a cancelled chooser and reach the next one. Answers
 * and dialog steps are queued before the call that consumes them.
 */
#include "core/colorcode.h"
#include "core/profilestore.h"
#include "editor/charcolorcommands.h"
#include "editor/colorcodedlg.h"
#include "editor/dialogsupport.h"
#include "support/fakes.h"
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(ColorCode, FormatsRedFirstInUpperCaseHex)
{
    EXPECT_EQ(FormatColorCode(0), "#000000");
    EXPECT_EQ(FormatColorCode(MakeColorRef(255, 128, 0)), "#FF8000");
    EXPECT_EQ(FormatColorCode(MakeColorRef(0, 0, 255)), "#0000FF");   // blue is the high byte of the value
    // The low byte is red: 0xEF comes first, then 0xCD for green and 0xAB for blue, so the digits
    // read in the reverse order of the literal.
    EXPECT_EQ(FormatColorCode(0x00ABCDEF), "#EFCDAB");
    EXPECT_EQ(FormatColorCode(0xFF000000), "#000000");                 // the top byte is not part of it
}

TEST(ColorCode, NamedTableInListOrder)
{
    QStringList rows;
    // Name and code are joined into one row, so a changed order, spelling or value shows up in a
    // single comparison. The half-bright colours use 7F, not 80.
    for (const NamedColor &c : NamedColorTable) rows << QString("%1 %2").arg(c.name, FormatColorCode(c.color));
    EXPECT_EQ(rows, QStringList({"Aqua #00FFFF", "Black #000000", "Blue #0000FF", "Fuchsia #FF00FF", "Gray #7F7F7F",
                                 "Green #007F00", "Lime #00FF00", "Maroon #7F0000", "Navy #00007F", "Olive #7F7F00",
                                 "Purple #7F007F", "Red #FF0000", "Silver #BFBFBF", "Teal #007F7F",
                                 "White #FFFFFF", "Yellow #FFFF00"}));
}

// The controls are reached by number: 1009 is the list of names, 1010 the button for custom
// colours, and 1008 shows the working colour as its background.
class ColorChooser : public ::testing::Test {
protected:
    void Pick(CColorCodeDlg &dlg, const QString &name)
    {
        auto *list = DialogItem<QListWidget>(&dlg, 1009);
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).first());
    }
    void Custom(CColorCodeDlg &dlg) { DialogItem<QPushButton>(&dlg, 1010)->click(); }
    // Sixteen distinct colours for the custom slots. Slot 5 of base 9 is (9, 5, 80), and the last
    // slot's blue is 240, still within a byte. The base tells one set from another.
    static QList<QColor> Shades(int base)
    {
        QList<QColor> out;
        for (int i = 0; i < 16; ++i) out << QColor(base, i, 16 * i);
        return out;
    }

    MemoryProfileStore store;
    // Records each request with its initial and custom colours. With no answer queued, the custom
    // colour dialog counts as cancelled.
    ScriptedColorDialogs colorDialogs;
};

TEST_F(ColorChooser, OpensWithNothingSelectedAndOkReturnsTheColourPassedIn)
{
    COLORREF color = MakeColorRef(255, 0, 0);   // a named colour, still not selected
    CColorCodeDlg dlg(nullptr, color, store);
    EXPECT_TRUE(DialogItem<QListWidget>(&dlg, 1009)->selectedItems().isEmpty());
    EXPECT_EQ(DialogItem<QListWidget>(&dlg, 1009)->count(), 16);
    dlg.accept();
    EXPECT_EQ(color, MakeColorRef(255, 0, 0));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(ColorChooser, NamedColourOnOkAndCancelKeepsTheCallers)
{
    COLORREF color = 0;
    {
        // The inner block destroys the cancelled dialog before the colour is checked, so neither
        // rejecting nor destroying it may write to the caller's variable.
        CColorCodeDlg dlg(nullptr, color, store);
        Pick(dlg, "Gray");
        EXPECT_EQ(dlg.workingColor(), MakeColorRef(127, 127, 127));
        EXPECT_EQ(DialogItem<QWidget>(&dlg, 1008)->palette().color(QPalette::Disabled, QPalette::Window),
                  QColor(127, 127, 127));
        dlg.reject();
    }
    EXPECT_EQ(color, 0u);
    CColorCodeDlg dlg(nullptr, color, store);
    Pick(dlg, "Silver");
    dlg.accept();
    EXPECT_EQ(FormatColorCode(color), "#BFBFBF");
}

TEST_F(ColorChooser, CustomReadsTheStoredColoursAndSavesThemOnlyOnItsOk)
{
    // Each slot is stored under its decimal index, with the colour value as a signed integer. Only
    // slot 3 exists here; the other slots must fall back to black.
    store.WriteProfileInt(kCustomColorsSection, "3", static_cast<int32_t>(MakeColorRef(1, 2, 3)));
    COLORREF color = MakeColorRef(10, 20, 30);
    CColorCodeDlg dlg(nullptr, color, store);
    Pick(dlg, "Navy");
    Custom(dlg);   // cancelled: nothing written, Navy stays
    ASSERT_EQ(colorDialogs.requests.size(), 1);
    EXPECT_EQ(colorDialogs.requests[0].initial, QColor(0, 0, 127));
    ASSERT_EQ(colorDialogs.requests[0].customColors.size(), 16);
    EXPECT_EQ(colorDialogs.requests[0].customColors[3], QColor(1, 2, 3));
    EXPECT_EQ(colorDialogs.requests[0].customColors[0], QColor(0, 0, 0));   // missing values are black
    EXPECT_FALSE(store.contains(kCustomColorsSection, "0"));
    EXPECT_EQ(dlg.workingColor(), MakeColorRef(0, 0, 127));

    colorDialogs.answers << ColorDialogAnswer{true, QColor(200, 100, 50), Shades(9)};
    Custom(dlg);
    EXPECT_EQ(dlg.workingColor(), MakeColorRef(200, 100, 50));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(LoadCustomColors(store)[i], MakeColorRef(9, i, 16 * i)) << i;
    // Row 8 is Navy, picked earlier. The working colour and the selected row may therefore
    // disagree after a custom colour.
    EXPECT_EQ(DialogItem<QListWidget>(&dlg, 1009)->currentRow(), 8);   // the list's selection stays

    dlg.reject();   // the chooser cancelled: the custom colours stay saved, the caller's colour does not change
    EXPECT_EQ(color, MakeColorRef(10, 20, 30));
    EXPECT_EQ(LoadCustomColors(store)[5], MakeColorRef(9, 5, 80));
}

TEST_F(ColorChooser, CustomColoursReachTheNextChooser)
{
    COLORREF a = 0, b = 0;
    CColorCodeDlg first(nullptr, a, store);
    colorDialogs.answers << ColorDialogAnswer{true, QColor(1, 1, 1), Shades(42)};
    Custom(first);
    // Created after the first chooser has saved its colours, while that one is still open and not
    // accepted. The store is what links the two.
    CColorCodeDlg second(nullptr, b, store);
    Custom(second);
    ASSERT_EQ(colorDialogs.requests.size(), 2);
    EXPECT_EQ(colorDialogs.requests[1].customColors, Shades(42));
}

TEST_F(ColorChooser, ColorCodeCommandStartsBlackAndRemembersTheLastOk)
{
    ScriptedDialogs dialogs;
    const WizardContext ctx{store, "", 1};
    COLORREF remembered = 0;
    // A value no step would report, so the later check for 0 also proves that the queued step ran.
    COLORREF seen = 0xFFFFFFFF;
    dialogs.steps << [&](QDialog &d) {
        auto &dlg = static_cast<CColorCodeDlg &>(d);
        seen = dlg.workingColor();
        Pick(dlg, "Red");
        dlg.accept();
    };
    const auto text = RunColorCodeWizard(nullptr, ctx, remembered);
    ASSERT_TRUE(text);
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(text->start, "#FF0000");   // upper-case tags change nothing here
    EXPECT_EQ(text->end, "");

    dialogs.steps << [&](QDialog &d) {
        auto &dlg = static_cast<CColorCodeDlg &>(d);
        seen = dlg.workingColor();
        Pick(dlg, "Blue");
        dlg.reject();
    };
    // Cancelling gives no text and leaves the remembered colour at Red, although Blue was the
    // working colour when the dialog closed.
    EXPECT_FALSE(RunColorCodeWizard(nullptr, ctx, remembered));
    EXPECT_EQ(seen, MakeColorRef(255, 0, 0));
    EXPECT_EQ(remembered, MakeColorRef(255, 0, 0));
}

} // namespace
