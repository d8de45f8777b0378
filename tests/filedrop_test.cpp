/*
 * Checks how dropped or pasted files become links and images in the page. A table first tests the
 * text builder alone; the fixture then sends real drag events to the active view, with files in a
 * temporary directory. The settings for relative paths and tag case and the page's own markup
 * shape the result. Each test calls Start itself, so that it can name a page to open.
 */
#include "core/commandids.h"
#include "site/droptext.h"
#include "support/apptest.h"
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace {

// One call of the text builder and the exact text expected; a tagCase of 1 writes tag and
// attribute names in upper case and leaves paths and link text alone.
struct DropCase {
    const char *name;
    QList<DroppedFile> files;
    int tagCase;
    bool html5;
    const char *text;
};
const DroppedFile kPage{"pages/a.html", "a.html", false, {}};
const DroppedFile kPicture{"img/b.png", "b.png", true, {3, 2}};
// An image without a size: its tag leaves out width and height rather than writing zeros.
const DroppedFile kUnreadSize{"img/c.png", "c.png", true, {}};
const DropCase kDropCases[] = {
    {"a link", {kPage}, 0, false, "<a href=\"pages/a.html\">a.html</a>"},
    {"a link in upper case", {kPage}, 1, false, "<A HREF=\"pages/a.html\">a.html</A>"},
    {"an image with its size", {kPicture}, 0, false, "<img src=\"img/b.png\" alt=\"\" width=3 height=2>"},
    {"an image in upper case", {kPicture}, 1, false, "<IMG SRC=\"img/b.png\" ALT=\"\" WIDTH=3 HEIGHT=2>"},
    {"an image in the newer markup", {kPicture}, 0, true, "<img src=\"img/b.png\" alt=\"\" width=\"3\" height=\"2\">"},
    {"an image whose size is unknown", {kUnreadSize}, 0, false, "<img src=\"img/c.png\" alt=\"\">"},
    {"several files, one a line", {kPage, kPicture}, 0, false,
     "<a href=\"pages/a.html\">a.html</a>\r\n<img src=\"img/b.png\" alt=\"\" width=3 height=2>"},
};

} // namespace

TEST(DropText, OneTagPerFileAsThePageWritesIt)
{
    for (const DropCase &c : kDropCases) EXPECT_EQ(BuildDropText(c.files, c.tagCase, c.html5), c.text) << c.name;
    // Start and length of the link's text: <a href=" is 9 characters, pages/a.html 12 and "> 2,
    // which makes 23, and a.html is 6 long. With two links there is no single name to select, so
    // the range is empty.
    EXPECT_EQ(DroppedLinkTextRange({kPage}, 0), std::pair(23, 6));
    EXPECT_EQ(DroppedLinkTextRange({kPage, kPage}, 0), std::pair(0, 0));
}

class FileDrop : public AppTest {
protected:
    void SetUp() override
    {
        // Saving an image does not create missing directories, so this one must exist first.
        QDir(dir.path()).mkpath("img");
        picture = dir.filePath("img/b.png");
        // The 3 by 2 pixels are where the width and height expected in the tags come from.
        QImage(3, 2, QImage::Format_RGB32).save(picture);
        other = WriteFile("other.html", "x");
    }
    // A drop of `paths` at the start of the text, as the desktop delivers it.
    void Drop(const QStringList &paths, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString &p : paths) urls << QUrl::fromLocalFile(p);
        mime.setUrls(urls);
        // A scroll area receives its drag events on the viewport, not on the view itself.
        QWidget *target = activeView()->viewport();
        const QPointF at(2, 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, modifiers);
        QApplication::sendEvent(target, &enter);
        // A target that refuses the drag is never sent a drop, so none is sent here either.
        if (!enter.isAccepted()) {
            dropped = false;
            return;
        }
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, modifiers);
        QApplication::sendEvent(target, &drop);
        dropped = drop.isAccepted();
    }
    QString picture, other;
    bool dropped = false;
};

// Both files lie in or below the page's directory, so their paths are relative to it. A single
// undo removes the two tags together, and neither file is opened as a document.
TEST_F(FileDrop, FilesDroppedOnTheTextBecomeTagsThereAsOneUndoStep)
{
    const QString page = WriteFile("index.html", "<p></p>");
    Start({page});
    app->settings().relativePaths = 1;
    Drop({other, picture});
    ASSERT_TRUE(dropped);
    EXPECT_EQ(activeView()->Bytes(), "<a href=\"other.html\">other.html</a>\r\n<img src=\"img/b.png\" alt=\"\" width=3 height=2><p></p>");
    activeView()->undo();
    EXPECT_EQ(activeView()->Bytes(), "<p></p>");
    EXPECT_EQ(app->documents().size(), 1);
}

// The page's own markup decides: an HTML5 page gets its sizes quoted.
TEST_F(FileDrop, AnHtml5PageGetsTheNewerMarkup)
{
    const QString page = WriteFile("index.html", "<!DOCTYPE html>\n<p></p>");
    Start({page});
    app->settings().relativePaths = 1;
    Drop({picture});
    ASSERT_TRUE(dropped);
    // The drop point is the start of the text, so the tag lands ahead of the doctype.
    EXPECT_EQ(activeView()->Bytes(), "<img src=\"img/b.png\" alt=\"\" width=\"3\" height=\"2\"><!DOCTYPE html>\n<p></p>");
}

// A path written in full needs no saved page to start from, so an untitled page asks nothing. The
// link's text is left selected, ready to be typed over.
TEST_F(FileDrop, ASingleLinkHasItsNameSelectedAndAbsolutePathsNeedNoQuestion)
{
    Start();
    app->router().Execute(ID_FILE_NEW);
    Drop({other});
    ASSERT_TRUE(dropped);
    EXPECT_EQ(activeView()->Bytes(), "<a href=\"" + other.toUtf8() + "\">other.html</a>");
    EXPECT_EQ(activeView()->GetSelectedText(), "other.html");
    EXPECT_TRUE(messages.texts.isEmpty());
}

// An untitled page has no directory for a path to be relative to. No inserts nothing; Yes inserts
// the link with the full path.
TEST_F(FileDrop, AnUntitledPageWithRelativePathsAsksFirst)
{
    Start();
    app->router().Execute(ID_FILE_NEW);
    app->settings().relativePaths = 1;
    app->settings().tagCase = 1;
    messages.answers << MessageAnswer::No;
    Drop({other});
    EXPECT_EQ(activeView()->Bytes(), "");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("has not been saved"));
    messages.answers << MessageAnswer::Yes;
    Drop({other});
    EXPECT_EQ(activeView()->Bytes(), "<A HREF=\"" + other.toUtf8() + "\">other.html</A>");
}

TEST_F(FileDrop, WithShiftTheFilesOpenInstead)
{
    Start();
    app->router().Execute(ID_FILE_NEW);
    // Kept from before the drop, because the opened file becomes the active view.
    CHTMLView *untitled = activeView();
    Drop({other}, Qt::ShiftModifier);   // the text passes it on to the main window, which opens it
    EXPECT_EQ(untitled->Bytes(), "");
    ASSERT_EQ(app->documents().size(), 2);
    EXPECT_EQ(activeView()->Bytes(), "x");
}

TEST_F(FileDrop, PastedFilesGoInAsADropAndAWebLinkStaysText)
{
    Start();
    app->router().Execute(ID_FILE_NEW);
    // The clipboard takes ownership of the data, so it is made with new and not deleted here.
    auto *files = new QMimeData;
    files->setUrls({QUrl::fromLocalFile(other)});
    // The data carries text as well; the local file takes precedence and becomes a link.
    files->setText(other);
    QApplication::clipboard()->setMimeData(files);
    ASSERT_TRUE(app->router().Execute(ID_EDIT_PASTE));
    EXPECT_EQ(activeView()->Bytes(), "<a href=\"" + other.toUtf8() + "\">other.html</a>");
    // Emptied so that the second paste is compared alone.
    activeView()->SetBytes("");
    auto *web = new QMimeData;
    // This address names no local file, so the text beside it is pasted unchanged.
    web->setUrls({QUrl("https://example.org/")});
    web->setText("https://example.org/");
    QApplication::clipboard()->setMimeData(web);
    ASSERT_TRUE(app->router().Execute(ID_EDIT_PASTE));
    EXPECT_EQ(activeView()->Bytes(), "https://example.org/");
}
