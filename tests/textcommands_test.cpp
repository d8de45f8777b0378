/*
 * Runs the text commands by id on a CHTMLView with a fake host, then compares the buffer's bytes,
 * the selection and the recorded warnings. Load sets the bytes before the selection, since the
 * positions refer to the loaded text. Run goes through the view's own command map, while Enabled
 * asks a CommandRouter whose one target is the view.
 */
#include "core/commandids.h"
#include "framework/clock.h"
#include "framework/commandrouting.h"
#include "support/fakes.h"
#include "support/fakeviewhost.h"
#include <QLocale>
#include <gtest/gtest.h>

// The text commands on a view of their own: no application, no main frame.
class TextCommands : public ::testing::Test {
protected:
    void Load(const QByteArray &bytes, int selStart, int selEnd)
    {
        view->SetBytes(bytes);
        view->SetSelection(selStart, selEnd);
    }
    bool Run(int id) { return view->commands().Execute(id); }
    bool Enabled(int id) const
    {
        return CommandRouter([this] { return QList<CommandTarget *>{view}; }).State(id).enabled;
    }
    HostedView hosted;
    // Borrowed from hosted, which must stay declared above it: members are initialised in
    // declaration order, and this initialiser reads hosted.view.
    CHTMLView *view = hosted.view.get();
    ScriptedMessages messages;
};

TEST_F(TextCommands, SelectionCommandsAreEnabledOnlyWithASelection)
{
    Load("abc", 1, 1);
    for (int id : {ID_EDIT_STRIP_TAGS, ID_EDIT_CONVERT_SLASHES, ID_EDIT_UPPERCASE, ID_EDIT_LOWERCASE})
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {ID_EDIT_INSERT_DATE, ID_EDIT_INSERT_TIME, ID_LIST_ORDERED}) EXPECT_TRUE(Enabled(id)) << id;
    view->SetSelection(0, 2);
    for (int id : {ID_EDIT_STRIP_TAGS, ID_EDIT_CONVERT_SLASHES, ID_EDIT_UPPERCASE, ID_EDIT_LOWERCASE})
        EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(TextCommands, ConversionsReselectTheConvertedText)
{
    struct Case {
        int id;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {ID_EDIT_STRIP_TAGS, "a <b>bold</b> word", "a bold word"},
        {ID_EDIT_STRIP_TAGS, "<br><hr>", ""},
        {ID_EDIT_CONVERT_SLASHES, "C:\\web\\pic.gif", "C:/web/pic.gif"},
        {ID_EDIT_UPPERCASE, "<a href=x>Link</a>", "<A HREF=X>LINK</A>"},
        {ID_EDIT_UPPERCASE, "stra\xC3\x9F" "e \xC3\xA9t\xC3\xA9", "STRASSE \xC3\x89T\xC3\x89"},
        {ID_EDIT_LOWERCASE, "\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before.toStdString());
        // The brackets lie outside the selection, so a command that touches more than the selected
        // bytes fails. Positions count bytes: "<br><hr>" is selected from 1 to 9 and leaves "[]"
        // with both ends at 1.
        Load("[" + c.before + "]", 1, 1 + c.before.size());
        ASSERT_TRUE(Run(c.id));
        EXPECT_EQ(view->Bytes(), "[" + c.after + "]");
        EXPECT_EQ(view->SelectionStart(), 1);
        EXPECT_EQ(view->SelectionEnd(), 1 + c.after.size());
    }
}

TEST_F(TextCommands, IncompleteTagWarnsAndChangesNothing)
{
    for (const QByteArray &bad : {QByteArray("x > y"), QByteArray("a <b"), QByteArray("<!-- a > b -->")}) {
        // The texts pile up from one input to the next, so without this the comparison with a
        // single message would fail on the second input.
        messages.texts.clear();
        Load(bad, 0, bad.size());
        Run(ID_EDIT_STRIP_TAGS);
        EXPECT_EQ(messages.texts, QStringList{"The selected text contains an incomplete tag"});
        EXPECT_EQ(messages.icons.value(0), MessageIcon::Warning);
        EXPECT_EQ(view->Bytes(), bad);
        EXPECT_EQ(view->SelectionEnd() - view->SelectionStart(), bad.size());
        EXPECT_FALSE(view->IsModifiedBuffer());
    }
}

TEST_F(TextCommands, ListGoesInWithTheDocumentsLineEndsAndTheCaretAfterIt)
{
    hosted.host->options.tagCase = 1;
    Load("one\ntwo\n", 0, 8);   // a Unix file
    Run(ID_LIST_UNORDERED);
    // The line feed that ends the selection gives no third, empty item.
    EXPECT_EQ(view->Bytes(), QByteArray("<UL>\n<LI>one\n<LI>two\n</UL>"));
    EXPECT_EQ(view->SelectionStart(), view->Bytes().size());
    EXPECT_FALSE(view->HasSelection());
    view->undo();
    EXPECT_EQ(view->Bytes(), QByteArray("one\ntwo\n"));
}

TEST_F(TextCommands, DateAndTimeComeFromTheClockInEnglish)
{
    FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 5)));
    // The clock is a local object, so the previous one must be put back before the test returns.
    // The checks in between are EXPECT, so a failed one still reaches that line.
    Clock *previous = SetClock(&clock);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Load("[x]", 1, 2);
    Run(ID_EDIT_INSERT_DATE);
    EXPECT_EQ(view->Bytes(), QByteArray("[Sunday, March 01, 2026]"));
    EXPECT_FALSE(view->HasSelection());
    // The date replaced the "x" and left the caret behind it, so the time lands directly after
    // "2026".
    Run(ID_EDIT_INSERT_TIME);
    EXPECT_EQ(view->Bytes(), QByteArray("[Sunday, March 01, 202609:05]"));
    QLocale::setDefault(QLocale::c());
    SetClock(previous);
}
