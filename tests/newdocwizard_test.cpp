/*
 * Drives the New Document Wizard through its real command and checks what is left behind: the open
 * document, the file on disk, the recent files, the stored settings and the messages shown. A test
 * queues answers for the file dialogs, then passes Run a script that is called with the live
 * wizard while the command is still executing. Checks inside the script see the wizard's pages,
 * and those after Run see the outcome. Fixed time and a given list of font families keep the
 * results independent of the machine.
 */
#include "core/commandids.h"
#include "editor/dialogsupport.h"
#include "framework/clock.h"
#include "newdoc/cnewdocumentwizard.h"
#include "newdoc/ndwpages.h"
#include "support/apptest.h"
#include "support/wizardtest.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QDir>
#include <QPushButton>

namespace {

using W = CNewDocumentWizard;

// The wizard run by the New Document Wizard command, driven page by page.
class NewDocWizard : public AppTest {
protected:
    // The fixed clock goes in before Start, so the application reads the same time from its first
    // moment. The profile can be written only after Start, which provides the app object. A test
    // that needs the other document type overwrites the value before its first Run.
    void SetUp() override
    {
        previousClock = SetClock(&clock);
        Start();
        // These runs expect the classic page; HTML5 is the type a first run offers.
        app->profile().WriteProfileInt("Settings", "New Document Type", 1);
    }
    // Undoes SetUp in reverse: the application is taken down while the fixed clock is still in
    // place. The earlier clock must then come back, because the fixed one is a member of this
    // fixture and dies with it.
    void TearDown() override
    {
        AppTest::TearDown();
        SetClock(previousClock);
    }

    // Runs the command; `script` gets the wizard on its first page, shown.
    // Steps already in `runner` answer the dialogs the pages open.
    void Run(std::function<void(W &)> script, QStringList families = {"Arial", "Courier New"})
    {
        // Put in front of the queued steps because the wizard is the first dialog the command
        // opens. With two colour chooser steps already queued, the order becomes wizard, chooser,
        // chooser.
        runner.steps.prepend([script, families](QDialog &dlg) {
            // Casting to a reference throws if the first dialog is some other one, so a script
            // cannot run against the wrong dialog.
            auto &w = dynamic_cast<W &>(dlg);
            // Replaced before the script can reach the Font page, so its list comes from the given
            // families and not from the fonts installed on the machine.
            w.fontFamilies = [families] { return families; };
            // A widget in a hidden window reports isVisible() as false, so without this Shown()
            // would be false for every button.
            w.show();
            script(w);
        });
        // A failed assertion here leaves Run but not the calling test, whose later checks still
        // execute.
        ASSERT_TRUE(app->router().Execute(ID_FILE_NEW_WIZARD));
        QCoreApplication::processEvents();   // closed documents go after the command
    }
    // Looks a control up by page and id together, because ids repeat between pages: 1104 is on
    // both the color page and the author page, 1044 on both file pages. A missing control is
    // recorded as a failure with its page and id, but the null pointer is still returned.
    template <class T = QWidget> static T *Item(W &w, int page, int id)
    {
        T *item = DialogItem<T>(w.page(page), id);
        EXPECT_TRUE(item) << page << "/" << id;
        return item;
    }
    static bool Shown(W &w, QWizard::WizardButton b) { return w.button(b)->isVisible(); }
    // Next on every page up to `page`, the file chosen on the first.
    void NextTo(W &w, int page)
    {
        while (w.currentId() < page) {
            const int was = w.currentId();
            w.next();
            // Ends the loop when a page refuses to be left. Without it a page that stays put would
            // keep the loop running forever.
            ASSERT_NE(w.currentId(), was) << "stayed on page " << was;
        }
    }
    // Null for no document and also for two or more, so a non-null result proves that exactly one
    // is open.
    CHTMLDocument *OnlyDocument() const { return app->documents().size() == 1 ? app->documents().first() : nullptr; }

    FixedClock clock{QDateTime(QDate(1996, 7, 2), QTime(10, 0))};
    Clock *previousClock = nullptr;
    // Steps run in list order, one for each dialog that opens.
    ScriptedDialogs runner;
};

// Walks the eight pages without changing a field, so the written page must equal the template file
// with just the title filled in, here with the file's name.
TEST_F(NewDocWizard, DefaultRunWritesTheSkeletonUnderTheChosenName)
{
    const QString path = dir.filePath("new.htm");
    // Answers the Save dialog that Next on the first page opens.
    dialogs.answers << QStringList{path};
    const struct {
        const char *caption;
        bool back, next, finish;
    } pages[] = {
        {"New Document Wizard", false, true, false},
        {"New Document Wizard - Title", true, true, false},
        {"New Document Wizard - Background Image", true, true, false},
        {"New Document Wizard - Background Sound", true, true, false},
        {"New Document Wizard - Colors", true, true, false},
        {"New Document Wizard - Base Font", true, true, false},
        {"New Document Wizard - Author Information", true, true, false},
        {"New Document Wizard", true, false, true},
    };
    Run([&](W &w) {
        // The index serves as both the expected page id and the row of the table above. Next is
        // pressed seven times, from pages 0 to 6, which leaves page 7 current for the Finish click
        // after the loop.
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(w.currentId(), i);
            EXPECT_EQ(w.windowTitle(), pages[i].caption);
            EXPECT_EQ(w.button(QWizard::BackButton)->isEnabled(), pages[i].back);
            EXPECT_EQ(Shown(w, QWizard::NextButton), pages[i].next);
            EXPECT_EQ(Shown(w, QWizard::FinishButton), pages[i].finish);
            EXPECT_TRUE(Shown(w, QWizard::CancelButton));
            // The picture stands first, at the left, and is drawn.
            const auto *picture = w.currentPage()->findChild<QLabel *>();
            ASSERT_TRUE(picture);
            // "At the left" means that the right edge of the first label on the page lies in the
            // left half of the page.
            EXPECT_LT(picture->geometry().right(), w.currentPage()->width() / 2);
            const QImage image = picture->pixmap().toImage();
            // One pixel in the middle of the fourth row down from the top row stands for the whole
            // picture: a blank white pixmap fails here.
            EXPECT_NE(image.pixelColor(image.width() / 2, 4), QColor(Qt::white));
            if (i == 0) {
                EXPECT_TRUE(app->recentFiles().files().isEmpty()) << "named, but not yet written";
            }
            if (i < 7) w.next();
        }
        w.button(QWizard::FinishButton)->click();
    });

    CHTMLDocument *doc = OnlyDocument();
    ASSERT_TRUE(doc);
    CHTMLView *view = doc->firstView();
    // The saved page is compared byte for byte with the template, so line ends and blank lines
    // count as well.
    const QByteArray expected = ReadFile(MQ_TEST_DATA_DIR "/pagetemplate/initial.htm").replace("<title></title>", "<title>new.htm</title>");
    EXPECT_EQ(view->Bytes(), expected);
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->pathName(), path);
    EXPECT_EQ(doc->title(), "new.htm");
    EXPECT_FALSE(view->HasSelection());
    // The match begins at three line breaks in a row, and adding 2 steps over the first of them.
    // The caret is thus at the start of an empty line, with one more empty line before the closing
    // body tag.
    EXPECT_EQ(view->SelectionStart(), expected.indexOf("\r\n\r\n\r\n</body>") + 2);
    EXPECT_EQ(app->recentFiles().files(), QStringList{path});
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(dialogs.requests[0].mode, FileDialogRequest::Save);
    EXPECT_EQ(dialogs.requests[0].defaultSuffix, "htm");
    EXPECT_TRUE(dialogs.requests[0].initialPath.isEmpty());
    EXPECT_TRUE(dialogs.requests[0].filter.startsWith("HTML Documents (*.htm;*.html;*.stm;*.shtml)|"));
    EXPECT_TRUE(messages.texts.isEmpty());
}

// Three runs share one profile: the first writes type 0, the second switches to type 1, and the
// third looks at what is offered and leaves. In the list, index 0 is "HTML5" and index 1 is
// "Classic".
TEST_F(NewDocWizard, TheDocumentTypeOfTheLastFinishIsOfferedAndWritten)
{
    // Replaces the value 1 that SetUp stored, so the first run starts on HTML5.
    app->profile().WriteProfileInt("Settings", "New Document Type", 0);
    const QString first = dir.filePath("first.htm"), second = dir.filePath("second.htm");
    dialogs.answers << QStringList{first};
    Run([&](W &w) {
        auto *type = Item<QComboBox>(w, W::FirstPage, 1090);
        auto *language = Item<QLineEdit>(w, W::FirstPage, 1091);
        EXPECT_EQ(type->currentText(), "HTML5");
        EXPECT_TRUE(language->isEnabled());
        EXPECT_FALSE(language->text().isEmpty());
        // A value of the test's own, which must turn up in the html tag below whatever language
        // the field was filled with.
        language->setText("fr");
        NextTo(w, W::LastPage);
        w.button(QWizard::FinishButton)->click();
    });
    const QByteArray page = ReadFile(first);
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>\r\n<html lang=\"fr\">\r\n")) << page.constData();
    EXPECT_TRUE(page.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(page.endsWith("</html>\r\n"));
    // The default of -1 is neither type, so a missing setting cannot pass for a stored 0.
    EXPECT_EQ(app->profile().GetProfileInt("Settings", "New Document Type", -1), 0);

    dialogs.answers << QStringList{second};
    Run([&](W &w) {
        auto *type = Item<QComboBox>(w, W::FirstPage, 1090);
        type->setCurrentIndex(1);
        // The language field belongs to HTML5; choosing the classic type must disable it at once,
        // without leaving the page.
        EXPECT_FALSE(Item<QLineEdit>(w, W::FirstPage, 1091)->isEnabled());
        NextTo(w, W::LastPage);
        w.button(QWizard::FinishButton)->click();
    });
    EXPECT_TRUE(ReadFile(second).startsWith("<html>\r\n"));
    EXPECT_EQ(app->profile().GetProfileInt("Settings", "New Document Type", -1), 1);

    // Needs no file dialog answer, since the wizard is rejected on its first page before Next asks
    // for a name.
    Run([&](W &w) {
        EXPECT_EQ(Item<QComboBox>(w, W::FirstPage, 1090)->currentText(), "Classic");
        w.reject();
    });
}

// Sets something on most pages and expects it in one continuous stretch of the written file.
// Non-ASCII letters in the file name and title, upper-case tags and relative paths are in force
// together.
TEST_F(NewDocWizard, EveryPagesChoicesReachTheWrittenPage)
{
    const QString path = dir.filePath("caf\u00e9.htm");
    const QString image = WriteFile("bg.gif", "GIF");
    // Taken in order: the first answers the Save dialog on leaving the first page, the second the
    // Browse button on the Background page.
    dialogs.answers << QStringList{path} << QStringList{image};
    app->settings().relativePaths = 1;
    app->settings().tagCase = 1;
    const COLORREF blue = MakeColorRef(0, 0, 255);
    // The colour chooser picks by its list's row: Red, then Blue.
    for (int row : {11, 2})
        runner.steps << [row](QDialog &dlg) {
            DialogItem<QListWidget>(&dlg, 1009)->setCurrentRow(row);
            dlg.accept();
        };
    Run([&](W &w) {
        NextTo(w, W::TitlePage);
        Item<QLineEdit>(w, W::TitlePage, 1010)->setText("Caf\u00e9 \U0001F600");
        w.next();
        Item<QPushButton>(w, W::BackgroundPage, 1044)->click();
        // The image and the new page are in the same directory, so the relative path is the bare
        // file name.
        EXPECT_EQ(Item<QLineEdit>(w, W::BackgroundPage, 1065)->text(), "bg.gif") << "relative to the new page";
        Item<QCheckBox>(w, W::BackgroundPage, 1100)->click();
        w.next();
        Item<QLineEdit>(w, W::SoundPage, 1098)->setText("snd/Tune.mid");
        Item<QCheckBox>(w, W::SoundPage, 1099)->click();
        w.next();
        EXPECT_EQ(ControlTabOrder(w.page(W::ColorPage)),
                  (std::vector<int>{1104, 1108, 1105, 1109, 1106, 1110, 1107, 1111}));   // each box before its Change
        auto *change = Item<QPushButton>(w, W::ColorPage, 1109);
        // Change is tied to its box: it is disabled until the box is ticked, and clicking it then
        // opens the chooser whose queued step picks row 11, Red.
        EXPECT_FALSE(change->isEnabled());
        Item<QCheckBox>(w, W::ColorPage, 1105)->click();
        ASSERT_TRUE(change->isEnabled());
        change->click();
        EXPECT_EQ(ToColorRef(Item(w, W::ColorPage, 4012)->palette().color(QPalette::Window)), MakeColorRef(255, 0, 0));
        Item<QCheckBox>(w, W::ColorPage, 1106)->click();
        // Opens the second chooser, whose step picks row 2, Blue. The box is unticked right after,
        // which separates the colour that is kept from the attribute that is written.
        Item<QPushButton>(w, W::ColorPage, 1110)->click();
        Item<QCheckBox>(w, W::ColorPage, 1106)->click();   // unticked: no link attribute, colour kept
        EXPECT_FALSE(Item(w, W::ColorPage, 1110)->isEnabled());
        EXPECT_EQ(static_cast<CNDWColorPage *>(w.page(W::ColorPage))->color(NewDocumentInfo::Link), blue);
        // Two steps in a row pass over the Font page with its defaults, which is where the face
        // "Times New Roman" and the size 3 in the expected text come from.
        w.next();
        w.next();
        Item<QLineEdit>(w, W::AuthorPage, 1103)->setText("Jane Doe");
        // Emptied so that the comment in the page ends right after the name.
        Item<QLineEdit>(w, W::AuthorPage, 1104)->clear();
        w.next();
        w.accept();
    });

    CHTMLDocument *doc = OnlyDocument();
    ASSERT_TRUE(doc);
    const QByteArray bytes = ReadFile(path);
    const QByteArray head = "<!-- Page created by Jane Doe -->\r\n\r\n<HEAD><TITLE>Caf\u00e9 \U0001F600</TITLE></HEAD>\r\n\r\n"
                            "<BODY BACKGROUND=\"bg.gif\" BGPROPERTIES=FIXED TEXT=#FF0000>\r\n"
                            "<BASEFONT FACE=\"Times New Roman\" SIZE=3>\r\n"
                            "<BGSOUND SRC=\"snd/Tune.mid\" LOOP=INFINITE>\r\n\r\n";
    EXPECT_TRUE(bytes.startsWith("<HTML>\r\n\r\n<!-- This document was created using Marrowquill -->\r\n"));
    // Searched as one block, so an extra attribute fails too: a LINK colour after TEXT, for
    // example, would break the match.
    EXPECT_NE(bytes.indexOf(head), -1) << bytes.toStdString();
    EXPECT_EQ(bytes, doc->firstView()->Bytes());
    // The caret counts the title's bytes, not its characters.
    EXPECT_EQ(doc->firstView()->SelectionStart(), bytes.indexOf("\r\n\r\n\r\n</BODY>") + 2);
    EXPECT_FALSE(doc->firstView()->HasSelection());
}

// How the user leaves the wizard, and after how many Nexts.
struct CancelCase {
    // Becomes part of the test's name, so it may hold letters, digits and underscores and must
    // differ from the other cases.
    const char *name;
    // The page on which the wizard is left; the first page means that no name has been accepted
    // yet.
    int page;
    // Must end the wizard itself, as the script does nothing after calling it.
    std::function<void(W &)> leave;
};

class NewDocWizardCancel : public NewDocWizard, public ::testing::WithParamInterface<CancelCase> {};

// The document is already open while the wizard runs, so cancelling has to remove it again along
// with its window, and without asking about unsaved text.
TEST_P(NewDocWizardCancel, ClosesTheNewDocumentWithoutAWordAndWritesNothing)
{
    const QString path = dir.filePath("new.htm");
    dialogs.answers << QStringList() << QStringList{path};   // the first Save dialog is cancelled
    Run([&](W &w) {
        w.next();
        EXPECT_EQ(w.currentId(), W::FirstPage) << "a cancelled Save dialog keeps the first page";
        // The second queued answer is used here, when Next leaves the first page. The case that
        // cancels on the first page never takes it.
        if (GetParam().page > W::FirstPage) NextTo(w, GetParam().page);
        GetParam().leave(w);
    });
    EXPECT_TRUE(app->documents().isEmpty());
    EXPECT_TRUE(frame()->childFrames().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(app->recentFiles().files().isEmpty());
    EXPECT_TRUE(messages.texts.isEmpty());
}

void PressEscape(W &w)
{
    // Sent straight to the wizard and handled before the call returns, so it does not depend on
    // which window has the focus.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &escape);
}

// Covers the Cancel button early and late, the Escape key and closing the window, which must all
// end the same way.
INSTANTIATE_TEST_SUITE_P(
    Ways, NewDocWizardCancel,
    ::testing::Values(CancelCase{"cancel_on_first_page", W::FirstPage,
                                 [](W &w) { w.button(QWizard::CancelButton)->click(); }},
                      CancelCase{"cancel_on_colors_page", W::ColorPage,
                                 [](W &w) { w.button(QWizard::CancelButton)->click(); }},
                      CancelCase{"escape_on_colors_page", W::ColorPage, PressEscape},
                      CancelCase{"close_box_on_last_page", W::LastPage, [](W &w) { w.close(); }}),
    [](const ::testing::TestParamInfo<CancelCase> &p) { return std::string(p.param.name); });

// Replacing a file was answered in the Save dialog; a change to it after that
// is another program's, and is asked about.
TEST_F(NewDocWizard, AFileChosenToBeReplacedIsReplacedUnlessItChangesMeanwhile)
{
    // The second pass repeats the first with one difference, a write to the file between the Save
    // dialog and Finish.
    for (const bool changedMeanwhile : {false, true}) {
        SCOPED_TRACE(changedMeanwhile);
        const QString path = WriteFile("old.htm", "old page");
        dialogs.answers << QStringList{path};
        if (changedMeanwhile) messages.answers << MessageAnswer::No;
        Run([&](W &w) {
            NextTo(w, 7);
            // Has to come after NextTo, which answers the Save dialog, and before Finish, which
            // writes the file.
            if (changedMeanwhile) WriteFile("old.htm", "changed by another program");
            w.button(QWizard::FinishButton)->click();
        });
        if (changedMeanwhile) {
            // Then the document holds the page, and the file the other program's text.
            ASSERT_FALSE(messages.texts.isEmpty());
            EXPECT_TRUE(messages.texts[0].endsWith("Overwrite it?")) << messages.texts[0].toStdString();
            EXPECT_EQ(ReadFile(path), "changed by another program");
            ASSERT_TRUE(OnlyDocument());
            EXPECT_TRUE(OnlyDocument()->firstView()->Bytes().startsWith("<html>"));
        } else {
            EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(" / ").toStdString();
            EXPECT_TRUE(ReadFile(path).startsWith("<html>"));
        }
        // Answering No leaves the page unsaved, so the flags are cleared before closing. The
        // events run next and the emptied message list let the second pass start with no document
        // and no message from the first.
        for (CHTMLDocument *d : app->documents()) d->SetModifiedFlag(false);
        app->CloseAllDocuments();
        QCoreApplication::processEvents();
        messages.texts.clear();
    }
}

TEST_F(NewDocWizard, BackToTheFirstPageChoosesAnotherName)
{
    const QString first = dir.filePath("first.htm"), second = dir.filePath("second.htm");
    dialogs.answers << QStringList{first} << QStringList{second};
    Run([&](W &w) {
        w.next();
        // The title field is filled from the file's name, and that happens once. Going back and
        // choosing second.htm renames the document but leaves this field alone, so the file
        // second.htm ends up with the title "first.htm".
        EXPECT_EQ(Item<QLineEdit>(w, W::TitlePage, 1010)->text(), "first.htm");
        w.back();
        w.next();
        EXPECT_EQ(OnlyDocument()->title(), "second.htm");
        EXPECT_EQ(Item<QLineEdit>(w, W::TitlePage, 1010)->text(), "first.htm") << "filled once, when first reached";
        NextTo(w, W::LastPage);
        w.accept();
    });
    EXPECT_EQ(dialogs.requests.size(), 2);
    // The first name was chosen but given up before Finish, so no file may appear under it, and
    // the recent files hold just the second.
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_NE(ReadFile(second).indexOf("<title>first.htm</title>"), -1);
    EXPECT_EQ(app->recentFiles().files(), QStringList{second});
}

// The file written on Finish is in the File menu the next time it opens,
// though no window was activated since.
TEST_F(NewDocWizard, TheFileMenuListsTheWrittenFileWhenItNextOpens)
{
    const QString path = dir.filePath("listed.htm");
    dialogs.answers << QStringList{path};
    Run([&](W &w) {
        QCoreApplication::processEvents();   // as the wizard's own loop does: the menus follow the new window
        NextTo(w, W::LastPage);
        w.accept();
    });
    ASSERT_TRUE(OnlyDocument());
    QMenu *file = frame()->menuBar()->actions().value(0)->menu();
    ASSERT_TRUE(file);
    // popup() returns at once, unlike exec(), and makes the menu announce that it is about to
    // show, which is the moment for its file list to be refreshed.
    file->popup(QPoint(0, 0));
    QStringList shown;
    for (QAction *a : file->actions())
        if (a->isVisible() && a->text().contains("listed")) shown << a->text();
    file->close();
    // Joining the matches makes a duplicate visible as well: two entries would give a text with "
    // | " in it, which cannot equal the single expected one.
    EXPECT_EQ(shown.join(" | ").toStdString(), ("&1 " + QDir::toNativeSeparators(path)).toStdString());
}

// Tab follows each file page's control list: Browse comes before the box on
// the Background page and after it on the Sound page.
TEST_F(NewDocWizard, FilePagesTabOrderFollowsTheirControlLists)
{
    // The pages are fetched by id and read without being visited, so no file has to be chosen.
    Run([&](W &w) {
        EXPECT_EQ(ControlTabOrder(w.page(W::BackgroundPage)), (std::vector<int>{1065, 1044, 1100}));
        EXPECT_EQ(ControlTabOrder(w.page(W::SoundPage)), (std::vector<int>{1098, 1099, 1044}));
        w.reject();
    });
}

TEST_F(NewDocWizard, AFailedSaveAfterFinishIsReportedAndKeepsTheText)
{
    // The directory "missing" is not created, so the write on Finish has to fail.
    const QString path = dir.filePath("missing/new.htm");
    dialogs.answers << QStringList{path};
    Run([&](W &w) {
        NextTo(w, W::LastPage);
        w.accept();
    });
    CHTMLDocument *doc = OnlyDocument();
    ASSERT_TRUE(doc);
    EXPECT_EQ(frame()->childFrames().size(), 1);
    EXPECT_TRUE(doc->firstView()->Bytes().startsWith("<html>\r\n\r\n<!-- This document"));
    // The text exists nowhere but in the open document, so it must count as modified, while the
    // path stays set to the chosen name.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->pathName(), path);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.icons.value(0), MessageIcon::Error);
    EXPECT_TRUE(messages.texts[0].contains("new.htm")) << messages.texts[0].toStdString();
    EXPECT_TRUE(app->recentFiles().files().isEmpty());
}

// The Font page's list, from the installed families, and what it selects.
struct FontListCase {
    const char *name;
    // Handed to the wizard in this order, so a case can test both sorting and duplicates.
    QStringList families;
    QStringList listed;
    // Expected to be the one selected row, in the spelling the list shows.
    const char *selected;
};

class NewDocWizardFonts : public NewDocWizard, public ::testing::WithParamInterface<FontListCase> {};

// Reads the list from the Font page and leaves by rejecting, so these cases check the choice
// offered and not a written file.
TEST_P(NewDocWizardFonts, ListsEachFaceOnceAndSelectsTheRecordsFace)
{
    dialogs.answers << QStringList{dir.filePath("new.htm")};
    Run(
        [&](W &w) {
            NextTo(w, W::FontPage);
            auto *list = Item<QListWidget>(w, W::FontPage, 1086);
            QStringList listed;
            for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
            EXPECT_EQ(listed, GetParam().listed);
            ASSERT_EQ(list->selectedItems().size(), 1);
            EXPECT_EQ(list->selectedItems().first()->text(), GetParam().selected);
            EXPECT_EQ(Item<QComboBox>(w, W::FontPage, 1003)->currentText(), "3");
            w.reject();
        },
        GetParam().families);
}

// The face looked for is "Times New Roman". If it is not installed it is added in its sorted
// place. Four names that differ in case alone shrink to two, in the spelling met first. If just
// longer names begin with it, nothing is added and the first of them in sorted order is selected,
// here "Times New Roman Bold" before "Times New Roman PS".
INSTANTIATE_TEST_SUITE_P(
    Lists, NewDocWizardFonts,
    ::testing::Values(
        FontListCase{"default_not_installed", {"Courier New", "Arial"}, {"Arial", "Courier New", "Times New Roman"},
                     "Times New Roman"},
        FontListCase{"installed_in_other_case",
                     {"times new roman", "Arial", "TIMES NEW ROMAN", "arial"},
                     {"Arial", "times new roman"},
                     "times new roman"},
        FontListCase{"a_longer_name_begins_with_it",
                     {"Times New Roman PS", "Times New Roman Bold", "Arial"},
                     {"Arial", "Times New Roman Bold", "Times New Roman PS"},
                     "Times New Roman Bold"}),
    [](const ::testing::TestParamInfo<FontListCase> &p) { return std::string(p.param.name); });

TEST_F(NewDocWizard, FontPageStaysWithoutAFaceAndTakesTheChosenOne)
{
    const QString path = dir.filePath("new.htm");
    dialogs.answers << QStringList{path};
    Run([&](W &w) {
        NextTo(w, W::FontPage);
        auto *list = Item<QListWidget>(w, W::FontPage, 1086);
        list->clearSelection();
        // Called directly and not through NextTo, which would report the expected refusal as a
        // failure.
        w.next();
        EXPECT_EQ(w.currentId(), W::FontPage);
        list->setCurrentRow(0);   // Arial
        // The seventh entry, written as size=7.
        Item<QComboBox>(w, W::FontPage, 1003)->setCurrentIndex(6);
        NextTo(w, W::LastPage);
        w.accept();
    });
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_NE(ReadFile(path).indexOf("<body>\r\n<basefont face=\"Arial\" size=7>\r\n\r\n"), -1);
}

} // namespace
