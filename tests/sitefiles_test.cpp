/*
 * Tests which folder counts as the site, how paths are made relative to it, and the pane that
 * lists its files. The first tests call the two path functions directly; the rest start the whole
 * application on a temporary folder and drive it by router commands and signals of the tree. The
 * tree may fill some time after a folder is chosen, so tests wait for rows before they use them.
 */
#include "core/commandids.h"
#include "site/droptext.h"
#include "site/filespane.h"
#include "site/sitefolder.h"
#include "support/apptest.h"
#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTest>
#include <QTreeView>

namespace {

// The chosen folder, the active document's path and the site folder they should lead to, as
// SiteFolder takes the first two and gives the third.
struct FolderCase {
    const char *chosen;
    const char *document;
    const char *site;
};
const FolderCase kFolderCases[] = {
    {"", "", ""},                               // neither: no site
    {"", "/web/site/index.html", "/web/site"},  // the active document's folder
    {"/web/other/", "/web/site/index.html", "/web/other"},   // a chosen folder wins
    {"/web/other", "", "/web/other"},
};

} // namespace

TEST(SiteFolder, IsTheChosenFolderOrElseTheActiveDocumentsFolder)
{
    for (const FolderCase &c : kFolderCases)
        EXPECT_EQ(SiteFolder(c.chosen, c.document), QString(c.site)) << c.chosen << " " << c.document;
}

TEST(SiteFolder, RelativePathsAreFromThePageOrElseFromTheSiteFolder)
{
    // The three calls take the starting points in turn: the page's own folder, then the site
    // folder when there is no page, and with neither the path comes back whole.
    EXPECT_EQ(SiteRelativePath("/web/site/img/a.png", "/web/site/index.html", "/web"), "img/a.png");
    EXPECT_EQ(SiteRelativePath("/web/site/img/a.png", "", "/web"), "site/img/a.png");
    EXPECT_EQ(SiteRelativePath("/web/site/img/a.png", "", ""), "/web/site/img/a.png");
}

class FilesPane : public AppTest {
protected:
    void SetUp() override
    {
        // The names mix capitals and small letters on purpose. Ordering that heeds case would put
        // C.js before a.css, while the expected list has it last.
        QDir(dir.path()).mkpath("b-folder/inner");
        QDir(dir.path()).mkpath("A-folder");
        QDir(dir.path()).mkpath(".git");
        WriteFile("b.html", "<p>b</p>");
        WriteFile("a.css", "p {}");
        WriteFile(".hidden", "x");
        WriteFile("C.js", "x");
        Start();
        pane = frame()->findChild<CFilesPane *>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the pane
        // without checking it.
        ASSERT_TRUE(pane);
    }
    void OpenFolder()
    {
        // The answer is queued before the command runs, because the command asks for the folder
        // while it executes.
        dialogs.answers << QStringList{dir.path()};
        ASSERT_TRUE(app->router().Execute(ID_FILE_OPEN_FOLDER));
    }
    QStringList Shown() const
    {
        QStringList names;
        const QAbstractItemModel *m = pane->tree()->model();
        const QModelIndex root = pane->tree()->rootIndex();
        for (int r = 0; r < m->rowCount(root); ++r) names << m->index(r, 0, root).data().toString();
        return names;
    }
    // Gives an invalid index when no row directly under the root has the name, which the tests use
    // to wait for a file to appear.
    QModelIndex Row(const QString &name) const
    {
        const QAbstractItemModel *m = pane->tree()->model();
        const QModelIndex root = pane->tree()->rootIndex();
        for (int r = 0; r < m->rowCount(root); ++r)
            if (m->index(r, 0, root).data().toString() == name) return m->index(r, 0, root);
        return {};
    }
    CFilesPane *pane = nullptr;
};

TEST_F(FilesPane, ShowsTheChosenFolderFoldersFirstThenFilesByNameWithoutHiddenEntries)
{
    EXPECT_TRUE(pane->isHidden());
    OpenFolder();
    EXPECT_EQ(app->settings().siteFolder, QDir::cleanPath(dir.path()));
    EXPECT_EQ(dialogs.requests.last().mode, FileDialogRequest::Folder);
    EXPECT_FALSE(pane->isHidden());
    EXPECT_EQ(app->router().State(ID_VIEW_FILES).checked, std::optional<bool>(true));
    const QStringList expected = {"A-folder", "b-folder", "a.css", "b.html", "C.js"};
    // Tried again until it matches or ten seconds pass, since the rows may not all be there when
    // the command returns.
    QTRY_COMPARE_WITH_TIMEOUT(Shown(), expected, 10000);
}

TEST_F(FilesPane, AnActivatedFileOpensOnceAndItsWindowComesForwardAgain)
{
    OpenFolder();
    QTRY_VERIFY_WITH_TIMEOUT(Row("b.html").isValid(), 10000);
    // The signal is sent by hand in place of a double click, so no row needs to be drawn or lie in
    // view.
    emit pane->tree()->activated(Row("b.html"));
    ASSERT_EQ(app->documents().size(), 1);
    EXPECT_EQ(activeView()->Bytes(), "<p>b</p>");
    // The new document becomes the active one, which brings the count to two. Activating b.html
    // again must then show its text with the count unchanged; opening it a second time would give
    // three.
    app->router().Execute(ID_FILE_NEW);
    emit pane->tree()->activated(Row("b.html"));
    EXPECT_EQ(app->documents().size(), 2);
    EXPECT_EQ(activeView()->Bytes(), "<p>b</p>");
    emit pane->tree()->activated(Row("A-folder"));   // a folder only unfolds
    EXPECT_EQ(app->documents().size(), 2);
}

TEST_F(FilesPane, WithoutAChosenFolderTheSiteFollowsTheActiveDocumentAndCloseFolderForgetsTheChoice)
{
    EXPECT_EQ(pane->root(), QString());
    EXPECT_FALSE(app->router().State(ID_FILE_CLOSE_FOLDER).enabled);
    QDir(dir.path()).mkpath("other");
    const QString page = WriteFile("other/page.html", "x");
    ASSERT_TRUE(app->OpenDocumentFile(page));
    QTRY_COMPARE_WITH_TIMEOUT(pane->root(), QFileInfo(page).absolutePath(), 10000);
    OpenFolder();
    EXPECT_EQ(pane->root(), QDir::cleanPath(dir.path()));
    // The document is still open, so once the choice is forgotten the root goes back to that
    // document's folder and not to nothing.
    ASSERT_TRUE(app->router().Execute(ID_FILE_CLOSE_FOLDER));
    EXPECT_EQ(app->settings().siteFolder, QString());
    EXPECT_EQ(pane->root(), QFileInfo(page).absolutePath());
}

TEST_F(FilesPane, TheChosenFolderIsKeptInTheSettings)
{
    OpenFolder();
    app->ExitInstance();
    // The default "-" differs from any folder path, so a setting that was not written by
    // ExitInstance shows in the failure.
    EXPECT_EQ(store.GetProfileString("Settings", "Site Folder", "-"), QDir::cleanPath(dir.path()));
    app.reset();
}
