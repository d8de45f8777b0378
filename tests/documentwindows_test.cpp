/*
 * Checks how document windows are placed, listed, activated and closed, first by calling the
 * geometry functions with tables of rectangles, then by driving the running program through its
 * menu, commands and keys. The fixture's tests start the program before they touch the frame, open
 * documents, act, and read the outcome from the sub-windows of the MDI area. Indexes into that
 * list follow creation order, so index 0 stays with the first document whichever window is active.
 * Answers to dialogs and messages are queued before the action that asks for them.
 */
#include "app/windowlayout.h"
#include "core/commandids.h"
#include "support/apptest.h"
#include <QAction>
#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

namespace {

// `open` counts the windows already there when the new one is placed, so 0 stands for the first
// window, which gets the whole area.
struct CascadeCase {
    int open;
    QRect expected;
};

// Area 1000 x 600, offset 24: twelve steps keep a window at least half the
// area high (600 - 12 * 24 = 312), the thirteenth starts again at the top-left.
const CascadeCase kCascade[] = {
    {0, QRect(0, 0, 1000, 600)},
    {1, QRect(24, 24, 976, 576)},
    {12, QRect(288, 288, 712, 312)},
    {13, QRect(0, 0, 1000, 600)},
    {14, QRect(24, 24, 976, 576)},
};

QMenu *WindowMenu(CMainFrame *f)
{
    for (QAction *a : f->menuBar()->actions())
        if (a->text() == "&Window") return a->menu();
    return nullptr;
}

// The items after the three arrangement commands, as the menu shows them when it opens.
QList<QAction *> WindowItems(CMainFrame *f)
{
    QMenu *menu = WindowMenu(f);
    // Emitted by hand so that the menu does its work for opening without being popped up, which
    // would need a user to close it.
    emit menu->aboutToShow();
    QList<QAction *> items = menu->actions().mid(3);
    return items;
}

} // namespace

TEST(CascadePlacement, StepsDownAndWrapsBeforeAWindowIsHalfTheArea)
{
    // Every step moves the top-left corner and takes the same amount off the size, so the
    // bottom-right corner stays put: 12 steps give 288, and 288 + 712 is again 1000.
    for (const CascadeCase &c : kCascade) {
        SCOPED_TRACE(c.open);
        EXPECT_EQ(CascadePlacement(QSize(1000, 600), c.open, 24), c.expected);
    }
    // A narrow area wraps by its width: 100 wide allows two steps of 24.
    EXPECT_EQ(CascadePlacement(QSize(100, 600), 3, 24), QRect(0, 0, 100, 600));
    // An empty area with no offset between windows has to give an empty rectangle at the origin,
    // whatever the number of open windows.
    EXPECT_EQ(CascadePlacement(QSize(0, 0), 5, 0), QRect(0, 0, 0, 0));
}

TEST(TileRects, StackedOrSideBySideFillingTheArea)
{
    // The width does not divide evenly: 301 / 3 is 100 with 1 left over, and the last window takes
    // the extra pixel so that no gap remains at the right edge.
    const QRect area(0, 0, 301, 100);
    EXPECT_EQ(TileRects(area, 3, Tiling::Vertical),
              QList<QRect>({QRect(0, 0, 100, 100), QRect(100, 0, 100, 100), QRect(200, 0, 101, 100)}));
    // Horizontal means one above the other. Of 101 rows the first window gets 50 and the last 51.
    EXPECT_EQ(TileRects(QRect(0, 0, 300, 101), 2, Tiling::Horizontal),
              QList<QRect>({QRect(0, 0, 300, 50), QRect(0, 50, 300, 51)}));
    EXPECT_TRUE(TileRects(area, 0, Tiling::Horizontal).isEmpty());
}

TEST(FollowArea, EdgesOnTheAreasStayOnItAndNoWindowIsLeftOutside)
{
    // The least size limits how far following an edge may shrink a window. It neither enlarges a
    // window that is already smaller nor holds when the area itself is smaller.
    const QSize least(200, 100);
    const struct {
        const char *what;
        QRect window;
        QSize before, after;
        QRect expected;
    } cases[] = {
        {"filling, a pane shown", {0, 0, 1000, 600}, {1000, 600}, {700, 450}, {0, 0, 700, 450}},
        {"filling, the pane hidden again", {0, 0, 700, 450}, {700, 450}, {1000, 600}, {0, 0, 1000, 600}},
        {"cascaded", {48, 48, 952, 552}, {1000, 600}, {700, 600}, {48, 48, 652, 552}},
        {"too narrow once anchored: moves left", {600, 0, 400, 600}, {1000, 600}, {700, 600}, {500, 0, 200, 600}},
        {"free, still inside", {10, 10, 300, 200}, {1000, 600}, {700, 450}, {10, 10, 300, 200}},
        {"free, now outside: moved in", {600, 300, 300, 200}, {1000, 600}, {700, 450}, {400, 250, 300, 200}},
        {"free, larger than the area", {0, 0, 900, 500}, {1000, 600}, {700, 450}, {0, 0, 700, 450}},
        {"a small window does not grow", {0, 0, 150, 80}, {1000, 600}, {700, 450}, {0, 0, 150, 80}},
        {"an area smaller than the least", {0, 0, 1000, 600}, {1000, 600}, {120, 60}, {0, 0, 120, 60}},
    };
    // A window whose right or bottom edge lay on the old area's edge keeps it there. In the "too
    // narrow" row the right edge goes from 1000 to 700, which would leave 100 of width; the least
    // is 200, so the left edge moves to 500. A free window keeps its size and moves only as far as
    // needed: 300 wide in an area of 700 ends up at 400.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FollowArea(c.window, c.before, c.after, least), c.expected);
    }
}

class DocumentWindows : public AppTest {
protected:
    // The frame's position and size go into the profile before Start, so that they are there when
    // the program starts. The tests that measure the area use this to get a window large enough to
    // compare.
    void StartSized()
    {
        store.WriteProfileInt("Window Position", "Left", 10);
        store.WriteProfileInt("Window Position", "Top", 10);
        store.WriteProfileInt("Window Position", "Width", 900);
        store.WriteProfileInt("Window Position", "Height", 700);
        Start();
    }
    QList<QMdiSubWindow *> Windows() const { return frame()->mdiArea()->subWindowList(); }
};

TEST_F(DocumentWindows, NewWindowsCascadeOverMostOfTheArea)
{
    StartSized();
    const QSize area = frame()->mdiArea()->contentsRect().size();
    // Guards the comparisons below, which say little in an area too small for a cascade.
    ASSERT_GT(area.width(), 600);
    app->NewDocument();
    app->NewDocument();
    const QRect first = Windows()[0]->geometry(), second = Windows()[1]->geometry();
    EXPECT_EQ(first, QRect(QPoint(0, 0), area));
    EXPECT_GT(second.left(), 0);
    // The step is the same in both directions; its size in pixels is deliberately left open here.
    EXPECT_EQ(second.left(), second.top());
    EXPECT_EQ(second.bottomRight(), first.bottomRight());
}

TEST_F(DocumentWindows, WindowsFollowTheAreaWhenAPaneComesAndGoes)
{
    StartSized();
    app->NewDocument();
    app->NewDocument();
    QWidget *viewport = frame()->mdiArea()->viewport();
    // Both rectangles are copied before the pane appears, because the end of the test compares
    // against them.
    const QRect full = viewport->rect();
    const QRect second = Windows()[1]->geometry();

    auto *pane = new QDockWidget("Pane", frame());
    pane->setWidget(new QLabel("a pane as wide as a preview"));
    pane->widget()->setMinimumWidth(300);
    frame()->addDockWidget(Qt::RightDockWidgetArea, pane);
    pane->show();
    // The dock layout settles through the event loop, so the test waits for it. The pane is at
    // least 300 wide; asking for a loss of only 250 leaves some slack.
    QTRY_VERIFY(viewport->width() < full.width() - 250);
    for (QMdiSubWindow *w : Windows()) EXPECT_TRUE(viewport->rect().contains(w->geometry())) << w->windowTitle().toStdString();
    EXPECT_EQ(Windows()[1]->geometry().topLeft(), second.topLeft());
    // Both windows touched the area's bottom-right corner before, so they must still share one
    // after shrinking, while the second keeps its cascade offset.
    EXPECT_EQ(Windows()[0]->geometry().bottomRight(), Windows()[1]->geometry().bottomRight());

    pane->hide();
    QTRY_COMPARE(viewport->rect(), full);
    // Growing back must restore the exact rectangles. A shrink that lost the edge contact would
    // leave the windows small here.
    EXPECT_EQ(Windows()[0]->geometry(), full);
    EXPECT_EQ(Windows()[1]->geometry(), second);
}

TEST_F(DocumentWindows, WindowMenuListsTheWindowsAndActivatesTheChosenOne)
{
    Start();
    for (int i = 0; i < 3; ++i) app->NewDocument();
    // A single ampersand in a menu text marks a shortcut letter, so the title must appear with it
    // doubled to be shown as typed.
    app->documents()[1]->SetTitle("Q&A.html");
    QList<QAction *> items = WindowItems(frame());
    ASSERT_EQ(items.size(), 4);
    EXPECT_TRUE(items[0]->isSeparator());
    EXPECT_EQ(items[1]->text(), "&1 Untitled1");
    EXPECT_EQ(items[2]->text(), "&2 Q&&A.html");
    EXPECT_EQ(items[3]->text(), "&3 Untitled3");
    EXPECT_FALSE(items[1]->isChecked());
    // The window created last is the active one and carries the mark.
    EXPECT_TRUE(items[3]->isChecked());

    items[1]->trigger();
    EXPECT_EQ(frame()->activeChild(), Windows()[0]);
    items = WindowItems(frame());   // opened again: the same items, the new mark
    ASSERT_EQ(items.size(), 4);
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_FALSE(items[3]->isChecked());
}

TEST_F(DocumentWindows, MoreThanNineWindowsOfferTheFullList)
{
    Start();
    for (int i = 0; i < 11; ++i) app->NewDocument();
    const QList<QAction *> items = WindowItems(frame());
    ASSERT_EQ(items.size(), 11);   // separator, nine windows, More Windows
    EXPECT_EQ(items[9]->text(), "&9 Untitled9");
    EXPECT_EQ(items[10]->text(), "&More Windows...");

    // Triggering the last item runs a dialog, so the scripted step has to be in place first, or
    // nothing would answer it.
    ScriptedDialogs chooser;
    chooser.steps << [](QDialog &d) {
        auto *list = d.findChild<QListWidget *>("windows");
        EXPECT_EQ(list->count(), 11);
        EXPECT_EQ(list->currentRow(), 10);   // the active window
        // Rows count from 0 in creation order, so row 9 is the tenth window, one that has no menu
        // item of its own.
        list->setCurrentRow(9);
        d.accept();
    };
    items[10]->trigger();
    EXPECT_EQ(chooser.runs, 1);
    EXPECT_EQ(frame()->activeChild(), Windows()[9]);
}

TEST_F(DocumentWindows, TilingStacksOrSetsSideBySideAndLeavesMinimizedWindows)
{
    StartSized();
    for (int i = 0; i < 3; ++i) app->NewDocument();
    // One minimized and one maximized window: tiling has to skip the first and restore the second
    // before it can place it.
    Windows()[1]->showMinimized();
    Windows()[2]->showMaximized();
    const QRect area = frame()->mdiArea()->viewport()->rect();

    app->router().Execute(ID_WINDOW_TILE_HORZ);
    QMdiSubWindow *a = Windows()[0], *b = Windows()[2];
    EXPECT_TRUE(Windows()[1]->isMinimized());
    EXPECT_FALSE(b->isMaximized());
    EXPECT_EQ(a->width(), area.width());
    EXPECT_EQ(b->width(), area.width());
    // QRect::bottom() is the last row inside the rectangle, so a neighbour without gap or overlap
    // starts one further on. The same holds for right() below.
    EXPECT_EQ(b->y(), a->geometry().bottom() + 1);
    EXPECT_LT(b->geometry().bottom(), Windows()[1]->y()) << "the minimized window stays uncovered";

    app->router().Execute(ID_WINDOW_TILE_VERT);
    EXPECT_TRUE(Windows()[1]->isMinimized());
    EXPECT_EQ(a->y(), 0);
    EXPECT_EQ(b->y(), 0);
    EXPECT_EQ(a->height(), b->height());
    EXPECT_EQ(b->x(), a->geometry().right() + 1);
    // The last window reaches the area's edge, so the width is used up even when it is odd.
    EXPECT_EQ(b->geometry().right(), area.right());
}

TEST_F(DocumentWindows, CaptionNamesTheDocumentOnceAndMarksChanges)
{
    const QString path = WriteFile("t1.html", "x");
    Start({path});
    CChildFrame *child = frame()->activeChild();
    // Reads the title from the native window's handle, where Qt has already put in the modified
    // mark and anything it adds for a maximized child.
    auto caption = [this] { return frame()->windowHandle()->title(); };
    const struct {
        bool maximized;
        bool modified;
        const char *expected;
    } cases[] = {
        {false, false, "Marrowquill - t1.html"},
        {true, false, "Marrowquill - t1.html"},
        {true, true, "Marrowquill - t1.html*"},
        {false, true, "Marrowquill - t1.html*"},
        {false, false, "Marrowquill - t1.html"},
    };
    // The rows run in order on one document, so each starts from the state the previous one left.
    // That covers maximizing and restoring both with and without changes.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        if (c.maximized) child->showMaximized();
        else child->showNormal();
        // Typing sets the modified state through the editor; the other branch clears the flag and
        // leaves the typed text in place.
        if (c.modified) activeView()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1, "y");
        else app->documents()[0]->SetModifiedFlag(false);
        EXPECT_EQ(caption(), c.expected);
    }
    child->showMaximized();
    app->NewDocument();   // opens maximized too
    EXPECT_EQ(caption(), "Marrowquill - Untitled1");
}

TEST_F(DocumentWindows, DocumentWindowKeysCloseAndCycle)
{
    Start();
    for (int i = 0; i < 3; ++i) app->NewDocument();
    frame()->activateWindow();
    // Key events reach the shortcuts reliably only in an active window, so the test stops here if
    // the frame does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    // The view is looked up at every press, because the previous key may have activated another
    // window.
    auto press = [this](Qt::Key key, Qt::KeyboardModifiers mods) { QTest::keyClick(activeView(), key, mods); };
    auto active = [this] { return int(Windows().indexOf(frame()->activeChild())); };

    ASSERT_EQ(active(), 2);
    // From the last window the cycle wraps to the first: 2, 0, 1, and then back to 0 with Shift.
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(active(), 0);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(active(), 1);
    // Qt reports Tab with Shift held as Backtab, so that is the key to send.
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(active(), 0);

    // Ctrl+F4 asks about a changed document as Close does; Cancel keeps it.
    activeView()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1, "x");
    messages.answers << MessageAnswer::Cancel;
    press(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(Windows().size(), 3);
    messages.answers << MessageAnswer::No;
    press(Qt::Key_F4, Qt::ControlModifier);
    // A closed window is deleted later, through a posted event. Delivering those events now makes
    // the counts below see the window gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Windows().size(), 2);
    EXPECT_EQ(app->documents().size(), 2);
}
