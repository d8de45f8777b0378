/*
 * Follows a character on its way to a numeric reference such as &#065;. CharacterCode picks the
 * number for the document's encoding, FormatCharReference writes it out, and CInsertCharDlg shows
 * the result as the user types. OK puts that reference in the record, and RunCharacterWizard
 * returns it as the text to insert, with an empty end part.
 */
#include "core/profilestore.h"
#include "editor/charcolorcommands.h"
#include "editor/charentity.h"
#include "editor/dialogsupport.h"
#include "editor/insertchardlg.h"
#include "support/fakes.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Short numbers are filled with zeros to three digits and longer ones are not cut: 7 gives 007,
// while 8364 stays as it is.
TEST(CharReference, AtLeastThreeDigits)
{
    const QList<QPair<char32_t, QString>> cases = {
        {65, "&#065;"}, {7, "&#007;"}, {233, "&#233;"}, {32, "&#032;"}, {0, "&#000;"},
        {8364, "&#8364;"}, {0x1F600, "&#128512;"},
    };
    for (const auto &[code, text] : cases) EXPECT_EQ(FormatCharReference(code), text) << text.toStdString();
}

// In a single-byte document the code is the windows-1252 byte, so the euro sign is 128 there but
// 8364 in UTF-8. The letter é is 233 in both, because byte and code point agree for it.
TEST(CharReference, CodeFollowsWhatTheDocumentHolds)
{
    struct Case {
        char32_t ch;
        TextEncoding encoding;
        char32_t code;
    } const cases[] = {
        {U'A', TextEncoding::Utf8, 65},          {U'é', TextEncoding::SingleByte, 233},
        {U'é', TextEncoding::Utf8, 233},         {U'€', TextEncoding::Utf8, 8364},
        {U'€', TextEncoding::SingleByte, 128},   {U'Ÿ', TextEncoding::SingleByte, 159},
        {U'Ω', TextEncoding::SingleByte, 937},   // no windows-1252 byte: its own number
    };
    for (const Case &c : cases) EXPECT_EQ(CharacterCode(c.ch, c.encoding), c.code) << uint(c.ch);
}

TEST(CharReference, OffersTheVisibleCharactersOnly)
{
    const QStringList offered = OfferedCharacters();
    // 94 characters from 33 to 126 plus 95 from 161 to 255 make 189. That puts ~ at index 93 and
    // 161 right after it. The assertion also protects the indexed reads below.
    ASSERT_EQ(offered.size(), 189);
    EXPECT_EQ(offered.first(), "!");
    EXPECT_EQ(offered[93], "~");
    EXPECT_EQ(offered[94], QString(QChar(161)));
    EXPECT_EQ(offered.last(), QString(QChar(255)));
    EXPECT_FALSE(offered.contains(" "));
}

class InsertChar : public ::testing::Test {
protected:
    QComboBox *Field() { return DialogItem<QComboBox>(&dlg, 1077); }
    QString Reference() { return DialogItem<QLineEdit>(&dlg, 1012)->text(); }
    bool OkEnabled() { return DialogItem<QPushButton>(&dlg, 1)->isEnabled(); }

    // Must stay above dlg: members are built in the order they are declared, and the dialog is
    // given this record's address.
    CharEntityInfo record{"&#066;"};
    CInsertCharDlg dlg{nullptr, &record, TextEncoding::Utf8};
};

TEST_F(InsertChar, StartsEmptyWithOkDisabledWhateverTheRecordHolds)
{
    EXPECT_EQ(Field()->currentText(), "");
    EXPECT_EQ(Field()->currentIndex(), -1);
    EXPECT_EQ(Field()->count(), 189);
    EXPECT_EQ(Reference(), "");
    EXPECT_FALSE(OkEnabled());
}

TEST_F(InsertChar, TypingShowsTheReferenceAndEmptyingDisablesOk)
{
    Field()->setEditText(" ");   // not in the list, but it can be typed
    EXPECT_EQ(Reference(), "&#032;");
    EXPECT_TRUE(OkEnabled());
    Field()->setEditText("xyz");   // more than one: cut to the first
    EXPECT_EQ(Field()->currentText(), "x");
    EXPECT_EQ(Reference(), "&#120;");
    EXPECT_EQ(Field()->lineEdit()->selectedText(), "x");   // the next key replaces it
    Field()->setEditText("");
    EXPECT_EQ(Reference(), "");
    EXPECT_FALSE(OkEnabled());
}

TEST_F(InsertChar, PickingFromTheListAndOkStoresTheReference)
{
    // findText matches the whole text and its letter case by default, so this finds A and not a.
    Field()->setCurrentIndex(Field()->findText("A"));
    EXPECT_EQ(Reference(), "&#065;");
    EXPECT_TRUE(OkEnabled());
    dlg.accept();
    // The reference the record started with, &#066;, has been replaced.
    EXPECT_EQ(record.text, "&#065;");
}

TEST_F(InsertChar, CharacterBeyondTheBasicPlaneIsOneCharacter)
{
    // The emoji takes two UTF-16 units, so the cut to one character has to count code points;
    // cutting after one QChar would leave half a pair.
    Field()->setEditText(QString::fromUcs4(U"😀x", 2));
    EXPECT_EQ(Field()->currentText(), QString::fromUcs4(U"😀", 1));
    EXPECT_EQ(Reference(), "&#128512;");
}

TEST(CharacterCommand, OkGivesTheReferenceAndCancelKeepsTheRecord)
{
    MemoryProfileStore store;
    ScriptedDialogs dialogs;
    CharEntityInfo record;
    const WizardContext ctx{store, "", 1, false, false, TextEncoding::SingleByte};
    dialogs.steps << [](QDialog &d) {
        DialogItem<QComboBox>(&d, 1077)->setEditText("é");
        d.accept();
    };
    const auto text = RunCharacterWizard(nullptr, ctx, record);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->start, "&#233;");
    EXPECT_EQ(text->end, "");
    EXPECT_EQ(record.text, "&#233;");

    dialogs.steps << [](QDialog &d) {
        DialogItem<QComboBox>(&d, 1077)->setEditText("q");
        d.reject();
    };
    // A cancelled run returns no text. Had q been stored, the record would now hold &#113;.
    EXPECT_FALSE(RunCharacterWizard(nullptr, ctx, record));
    EXPECT_EQ(record.text, "&#233;");
}

} // namespace
