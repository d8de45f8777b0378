#include "editor/autoindent.h"
#include "support/fakeviewhost.h"
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

TEST(AutoIndent, LeadingBlanksAreTheBlanksAndTabsExactly)
{
    EXPECT_EQ(LeadingBlanks(" \t  x y"), QByteArrayView(" \t  "));
    EXPECT_EQ(LeadingBlanks("x  "), QByteArrayView(""));
    EXPECT_EQ(LeadingBlanks("\t\t"), QByteArrayView("\t\t"));
    EXPECT_EQ(LeadingBlanks("\xA0x"), QByteArrayView(""));   // a no-break space is text
}

TEST(AutoIndent, IndentingLinesKeepsEveryLineEndAndLeavesEmptyLines)
{
    EXPECT_EQ(IndentLines("a\r\n\r\n b\nc\rd"), QByteArray("\ta\r\n\r\n\t b\n\tc\r\td"));
    EXPECT_EQ(IndentLines(""), QByteArray(""));
}

TEST(AutoIndent, UnindentingTakesOneLevel)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"\t\ta", "\ta"},          // one tab
        {"      a", "  a"},        // four of six spaces
        {"  a", "a"},              // fewer spaces than a level
        {"  \ta", "a"},            // spaces and the tab that ends their level
        {"    \ta", "\ta"},        // a full level of spaces: the tab stays
        {"a\r\n\tb\r\n", "a\r\nb\r\n"},
        {"x \t", "x \t"},          // blanks after text are text
    };
    for (const auto &c : cases) EXPECT_EQ(UnindentLines(c.in, 4), QByteArray(c.out)) << c.in;
}

namespace {

void Key(CHTMLView *v, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(v, &press);
}

} // namespace

// Enter starts the new line with the bytes that begin the line above, in each
// line end the document uses.
TEST(AutoIndent, EnterCopiesTheBlanksOfTheLineAbove)
{
    const struct {
        QByteArray text;   // "|" is the caret
        QByteArray expected;
    } cases[] = {
        {"\t  <li>a|", "\t  <li>a\r\n\t  "},
        {" \t<p>|\nx", " \t<p>\n \t\nx"},
        {" <p>|\rx", " <p>\r \rx"},
        {"  \t|", "  \t\r\n  \t"},
        {"  a|b", "  a\r\n  b"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const qsizetype caret = c.text.indexOf('|');
        HostedView v(QByteArray(c.text).remove(caret, 1));
        v->SetSelection(caret, caret);
        Key(v.view.get(), Qt::Key_Return, Qt::NoModifier, "\r");
        EXPECT_EQ(v->Bytes(), c.expected);
        v.view->undo();   // the line end and its blanks are one step
        EXPECT_EQ(v->Bytes(), QByteArray(c.text).remove(caret, 1));
    }
}

TEST(AutoIndent, EnterInsideTheBlanksCopiesThoseBeforeTheCaret)
{
    HostedView v("\t\t  <p>");
    v->SetSelection(1, 1);
    Key(v.view.get(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(v->Bytes(), QByteArray("\t\r\n\t\t  <p>"));
}

TEST(AutoIndent, OffEnterStartsTheLineEmpty)
{
    HostedView v("\t<p>");
    v.host->options.autoIndent = 0;
    v->SetSelection(4, 4);
    Key(v.view.get(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(v->Bytes(), QByteArray("\t<p>\r\n"));
}

TEST(AutoIndent, TabAndShiftTabIndentAndUnindentTheSelectedLines)
{
    HostedView v("a\r\n  b\r\nc\r\nd");
    v->SetSelection(1, 8);   // from inside "a" to the start of "c": two lines
    Key(v.view.get(), Qt::Key_Tab);
    EXPECT_EQ(v->Bytes(), QByteArray("\ta\r\n\t  b\r\nc\r\nd"));
    EXPECT_EQ(v->GetSelectedBytes(), QByteArray("\ta\r\n\t  b"));
    Key(v.view.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    Key(v.view.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(v->Bytes(), QByteArray("a\r\nb\r\nc\r\nd"));
    v.view->undo();   // each command is one step
    EXPECT_EQ(v->Bytes(), QByteArray("a\r\n  b\r\nc\r\nd"));
}

TEST(AutoIndent, TabInsideOneLineTypesATabAndShiftTabUnindentsThatLine)
{
    HostedView v("  ab");
    v->SetSelection(3, 3);
    Key(v.view.get(), Qt::Key_Tab);
    EXPECT_EQ(v->Bytes(), QByteArray("  a\tb"));
    Key(v.view.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(v->Bytes(), QByteArray("a\tb"));
    EXPECT_EQ(v->SelectionStart(), 2);   // still after the "a"
}
