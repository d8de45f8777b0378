/*
 * Starts the application on a prepared store and checks what the custom tag popup and toolbar show
 * and do. Tags go into the store first, because the program reads them once at start-up. From then
 * on a test works through the frame's actions, the popup, the bar or the tag list dialog. The
 * dialogs are answered by steps queued before the command that opens them, and questions by
 * answers queued in the same way. Tag items are numbered from 10001 in name order, so an expected
 * id follows from where the name sorts, not from where the tag was stored.
 */
#include "app/toolbars.h"
#include "core/commandids.h"
#include "customtags/customtaglist.h"
#include "customtags/customtaglistdlg.h"
#include "customtags/customtagmenu.h"
#include "editor/dialogsupport.h"
#include "support/apptest.h"
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The tags as they are stored before the program starts, in storage order.
struct StoredTag {
    QString name, start, end;
};

class CustomTagCommands : public AppTest {
protected:
    // Writes the tags to subkeys 0, 1, 2 and so on without a gap, since loading stops at the first
    // missing one. Start() has to come last: tags written after it would not be in the list the
    // window shows.
    void StartWith(const QList<StoredTag> &tags)
    {
        for (int n = 0; n < tags.size(); ++n) {
            const QString section = QStringLiteral("Custom Tag List\\%1").arg(n);
            store.WriteProfileString(section, "Name", tags[n].name);
            store.WriteProfileString(section, "Start", tags[n].start);
            store.WriteProfileString(section, "End", tags[n].end);
        }
        Start();
    }
    // Finds the menu by its title, mnemonic sign included. The result is null when no menu has
    // that title; OpenCustomPopup reports this as a failure and passes the null on.
    QMenu *CustomPopup() const
    {
        for (QAction *a : frame()->menuBar()->actions())
            if (a->text() == "&Custom") return a->menu();
        return nullptr;
    }
    // The popup as it shows when the user opens it.
    QMenu *OpenCustomPopup() const
    {
        QMenu *popup = CustomPopup();
        EXPECT_TRUE(popup);
        // Sending the signal stands for a real opening, so nothing has to appear on screen. A test
        // calls this again after a change, such as a new view, before it looks at the items'
        // state.
        if (popup) emit popup->aboutToShow();
        return popup;
    }
    QToolBar *Bar() const { return FindToolbar(frame(), IDR_CUSTOM_TAGS_BAR); }
    CHTMLView *NewView(const QByteArray &bytes)
    {
        CHTMLDocument *doc = app->NewDocument();
        doc->firstView()->SetBytes(bytes);
        return doc->firstView();
    }
    // Runs Edit Tag List; `step` works in the list dialog, which then closes with Escape.
    void EditTagList(const std::function<void(CCustomTagListDlg &)> &step)
    {
        // The step is queued before the command runs, because the command opens the dialog. The
        // cast is unchecked, so the next dialog to open must be the tag list dialog.
        dialogs.steps << [step](QDialog &d) {
            step(static_cast<CCustomTagListDlg &>(d));
            d.reject();
        };
        app->router().Execute(ID_CUSTOM_EDIT_LIST);
    }

    // A step may queue a further step while it runs; that one then serves the dialog opened from
    // inside the first.
    ScriptedDialogs dialogs;
};

// Ids of the items or buttons, 0 for a separator, with the separator's own id when it has one.
struct Item {
    int id;
    QString text;
    bool operator==(const Item &) const = default;
};
QList<Item> Items(const QWidget *w)
{
    QList<Item> items;
    // An action without data gives 0, because an empty QVariant converts to 0. The dash marks a
    // separator whatever text it carries.
    for (QAction *a : w->actions()) items << Item{a->data().toInt(), a->isSeparator() ? "-" : a->text()};
    return items;
}

// Reads the tooltip as rich text and returns what the user would see, so escaped markup comes back
// as plain characters.
QString ShownTooltip(const QAction *a) { return QTextDocumentFragment::fromHtml(a->toolTip()).toPlainText(); }

void PrintTo(const Item &i, std::ostream *os) { *os << i.id << " " << i.text.toStdString(); }

} // namespace

TEST_F(CustomTagCommands, MenuAndToolbarListTheTagsInNameOrderAfterEditTagList)
{
    // Stored against name order, so the expected ids show the sorting: alpha gets 10001 although
    // it is in subkey 1.
    StartWith({{"zeta", "<z>", "</z>"}, {"alpha", "<a>", "</a>"}});
    const QList<Item> expected = {{ID_CUSTOM_EDIT_LIST, "Edit Tag &List..."},
                                  {10000, "-"},
                                  {10001, "alpha"},
                                  {10002, "zeta"}};
    EXPECT_EQ(Items(Bar()), expected);
    // Opening the popup twice gives the same items, not a second set.
    OpenCustomPopup();
    EXPECT_EQ(Items(OpenCustomPopup()), expected);

    // Every tag button shows the same picture and its tag's name as tooltip.
    const QList<QAction *> buttons = Bar()->actions();
    // Index 0 is the edit command and 1 the separator, so the tags start at 2. Equal cache keys
    // mean that both buttons share one icon.
    EXPECT_FALSE(buttons[2]->icon().isNull());
    EXPECT_EQ(buttons[2]->icon().cacheKey(), buttons[3]->icon().cacheKey());
    EXPECT_EQ(ShownTooltip(buttons[3]), "zeta");
    EXPECT_TRUE(qobject_cast<QToolButton *>(Bar()->widgetForAction(buttons[3])));
}

TEST_F(CustomTagCommands, WithoutTagsThereIsNoSeparator)
{
    StartWith({});
    EXPECT_EQ(Items(Bar()), QList<Item>({{ID_CUSTOM_EDIT_LIST, "Edit Tag &List..."}}));
    EXPECT_EQ(Items(OpenCustomPopup()), QList<Item>({{ID_CUSTOM_EDIT_LIST, "Edit Tag &List..."}}));
}

TEST_F(CustomTagCommands, NamesShowAsTheyAreWrittenAndTooltipsAreCut)
{
    // 100 characters whose first 79 are 70 times n and 9 times x, so the cut falls inside the
    // second run.
    const QString longName = QString(70, 'n') + QString(30, 'x');
    StartWith({{"R&D", "<rd>", ""}, {"<table>", "<table>", "</table>"}, {longName, "<l>", ""}});
    QMenu *popup = OpenCustomPopup();
    const QList<QAction *> items = popup->actions();
    ASSERT_EQ(items.size(), 5);
    // "<table>", "R&D", "nnn…"
    EXPECT_EQ(QKeySequence::mnemonic(items[3]->text()), QKeySequence());   // "&" is no mnemonic
    // A literal "&" is doubled in an action's text, so the item holds "R&&D" and is folded back
    // for the comparison.
    EXPECT_EQ(items[3]->text().replace("&&", "&"), "R&D");
    EXPECT_EQ(items[4]->text(), longName);                                 // the menu shows it whole
    EXPECT_EQ(ShownTooltip(items[4]), longName.left(79));
    EXPECT_EQ(ShownTooltip(items[2]), "<table>");   // a tooltip that looks like markup is shown as written
}

TEST_F(CustomTagCommands, TagItemsWorkOnlyWithAnEditorView)
{
    StartWith({{"em", "<em>", "</em>"}});
    OpenCustomPopup();
    EXPECT_FALSE(frame()->action(10001)->isEnabled());
    EXPECT_TRUE(frame()->action(ID_CUSTOM_EDIT_LIST)->isEnabled());
    NewView("abc");
    OpenCustomPopup();
    EXPECT_TRUE(frame()->action(10001)->isEnabled());
}

TEST_F(CustomTagCommands, ATagWrapsTheSelectionAsStoredInOneUndoStepWithTheDocumentsLineEnds)
{
    StartWith({{"div", "<Div>\r\n", "\r\n</Div>"}});
    app->settings().tagCase = 1;   // custom tags are not cased
    CHTMLView *v = NewView("x\nabc\n");
    // The range 2 to 5 covers "abc", as "x" and the line end take positions 0 and 1. The stored CR
    // LF pairs come out as LF, the line end after "abc" stays outside the wrap, and the new
    // selection takes in both tag texts.
    v->SetSelection(2, 5);
    frame()->action(10001)->trigger();
    EXPECT_EQ(v->Bytes(), QByteArray("x\n<Div>\nabc\n</Div>\n"));
    EXPECT_EQ(v->GetSelectedBytes(), QByteArray("<Div>\nabc\n</Div>"));
    v->undo();
    EXPECT_EQ(v->Bytes(), QByteArray("x\nabc\n"));
}

TEST_F(CustomTagCommands, TheBarKeepsWhetherItIsShownThroughTheRebuild)
{
    StartWith({{"a", "<a>", ""}});
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        Bar()->setVisible(shown);
        // An empty step still opens and closes the dialog, which is enough to rebuild the bar.
        // isHidden() tells the bar's own state, while isVisible() would also depend on the window
        // around it.
        EditTagList([](CCustomTagListDlg &) {});
        EXPECT_EQ(Bar()->isHidden(), !shown);
    }
    frame()->addToolBar(Qt::LeftToolBarArea, Bar());
    EditTagList([](CCustomTagListDlg &) {});
    EXPECT_EQ(frame()->toolBarArea(Bar()), Qt::LeftToolBarArea);
}

TEST_F(CustomTagCommands, AfterTheDialogTheBarAndMenuShowTheChangedListEvenAfterEscape)
{
    StartWith({{"b", "<b>", ""}, {"c", "<c>", ""}, {"d", "<d>", ""}});
    messages.answers << MessageAnswer::Yes;
    EditTagList([this](CCustomTagListDlg &dlg) {
        auto *rows = DialogItem<QTreeWidget>(&dlg, 1078);
        // The rows are b, c, d. Once b is gone d has moved up from row 2 to row 1, and the
        // selection is cleared so that OnEdit finds d alone.
        rows->topLevelItem(0)->setSelected(true);   // b goes
        dlg.OnRemove();
        rows->clearSelection();
        rows->topLevelItem(1)->setSelected(true);   // d is renamed a
        dialogs.steps << [](QDialog &edit) {
            DialogItem<QLineEdit>(&edit, 1070)->setText("a");
            edit.accept();
        };
        dlg.OnEdit();
    });
    const QList<Item> expected = {{ID_CUSTOM_EDIT_LIST, "Edit Tag &List..."}, {10000, "-"}, {10001, "a"}, {10002, "c"}};
    EXPECT_EQ(Items(Bar()), expected);
    EXPECT_EQ(Items(OpenCustomPopup()), expected);
    // The start text shows that the tag now called a is the former d, which has moved ahead of c.
    EXPECT_EQ(TheCustomTagList().FindById(10001)->startText, "<d>");
}

TEST_F(CustomTagCommands, TheListIsReadAtStartUpAndReachesTheStoreOnlyAtExit)
{
    StartWith({{"b", "<b>", ""}, {"a", "<a>", "</a>"}});
    const QStringList reads = store.readLog();
    // The log keeps the order of the reads: the test application's command line, then the tags,
    // then the window position.
    EXPECT_LT(reads.indexOf("Settings/Test Application Command Line"), reads.indexOf("Custom Tag List/0/Name"));
    EXPECT_LT(reads.indexOf("Custom Tag List/1/End"), reads.indexOf("Window Position/Left"));

    messages.answers << MessageAnswer::Yes;
    EditTagList([](CCustomTagListDlg &dlg) {
        DialogItem<QTreeWidget>(&dlg, 1078)->topLevelItem(0)->setSelected(true);   // a
        dlg.OnRemove();
    });
    // The list shows a in its first row, but the store holds it in subkey 1. It is still there
    // after the removal, since only the list in memory has changed; at exit b moves down to subkey
    // 0.
    EXPECT_EQ(store.GetProfileString("Custom Tag List\\1", "Name", ""), "a");
    app->ExitInstance();
    app.reset();
    EXPECT_EQ(store.Subkeys("Custom Tag List"), QStringList{"0"});
    EXPECT_EQ(store.GetProfileString("Custom Tag List\\0", "Name", ""), "b");
}

TEST_F(CustomTagCommands, AFloatingBarStaysWhereItIsAndGrowsToItsButtons)
{
    StartWith({{"a", "<a>", ""}});
    // What a drag out of the dock area does to a bar.
    Bar()->hide();
    // Changing the window flags hides a widget, so showing the bar comes last. The position is
    // read back after that, in case the window system placed it elsewhere.
    Bar()->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    Bar()->move(300, 400);
    Bar()->show();
    const QPoint at = Bar()->pos();
    EditTagList([this](CCustomTagListDlg &dlg) {
        for (const char *name : {"b", "c", "d"}) {
            // One step for each OnAdd, queued just before it. The bar then has to fit three more
            // buttons without moving.
            dialogs.steps << [name](QDialog &edit) {
                DialogItem<QLineEdit>(&edit, 1070)->setText(name);
                DialogItem<QPlainTextEdit>(&edit, 1001)->setPlainText("<x>");
                edit.accept();
            };
            dlg.OnAdd();
        }
    });
    EXPECT_EQ(Bar()->pos(), at);
    EXPECT_GE(Bar()->width(), Bar()->sizeHint().width());
}
