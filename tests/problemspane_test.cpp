/*
 * Measures the Problems pane in a running main window: fitted to its rows, capped at a third of
 * the window's height, and unchanged by later results once the separator has been dragged. Check
 * puts HTML in the open page, runs the check command and waits for both the result and the layout.
 * Heights change while events are processed, so they are read only after such a wait.
 */
#include "checkpage/pagechecker.h"
#include "checkpage/problemspane.h"
#include "core/commandids.h"
#include "support/apptest.h"
#include "support/waitfor.h"
#include <QCoreApplication>
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

// The Problems pane takes no more room than its rows need, until the user gives it more.
class ProblemsPaneSize : public AppTest {
protected:
    void SetUp() override
    {
        Start();
        frame()->resize(1000, 900);
        pane = frame()->findChild<CProblemsPane *>();
        ASSERT_NE(pane, nullptr);
    }
    // Checks `html` as the open page and waits until the pane shows the result, laid out.
    void Check(const QByteArray &html)
    {
        // Only the first call opens a file. Later calls reuse the view, and SetBytes brings in the
        // new text.
        if (!activeView()) app->OpenDocumentFile(WriteFile("page.html", html));
        activeView()->SetBytes(html);
        ASSERT_TRUE(app->router().Execute(ID_FILE_CHECK_PAGE));
        CPageChecker *checker = CPageChecker::For(activeView());
        ASSERT_TRUE(WaitFor([&] { return !checker->busy() && pane->isVisible(); }));
        rows = pane->list()->model()->rowCount();
        // RowHeight measures row 0, so the HTML given must have at least one problem.
        ASSERT_GT(rows, 0);
        ASSERT_TRUE(WaitFor([&] { return pane->list()->viewport()->height() > 0 && Settled(); }));
    }
    // The layout has placed the pane where it asked to be: nothing of it is pending.
    bool Settled()
    {
        // Runs one round of events itself; WaitFor repeats it until a round leaves the height as
        // it was.
        const int before = pane->height();
        QCoreApplication::processEvents();
        return pane->height() == before;
    }
    int RowHeight() const { return pane->list()->sizeHintForRow(0); }

    CProblemsPane *pane = nullptr;
    int rows = 0;
};

TEST_F(ProblemsPaneSize, OpensAsTallAsItsRowsUpToAThirdOfTheWindow)
{
    Check("<html><head><title>t</title></head><body><img src=a.png></body></html>");
    // Few enough rows to stay below the cap, so the fit is what gets measured.
    ASSERT_LT(rows, 5);
    QTreeView *list = pane->list();
    EXPECT_FALSE(list->verticalScrollBar()->isVisible()) << "every row is shown";
    EXPECT_LT(list->viewport()->height(), (rows + 1) * RowHeight()) << "no more than the rows";

    QByteArray many = "<html><head><title>t</title></head><body>";
    for (int i = 0; i < 60; ++i) many += "<foo>";
    Check(many + "</body></html>");
    // The rows must need more than the cap, or the next two checks would not test it. With a 900
    // pixel window and 20 pixel rows, the pane must then be 281 to 300 high.
    ASSERT_GT(rows * RowHeight(), frame()->height() / 3);
    EXPECT_LE(pane->height(), frame()->height() / 3);
    EXPECT_GT(pane->height(), frame()->height() / 3 - RowHeight());
}

TEST_F(ProblemsPaneSize, AHeightTheUserChoseIsKept)
{
    Check("<html><head><title>t</title></head><body><img src=a.png></body></html>");
    const int fitted = pane->height();
    // A drag of the separator between the documents and the pane, upwards.
    const int x = frame()->width() / 2;
    // Halfway between the two widgets, which lands on the separator. The main window handles that
    // drag, so the events go to it.
    const int y = (frame()->mdiArea()->geometry().bottom() + pane->geometry().top()) / 2;
    QTest::mousePress(frame(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    QTest::mouseMove(frame(), QPoint(x, y - 150));
    ASSERT_TRUE(WaitFor([&] { return pane->height() > fitted + 100 && Settled(); })) << pane->height();
    QTest::mouseRelease(frame(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y - 150));
    const int chosen = pane->height();

    Check("<!DOCTYPE html><html><head><title>t</title></head><body><img src=a.png alt=''></body></html>");
    EXPECT_EQ(pane->height(), chosen);
    // The first call hides the pane and the second shows it again.
    ASSERT_TRUE(app->router().Execute(ID_VIEW_PROBLEMS));
    ASSERT_TRUE(app->router().Execute(ID_VIEW_PROBLEMS));
    ASSERT_TRUE(WaitFor([&] { return pane->isVisible() && Settled(); }));
    EXPECT_EQ(pane->height(), chosen) << "hidden and shown again";
}
