/*
 * Runs the whole application and drives its main frame the way a user would, through router
 * commands and drag-and-drop events, then checks the toolbars, the documents, the views' bytes and
 * the stored settings. Dialogs are answered by steps queued in ScriptedDialogs before the command
 * that opens them, because Execute comes back after the dialog has closed. Each dialog takes the
 * next step in the queue. Two tests also shut the application down with ExitInstance and
 * app.reset(), in that order, to see what outlasts a run.
 */
#include "core/commandids.h"
#include "framework/fontdialog.h"
#include "support/apptest.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDropEvent>
#include <QFontInfo>
#include <Qsci/qscilexer.h>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

using MainFrame = AppTest;

namespace {
// findChild matches the object name, so the string must equal the name the frame gave the bar.
// Look the bar up again after a restart, since the old pointer dies with its frame.
QToolBar *Bar(CMainFrame *f, const char *name) { return f->findChild<QToolBar *>(name); }
} // namespace

TEST_F(MainFrame, BarLayoutAndStatusBarComeBackAfterARestart)
{
    Start();
    EXPECT_FALSE(Bar(frame(), "FileBar")->isHidden());
    EXPECT_TRUE(Bar(frame(), "StyleBar")->isHidden());
    // These commands toggle, so their effect depends on the state checked just above: the file bar
    // starts shown and the style bar hidden.
    app->router().Execute(ID_VIEW_FILE_BAR);    // hide
    app->router().Execute(ID_VIEW_STYLE_BAR);   // show
    app->router().Execute(ID_VIEW_OBJECTS_BAR);
    frame()->addToolBar(Qt::LeftToolBarArea, Bar(frame(), "ObjectsBar"));
    app->router().Execute(ID_VIEW_STATUS_BAR);
    // Brings the actions' check marks up to date with the bars before they are read.
    frame()->UpdateCommandStates();
    EXPECT_FALSE(frame()->action(ID_VIEW_FILE_BAR)->isChecked());
    EXPECT_TRUE(frame()->action(ID_VIEW_STYLE_BAR)->isChecked());
    // With the first application gone, the frame checked below is a new one, and its layout can
    // have come from nothing but what the first run left behind.
    app->ExitInstance();
    app.reset();

    Start();
    EXPECT_TRUE(Bar(frame(), "FileBar")->isHidden());
    EXPECT_FALSE(Bar(frame(), "StyleBar")->isHidden());
    EXPECT_EQ(frame()->toolBarArea(Bar(frame(), "ObjectsBar")), Qt::LeftToolBarArea);
    EXPECT_TRUE(frame()->statusBar()->isHidden());
}

TEST_F(MainFrame, DroppedFilesOpenInOrder)
{
    Start();
    const QString a = WriteFile("a.html", "A"), b = WriteFile("b.html", "B");
    QMimeData data;
    // The drop lists b before a, so a result sorted by name would fail as surely as one in
    // reverse.
    data.setUrls({QUrl::fromLocalFile(b), QUrl::fromLocalFile(a)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame(), &enter);
    // A widget has to accept the drag on entry before it can expect the drop, so there is no point
    // in going on if this fails.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame(), &drop);
    ASSERT_EQ(app->documents().size(), 2);
    EXPECT_EQ(app->documents()[0]->pathName(), b);
    EXPECT_EQ(app->documents()[1]->pathName(), a);

    // Dropped on an editor with Shift held, files are opened too, not put in as links.
    CHTMLView *v = activeView();
    // The active view is the one opened last, on a.html. The same two paths are dropped again and
    // still open as new documents, 2 + 2 = 4, while this view keeps its single byte "A".
    QDragEnterEvent onView(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(v->viewport(), &onView);
    QDropEvent dropOnView(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(v->viewport(), &dropOnView);
    EXPECT_EQ(app->documents().size(), 4);
    EXPECT_EQ(v->Bytes(), QByteArray("A"));
}

TEST_F(MainFrame, FontAndTabSizeDialogsReachEveryView)
{
    Start();
    CHTMLView *one = app->NewDocument()->firstView();
    CHTMLView *two = app->NewDocument()->firstView();
    QFont chosen("DejaVu Sans");
    chosen.setPixelSize(22);
    // The dialog starts on the font the editors show, so OK alone changes nothing.
    const QFontInfo shown(app->displayFont());
    // The replacement stands in for the font dialog and checks the font it is handed. It captures
    // locals of this test by reference, so the previous chooser must be put back before the test
    // ends.
    FontChooser previous = SetFontChooser([&](const QFont &initial, QWidget *) -> std::optional<QFont> {
        EXPECT_EQ(initial.family(), shown.family());
        EXPECT_EQ(QFontInfo(initial).fixedPitch(), shown.fixedPitch());
        // The default font is 13 pixels high, and points are pixels * 72 / dpi: at 96 dpi that is
        // 9.75.
        EXPECT_NEAR(initial.pointSizeF(), 13 * 72.0 / frame()->logicalDpiY(), 0.01);
        return chosen;
    });
    app->router().Execute(ID_OPTIONS_DISPLAY_FONT);
    SetFontChooser(previous);
    // A size in pixels is kept as a negative height, so 22 becomes -22.
    EXPECT_EQ(app->displayFontDescription().height, -22);
    EXPECT_EQ(app->displayFontDescription().faceName, "DejaVu Sans");
    // The third view is created after the change, which shows that new views take the chosen font
    // as well as those already open.
    for (CHTMLView *v : {one, two, app->NewDocument()->firstView()})
        EXPECT_EQ(v->lexer()->defaultFont().family(), "DejaVu Sans");

    ScriptedDialogs scripted;
    scripted.steps << [](QDialog &d) {
        d.findChild<QLineEdit *>("1007")->setText("12");
        d.accept();
    };
    app->router().Execute(ID_OPTIONS_TAB_SIZE);
    EXPECT_EQ(app->settings().tabSize, 12);
    EXPECT_EQ(one->tabWidth(), 12);
    EXPECT_EQ(two->tabWidth(), 12);
    app->ExitInstance();
    app.reset();
    // The store outlives the application, so these values are read from it after the shutdown.
    EXPECT_EQ(store.GetProfileInt("Display Font", "Height", 0), -22);
    EXPECT_EQ(store.GetProfileString("Display Font", "FaceName", ""), "DejaVu Sans");
}

TEST_F(MainFrame, ImageWizardWrapsTheSelectionAndRemembersTheLastOk)
{
    Start();
    CHTMLView *v = app->NewDocument()->firstView();
    v->SetBytes("[old]");
    // Selects "old", leaving the brackets outside. They show that the tag goes in exactly where
    // the selection was.
    v->SetSelection(1, 4);
    ScriptedDialogs scripted;
    scripted.steps << [](QDialog &d) {
        d.findChild<QComboBox *>("1011")->setEditText("pic.gif");
        d.accept();
    };
    scripted.steps << [](QDialog &d) {
        EXPECT_EQ(d.findChild<QComboBox *>("1011")->currentText(), "pic.gif");
        d.reject();
    };
    app->router().Execute(ID_OBJECT_IMAGE);
    EXPECT_TRUE(v->Bytes().startsWith("[<img src=\"pic.gif\""));
    const QByteArray after = v->Bytes();
    app->router().Execute(ID_OBJECT_IMAGE);   // cancelled: nothing changes
    EXPECT_EQ(v->Bytes(), after);
    // Unchanged bytes would also result if the second dialog had not opened; the count proves that
    // it ran.
    EXPECT_EQ(scripted.runs, 2);
}

TEST_F(MainFrame, CharacterAndColorCodeReplaceTheSelectionWhateverTheTagCase)
{
    Start();
    app->settings().tagCase = 1;
    CHTMLView *v = app->NewDocument()->firstView();
    v->SetBytes("[x]");
    v->SetSelection(1, 2);
    ScriptedDialogs scripted;
    scripted.steps << [](QDialog &d) {
        d.findChild<QComboBox *>("1077")->setEditText("A");
        d.accept();
    };
    app->router().Execute(ID_OBJECT_CHARACTER);
    // The code of "A" is 65, written with three digits. It takes the place of the x instead of
    // wrapping it, and the caret stays behind it, which is where the colour code goes next.
    EXPECT_EQ(v->Bytes(), QByteArray("[&#065;]"));
    EXPECT_FALSE(v->HasSelection());

    scripted.steps << [](QDialog &d) { d.accept(); };   // the colour it starts with
    app->router().Execute(ID_OBJECT_COLOR_CODE);
    EXPECT_EQ(v->Bytes(), QByteArray("[&#065;#000000]"));
}

// The second half of the tag wizards, each from its command on the active
// view: enabled only with a view, and its text going where the wrap rule puts it.
TEST_F(MainFrame, TableFontAndFormWizardsRunFromTheirCommands)
{
    Start();
    const int ids[] = {ID_OBJECT_TABLE, ID_STYLE_FONT, ID_OBJECT_FORM, ID_OBJECT_FORM_SELECT, ID_OBJECT_FORM_INPUT};
    frame()->UpdateCommandStates();
    // The action states are a snapshot taken by UpdateCommandStates, so it has to be called both
    // before and after the first view exists.
    for (int id : ids) EXPECT_FALSE(frame()->action(id)->isEnabled()) << id;
    CHTMLView *v = app->NewDocument()->firstView();
    frame()->UpdateCommandStates();
    for (int id : ids) EXPECT_TRUE(frame()->action(id)->isEnabled()) << id;

    v->SetBytes("[x]");
    v->SetSelection(1, 2);
    ScriptedDialogs scripted;
    scripted.steps << [](QDialog &d) { d.accept(); };
    app->router().Execute(ID_OBJECT_TABLE);
    EXPECT_EQ(v->Bytes(), QByteArray("[<table>x</table>]"));
    // The wrapped text stays selected, tags included. The next two wizards rely on this: font
    // wraps the table, and form wraps both.
    EXPECT_EQ(v->GetSelectedText(), "<table>x</table>");

    scripted.steps << [](QDialog &d) { d.accept(); };
    app->router().Execute(ID_STYLE_FONT);
    EXPECT_EQ(v->Bytes(), QByteArray("[<font><table>x</table></font>]"));

    scripted.steps << [](QDialog &d) {
        d.findChild<QComboBox *>("1145")->setEditText("/go");
        d.accept();
    };
    app->router().Execute(ID_OBJECT_FORM);
    EXPECT_EQ(v->Bytes(), QByteArray("[<form action=\"/go\" method=get><font><table>x</table></font></form>]"));

    // New bytes leave the caret at the start with nothing selected, so the input tag lands before
    // <p> and wraps nothing.
    v->SetBytes("<p>");
    scripted.steps << [](QDialog &d) {
        d.findChild<QLineEdit *>("1070")->setText("n");
        d.accept();
    };
    app->router().Execute(ID_OBJECT_FORM_INPUT);
    EXPECT_EQ(v->Bytes(), QByteArray("<input name=\"n\" type=checkbox><p>"));
    EXPECT_FALSE(v->HasSelection());
}

// Select options are separated by the document's own line end: an LF file
// stays unmixed, a CR LF file and a new one get CR LF.
TEST_F(MainFrame, FormSelectOptionsTakeTheDocumentsLineEnd)
{
    Start();
    CHTMLView *v = app->NewDocument()->firstView();
    ScriptedDialogs scripted;
    // Adds the two options one at a time, by typing into the item field and pressing the button,
    // as the dialog keeps its own list until OK.
    auto colours = [](QDialog &d) {
        d.findChild<QLineEdit *>("1070")->setText("c");
        for (const char *item : {"red", "green"}) {
            d.findChild<QLineEdit *>("1127")->setText(item);
            d.findChild<QPushButton *>("1006")->click();
        }
        d.accept();
    };
    // The caret counts bytes: 2 is just before b in the LF text, and CR LF moves that place to 3.
    // The last document has no line end to copy, so CR LF is used.
    const struct {
        QByteArray document;
        int caret;
        QByteArray expected;
    } cases[] = {
        {"a\nb\n", 2, "a\n<select name=\"c\" size=1>\n<option value=\"red\">red\n<option value=\"green\">green\n"
                   "</select>b\n"},
        {"a\r\nb\r\n", 3, "a\r\n<select name=\"c\" size=1>\r\n<option value=\"red\">red\r\n<option value=\"green\">"
                       "green\r\n</select>b\r\n"},
        {"a", 1, "a<select name=\"c\" size=1>\r\n<option value=\"red\">red\r\n<option value=\"green\">green\r\n"
              "</select>"},
    };
    for (const auto &c : cases) {
        // One view serves all the cases, so the line end must be worked out from the current
        // bytes: the LF of the first must not carry over to the second.
        v->SetBytes(c.document);
        v->SetSelection(c.caret, c.caret);
        scripted.steps << colours;
        app->router().Execute(ID_OBJECT_FORM_SELECT);
        EXPECT_EQ(v->Bytes(), c.expected);
    }
}
