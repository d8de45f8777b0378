/*
 * Compares the toolbars that CreateToolbars builds with the table kExpected, and checks that their
 * visibility and places survive SaveBarState and RestoreBarState. Each test builds its own
 * TestFrame, a main window with an action for each command, and a restart is played by a second
 * frame that shares just the profile store with the first. A stored layout that is missing,
 * damaged or made for other bars must leave the first-start layout in place, which
 * ExpectFirstStartLayout checks.
 */
#include "app/toolbars.h"
#include "core/commandids.h"
#include "core/profilestore.h"
#include "framework/commandrouting.h"
#include "framework/commandtable.h"
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <QStatusTipEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The bars as the user sees them: title, shown on a first start, buttons (0 = separator).
struct ExpectedBar {
    const char *title;
    bool shown;
    // Id of the command that shows or hides this bar.
    int viewCommand;
    QList<int> buttons;
};
// A row's index is also the index of its bar in TestFrame::bars, so the rows must keep the order
// in which CreateToolbars returns the bars.
const QList<ExpectedBar> kExpected = {
    {"File", true, 32771, {57600, 32851, 0, 57601, 0, 57603, 32835, 0, 57607, 57609, 0, 32772, ID_FILE_CHECK_PAGE}},
    {"Edit", false, 32787, {57643, 0, 57635, 57634, 57637, 0, 57636, 0, 32831, 32834, 0, 32814, 32818, 0, 40086, 32837}},
    {"Style", false, 32788, {40018, 40019, 40020, 40021, 40022, 40023, 0, 40035, 40036, 40037, 0, 40015, 0, 32800,
                             32802, 40071, 32804, 32805, 0, 40039, 32775, 0, 40144, 0, 40051}},
    {"Breaks", false, 32789, {32803, 40025, 40026}},
    {"Objects", false, 32790, {32773, 32774, 0, 32777, 32776, 32778, 32779, 0, 32780, 32781, 32782, 0, 32824, 32825,
                               32826, 0, 40027, 32784, 32785, 32786, 40064, 40083, 40084, 40043, 0, 32821, 32820,
                               32810, 32811, 32812}},
    {"Custom Tags", false, 32819, {32832}},
};

// Resource ids for FindToolbar. They do not follow the order of the rows: Style is 2002 but stands
// third, after Edit with 2003.
constexpr int kFile = 2000, kEdit = 2003, kStyle = 2002, kBreaks = 2004, kObjects = 2005, kCustom = 2006;

// A main window with one action per command, as the main frame makes them.
struct TestFrame {
    // Parent of the actions, which it deletes; the hash below only points to them.
    QMainWindow win;
    QHash<int, QAction *> actions;
    QList<QToolBar *> bars;

    TestFrame()
    {
        for (const CommandInfo &c : CommandTable()) {
            auto *a = new QAction(MenuText(c), &win);
            a->setToolTip(QString::fromUtf8(c.tooltip));
            a->setStatusTip(QString::fromUtf8(c.prompt));
            // ButtonIds reads the id back from here to compare a bar with its row.
            a->setData(c.id);
            actions.insert(c.id, a);
        }
        win.setCentralWidget(new QWidget);
        // The first call creates the status bar, so that tests can hide it and read its messages.
        win.statusBar();
        win.resize(1000, 700);
        // Comes after the loop because the lookup reads the filled hash; an id with no action
        // gives null.
        bars = CreateToolbars(&win, [this](int id) { return actions.value(id); });
    }
    QToolBar *bar(int resourceId) const { return FindToolbar(&win, resourceId); }
};

// Turns a bar back into the form of ExpectedBar::buttons, with 0 for a separator, so the two lists
// compare directly.
QList<int> ButtonIds(const QToolBar *bar)
{
    QList<int> ids;
    for (QAction *a : bar->actions()) ids << (a->isSeparator() ? 0 : a->data().toInt());
    return ids;
}

// What a drag out of the dock area does to a bar (Qt's own unplugging).
void Float(QToolBar *bar, const QRect &where)
{
    bar->hide();
    // Window flags make the bar a window of its own, which is what isFloating() reports, but they
    // also leave it hidden, so show() has to come last.
    bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    bar->setGeometry(where);
    bar->show();
}

// Works on a window that was never shown: isHidden() reads the bar's own state, whereas
// isVisible() would be false for each docked bar there.
void ExpectFirstStartLayout(const TestFrame &f)
{
    for (int i = 0; i < kExpected.size(); ++i) {
        const QToolBar *bar = f.bars[i];
        SCOPED_TRACE(kExpected[i].title);
        EXPECT_EQ(bar->isHidden(), !kExpected[i].shown);
        EXPECT_EQ(f.win.toolBarArea(bar), Qt::TopToolBarArea);
        EXPECT_FALSE(bar->isFloating());
    }
    EXPECT_FALSE(f.win.statusBar()->isHidden());
}

// The damaged layout test reads and writes the stored layout under these names, so they must stay
// the ones SaveBarState uses.
const QString kSection = QStringLiteral("Toolbars\\Toolbars");
const QString kLayout = QStringLiteral("Layout");

} // namespace

TEST(Toolbars, BarsButtonsAndSeparatorsFollowTheTable)
{
    TestFrame f;
    // Has to be an ASSERT, since the loop below indexes f.bars by the rows of kExpected.
    ASSERT_EQ(f.bars.size(), kExpected.size());
    QSet<QString> names;
    for (int i = 0; i < kExpected.size(); ++i) {
        const QToolBar *bar = f.bars[i];
        SCOPED_TRACE(kExpected[i].title);
        EXPECT_EQ(bar->windowTitle(), kExpected[i].title);
        EXPECT_EQ(ButtonIds(bar), kExpected[i].buttons);
        EXPECT_TRUE(bar->isMovable());
        EXPECT_TRUE(bar->isFloatable());
        EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
        EXPECT_FALSE(bar->objectName().isEmpty());
        names << bar->objectName();
    }
    EXPECT_EQ(names.size(), kExpected.size()) << "the saved layout tells bars apart by object name";
    EXPECT_EQ(f.bar(kCustom), f.bars.last());
    ExpectFirstStartLayout(f);
}

// Style and Objects begin rows of their own, so that every bar shown at once fits.
TEST(Toolbars, StyleAndObjectsBeginRows)
{
    TestFrame f;
    for (const QToolBar *bar : f.bars) {
        SCOPED_TRACE(bar->windowTitle().toStdString());
        // The cast is needed because toolBarBreak() takes a non-const pointer. The comparison also
        // fails when any other bar begins a row.
        EXPECT_EQ(f.win.toolBarBreak(const_cast<QToolBar *>(bar)), bar == f.bar(kStyle) || bar == f.bar(kObjects));
    }
}

TEST(Toolbars, EveryButtonHasAPictureOfItsOwn)
{
    TestFrame f;
    // One set for all the bars, so a picture repeated on a different bar is found too.
    QSet<QString> seen;
    for (const ExpectedBar &bar : kExpected) {
        for (int id : bar.buttons) {
            if (id == 0) continue;
            SCOPED_TRACE(id);
            const CommandInfo *c = FindCommand(id);
            ASSERT_NE(c, nullptr);
            const QString name = QString::fromLatin1(c->icon);
            ASSERT_FALSE(name.isEmpty());
            EXPECT_FALSE(seen.contains(name)) << name.toStdString() << " is used twice";
            seen << name;
            EXPECT_TRUE(QFile::exists(":/icons/" + name + ".svg")) << name.toStdString();
            // TestFrame gives its actions no icon, so a picture here shows that one was set while
            // the bars were created.
            EXPECT_FALSE(f.actions[id]->icon().pixmap(16, 16).isNull()) << name.toStdString();
        }
    }
}

TEST(Toolbars, ButtonsShowTooltipsButLeaveTheStatusBarAlone)
{
    TestFrame f;
    auto *button = qobject_cast<QToolButton *>(f.bar(kFile)->widgetForAction(f.actions[57600]));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "New");

    // Sent by hand in place of hovering, with the text the button itself carries.
    QStatusTipEvent onButton(button->statusTip());
    QApplication::sendEvent(button, &onButton);
    // Must be checked before the second event, whose message stays in the status bar.
    EXPECT_TRUE(f.win.statusBar()->currentMessage().isEmpty());

    // The same prompt from anywhere else in the window does reach the status bar.
    QStatusTipEvent elsewhere("Create a new document");
    // The plain central widget does not handle the event, so it travels up to the main window,
    // which shows the text.
    QApplication::sendEvent(f.win.centralWidget(), &elsewhere);
    EXPECT_EQ(f.win.statusBar()->currentMessage(), "Create a new document");
}

TEST(Toolbars, ViewCommandsShowAndHideTheirBarWithACheckMark)
{
    TestFrame f;
    CommandMap commands;
    RegisterToolbarCommands(commands, &f.win);
    for (int i = 0; i < kExpected.size(); ++i) {
        SCOPED_TRACE(kExpected[i].title);
        const int id = kExpected[i].viewCommand;
        // Each pass checks the state and then toggles it, so the third pass proves that the second
        // toggle brought the bar back. File goes shown, hidden, shown.
        for (bool shown : {kExpected[i].shown, !kExpected[i].shown, kExpected[i].shown}) {
            CommandState s;
            ASSERT_TRUE(commands.Update(id, s));
            EXPECT_EQ(s.checked, shown);
            EXPECT_EQ(f.bars[i]->isHidden(), !shown);
            ASSERT_TRUE(commands.Execute(id));
        }
    }
}

TEST(Toolbars, HiddenMovedAndFloatingBarsComeBackAfterARestart)
{
    // Outlives the first window and is all that passes from it to the second.
    MemoryProfileStore store;
    const QRect floatAt(300, 250, 420, 34);
    {
        TestFrame first;
        first.win.show();
        first.bar(kFile)->hide();
        first.bar(kEdit)->show();
        first.win.addToolBar(Qt::LeftToolBarArea, first.bar(kEdit));
        first.bar(kStyle)->show();
        Float(first.bar(kStyle), floatAt);
        first.bar(kBreaks)->show();
        first.bar(kObjects)->show();
        first.win.insertToolBar(first.bar(kBreaks), first.bar(kObjects));   // Objects now left of Breaks
        first.win.statusBar()->hide();
        QApplication::processEvents();
        // After close() the docked bars are no longer visible, though not hidden themselves.
        // Saving at this point checks that they are still recorded as shown.
        first.win.close();
        SaveBarState(&first.win, store);
    }

    TestFrame second;
    ASSERT_TRUE(RestoreBarState(&second.win, store));
    second.win.show();
    // Lets the layout place the bars before their coordinates are compared below.
    QApplication::processEvents();

    EXPECT_TRUE(second.bar(kFile)->isHidden());
    EXPECT_FALSE(second.bar(kEdit)->isHidden());
    EXPECT_EQ(second.win.toolBarArea(second.bar(kEdit)), Qt::LeftToolBarArea);
    EXPECT_FALSE(second.bar(kEdit)->isFloating());

    QToolBar *style = second.bar(kStyle);
    EXPECT_FALSE(style->isHidden());
    EXPECT_TRUE(style->isFloating());
    // Compares just the corner, (300, 250); the size in floatAt is not checked.
    EXPECT_EQ(style->pos(), floatAt.topLeft());

    QToolBar *breaks = second.bar(kBreaks), *objects = second.bar(kObjects);
    EXPECT_FALSE(breaks->isHidden());
    EXPECT_FALSE(objects->isHidden());
    EXPECT_EQ(second.win.toolBarArea(objects), Qt::TopToolBarArea);
    // On a first start Breaks comes before Objects, so this order can only come from the stored
    // layout.
    EXPECT_LT(objects->x(), breaks->x());
    EXPECT_TRUE(second.bar(kCustom)->isHidden());
    EXPECT_TRUE(second.win.statusBar()->isHidden());
}

TEST(Toolbars, NothingStoredKeepsTheFirstStartLayout)
{
    MemoryProfileStore empty;
    TestFrame f;
    // False tells the caller that nothing was restored, and the bars must be as CreateToolbars
    // left them.
    EXPECT_FALSE(RestoreBarState(&f.win, empty));
    ExpectFirstStartLayout(f);
}

TEST(Toolbars, DamagedOrForeignLayoutIsIgnored)
{
    // A layout that differs from the first start, so any part of it applied shows.
    MemoryProfileStore good;
    {
        TestFrame f;
        f.bar(kFile)->hide();
        f.bar(kEdit)->show();
        f.win.addToolBar(Qt::LeftToolBarArea, f.bar(kEdit));
        SaveBarState(&f.win, good);
    }
    const QByteArray valid = good.GetProfileBinary(kSection, kLayout);
    ASSERT_FALSE(valid.isEmpty());

    QByteArray flipped = valid;
    // XOR with a nonzero value changes the byte whatever it was, and the length stays the same.
    // Writing to the copy leaves valid as it is for the other cases.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5a);

    QMainWindow other;   // a valid layout, but of other bars
    auto *otherBar = new QToolBar("Other", &other);
    // Saved layouts find their bars by object name, and no bar of TestFrame should answer to this
    // one.
    otherBar->setObjectName("OtherBar");
    other.addToolBar(Qt::LeftToolBarArea, otherBar);
    MemoryProfileStore foreign;
    SaveBarState(&other, foreign);

    const struct {
        const char *name;
        QByteArray blob;
    } cases[] = {
        {"garbage", QByteArray("\x01\x02not a layout at all\xff\xfe", 24)},
        {"QMainWindow state without our mark", TestFrame().win.saveState(1)},
        {"cut in half", valid.left(valid.size() / 2)},
        {"one byte changed", flipped},
        {"trailing bytes", valid + "xyz"},
        {"other program's bars", foreign.GetProfileBinary(kSection, kLayout)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new store and a new frame for each case, so nothing applied by one blob can carry over
        // to the next.
        MemoryProfileStore store;
        store.WriteProfileBinary(kSection, kLayout, c.blob);
        store.WriteProfileInt(kSection, "Status Bar", 7);
        TestFrame f;
        RestoreBarState(&f.win, store);
        // Showing the window runs any layout work put off until then, so a partly applied layout
        // would be seen by the check.
        f.win.show();
        QApplication::processEvents();
        ExpectFirstStartLayout(f);
    }
}
