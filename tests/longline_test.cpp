#include "core/commandids.h"
#include "editor/findreplacedlg.h"
#include "editor/longlinenotice.h"
#include "support/apptest.h"
#include "support/waitfor.h"
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// A line that would take seconds to lay out waits behind a notice: the window
// opens at once, and closing it cancels; the text is drawn only when asked for.
class LongLine : public AppTest {
protected:
    void SetUp() override { Start(); }
    CHTMLView *Open(const QByteArray &page) { return app->OpenDocumentFile(WriteFile("long.html", page))->firstView(); }
    // The window shown and active, as a user has it.
    void ShowWindow()
    {
        frame()->show();
        frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    }
    static void ShowText(CHTMLView *v)
    {
        v->findChild<LongLineNotice *>()->findChild<QPushButton *>()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static long S(CHTMLView *v, unsigned int msg) { return v->SendScintilla(msg); }
    // What a user could see change in the control.
    static std::vector<long> ControlState(CHTMLView *v)
    {
        using SB = QsciScintillaBase;
        return {S(v, SB::SCI_GETLENGTH), S(v, SB::SCI_GETSELECTIONSTART), S(v, SB::SCI_GETSELECTIONEND),
                S(v, SB::SCI_GETFIRSTVISIBLELINE), S(v, SB::SCI_GETXOFFSET)};
    }
    static const QByteArray &LongPage()
    {
        static const QByteArray page = "<p>" + QByteArray(LongLineNotice::kLongLineBytes, 'x') + "</p>\r\n<p>short</p>\r\n";
        return page;
    }
};

TEST_F(LongLine, ALineTooLongToLayOutQuicklyWaitsBehindANotice)
{
    const QByteArray page = "<p>" + QByteArray(LongLineNotice::kLongLineBytes, 'x') + "</p>\r\n<p>short</p>\r\n";
    CHTMLView *v = Open(page);
    auto *notice = v->findChild<LongLineNotice *>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisibleTo(v));
    EXPECT_TRUE(v->viewport()->isHidden());
    EXPECT_EQ(v->Bytes(), page);
    EXPECT_FALSE(v->IsModifiedBuffer());

    // Closing the window is the way out, and needs no layout.
    app->CloseAllDocuments();
    EXPECT_TRUE(app->documents().isEmpty());
}

TEST_F(LongLine, ShowingTheTextBehindTheNoticeDrawsAndStylesIt)
{
    const QByteArray page = "<p>" + QByteArray(LongLineNotice::kLongLineBytes, 'x') + "</p>\r\n";
    CHTMLView *v = Open(page);
    auto *notice = v->findChild<LongLineNotice *>();
    ASSERT_NE(notice, nullptr);
    notice->findChild<QPushButton *>()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(v->findChild<LongLineNotice *>(), nullptr);
    EXPECT_FALSE(v->viewport()->isHidden());
    WaitFor([&] { return v->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) >= page.size(); });
    EXPECT_EQ(v->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), page.size());
}

// The long line may be the document's last, with no line end after it; and
// nothing styles the hidden text, which would cost as much as laying it out.
TEST_F(LongLine, TheLastLineTooGetsTheNoticeAndStylingWaitsForShowTheText)
{
    const QByteArray page = "<p>short</p>\r\n<p>" + QByteArray(LongLineNotice::kLongLineBytes, 'x') + "</p>";
    CHTMLView *v = Open(page);
    ASSERT_NE(v->findChild<LongLineNotice *>(), nullptr);
    EXPECT_TRUE(v->viewport()->isHidden());
    QTest::qWait(300);   // time for a restyle that should not come
    EXPECT_LT(v->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), 16);

    ShowText(v);
    EXPECT_EQ(v->findChild<LongLineNotice *>(), nullptr);
    WaitFor([&] { return v->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) >= page.size(); });
    EXPECT_EQ(v->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), page.size());
}

// Many short lines make no notice, however large the document, whatever
// ends them; one long line does, wherever it is.
TEST_F(LongLine, ALargeDocumentOfShortLinesHasNoNotice)
{
    const auto shortLines = [](const QByteArray &end) {
        QByteArray page;
        while (page.size() <= LongLineNotice::kLongLineBytes) page += "<p>a line of text</p>" + end;
        return page;
    };
    const QByteArray longLine = "<p>" + QByteArray(LongLineNotice::kLongLineBytes, 'x') + "</p>";
    const struct {
        const char *name;
        QByteArray page;
        bool notice;
    } cases[] = {
        {"CR LF", shortLines("\r\n"), false},
        {"LF", shortLines("\n"), false},
        {"CR alone", shortLines("\r"), false},
        {"a long line between CR-ended ones", shortLines("\r") + longLine + "\r" + shortLines("\r"), true},
        {"a long line between LF-ended ones", shortLines("\n") + longLine + "\n" + shortLines("\n"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CHTMLView *v = Open(c.page);
        EXPECT_EQ(v->findChild<LongLineNotice *>() != nullptr, c.notice);
        EXPECT_EQ(v->viewport()->isHidden(), c.notice);
    }
}

// While the notice stands in for the text, nothing reaches the control: a key
// such as Ctrl+End would lay the whole line out, and so would a command that
// moves the caret. The menus' own keys still work.
TEST_F(LongLine, BehindTheNoticeNoKeyClickOrCommandReachesTheControl)
{
    CHTMLView *v = Open(LongPage());
    ShowWindow();
    v->setFocus();
    ASSERT_NE(v->findChild<LongLineNotice *>(), nullptr);
    const std::vector<long> before = ControlState(v);
    QWidget *focused = QApplication::focusWidget();
    EXPECT_NE(focused, v);   // the notice's button takes the view's focus
    for (QWidget *target : {focused, static_cast<QWidget *>(v)}) {
        QTest::keyClick(target, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_Z);
        QTest::keyClick(target, Qt::Key_Delete);
    }
    // Clicks as the window delivers them, to whatever lies under the pointer:
    // the scroll bar's arrow and the middle of the text area.
    for (QPoint at : {QPoint(v->width() - 4, v->height() - 4), QPoint(v->width() / 2, v->height() / 2)}) {
        QTest::mouseClick(frame()->windowHandle(), Qt::LeftButton, {}, v->mapTo(frame(), at));
        QTest::mouseDClick(frame()->windowHandle(), Qt::LeftButton, {}, v->mapTo(frame(), at));
    }
    for (int id : {ID_EDIT_SELECT_ALL, ID_STYLE_BOLD, ID_EDIT_GOTO_MATCH, ID_EDIT_PASTE}) {
        EXPECT_FALSE(app->router().State(id).enabled) << id;
        app->router().Execute(id);
    }
    EXPECT_EQ(ControlState(v), before);
    EXPECT_TRUE(v->Bytes() == LongPage());

    const qsizetype documents = app->documents().size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(app->documents().size(), documents + 1);
}

// The Find dialog searches the view it follows; behind the notice it says why it does not.
TEST_F(LongLine, FindBehindTheNoticeSaysWhyItDoesNotSearch)
{
    CHTMLView *v = Open(LongPage());
    CFindReplaceDlg *dlg = CFindReplaceDlg::ForWindow(v);
    dlg->SetEditor(v);
    dlg->findChild<QLineEdit *>("findText")->setText("short");
    const std::vector<long> before = ControlState(v);
    dlg->FindNext();
    dlg->ReplaceAll();
    EXPECT_EQ(ControlState(v), before);
    EXPECT_TRUE(dlg->findChild<QLabel *>("status")->text().contains("Show the Text")) << dlg->findChild<QLabel *>("status")->text().toStdString();

    ShowText(v);
    EXPECT_TRUE(app->router().State(ID_EDIT_SELECT_ALL).enabled);
    dlg->FindNext();
    EXPECT_EQ(v->SelectionEnd() - v->SelectionStart(), 5);
}

// A change on the long line lays it out again for as long as showing it took,
// inside the control: the busy cursor is up before the control takes the
// change, and down once the paint after it is done. Changes elsewhere show none.
TEST_F(LongLine, AChangeOnTheLongLineShowsTheBusyCursorUntilItIsDrawn)
{
    CHTMLView *v = Open(LongPage());
    ShowWindow();
    ShowText(v);
    v->setFocus();
    std::vector<bool> busyAtChange;
    QObject::connect(v, &CHTMLView::bytesAboutToChange, v, [&] {
        const QCursor *c = QGuiApplication::overrideCursor();
        busyAtChange.push_back(c && c->shape() == Qt::WaitCursor);
    });
    const struct {
        qsizetype at;
        bool busy;
    } cases[] = {{100, true}, {LongPage().size() - 4, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.at);
        busyAtChange.clear();
        v->SetSelection(c.at, c.at);
        QTest::keyClick(v, Qt::Key_A);
        EXPECT_EQ(busyAtChange, std::vector<bool>{c.busy});
        EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::overrideCursor() == nullptr; }, 60000));
    }
    EXPECT_EQ(v->Bytes().count('a'), 2);
}

// Unwrapped, QScintilla would keep only the caret line laid out, and every
// repaint would lay a long line out whole again.
TEST_F(LongLine, TheShownLinesStayLaidOutWithWrapOnOrOff)
{
    CHTMLView *v = Open("<p>short</p>");
    for (int wrap : {1, 0}) {
        app->settings().wordWrap = wrap;
        v->ApplyViewOption(WordWrap);
        EXPECT_EQ(S(v, QsciScintillaBase::SCI_GETLAYOUTCACHE),
                  wrap ? QsciScintillaBase::SC_CACHE_DOCUMENT : QsciScintillaBase::SC_CACHE_PAGE);
    }
}
