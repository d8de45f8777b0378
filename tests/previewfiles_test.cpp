/*
 * Builds a small folder tree in a temporary directory and asks PreviewLocalFile which file a
 * preview URL leads to, and IsAllowedPreviewRequest whether a request may go ahead. An empty
 * string from PreviewLocalFile means refused; a served file comes back as its canonical path. Each
 * test starts from the tree made in SetUp, adds the links, hidden names or sibling folders it
 * needs, and passes `site` as the document's folder. The fixture is built anew for each test, so
 * files added by one are not there for the next.
 */
#include "preview/previewfiles.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The rules that keep a previewed page inside its folder hold without the
// browser engine, so they are checked in every build.
class PreviewFiles : public ::testing::Test {
protected:
    // secret.txt lies beside `site`, not in it, and out.txt inside `site` links to it. The same
    // outside file can so be tried by "..", by a file URL and through a link.
    void SetUp() override
    {
        // Makes `site` as well as `img`. It has to come first, as opening a QFile for writing does
        // not create its folder.
        ASSERT_TRUE(QDir(dir.path()).mkpath("site/img"));
        site = dir.filePath("site");
        // The space and the "#" in the last name need encoding in a URL: a bare "#" would start
        // the fragment and cut the path short.
        for (const QString &name : {QString("site/page.html"), QString("site/img/a.png"), QString("secret.txt"),
                                    QString("site/a b#1.html")}) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QFile::link(dir.filePath("secret.txt"), dir.filePath("site/out.txt")));
    }
    // `path` must begin with "/", or it would run on into the host "d1".
    QUrl Scheme(const QString &path) const { return QUrl(QStringLiteral("mq-preview://d1") + path); }

    QTemporaryDir dir;
    QString site;
};

TEST_F(PreviewFiles, OnlyFilesInsideTheFolderAreServed)
{
    // Canonical, because the temporary directory may itself be reached through a link. Both served
    // rows name this one file, so a served row for another file would need its own expected path.
    const QString inside = QFileInfo(dir.filePath("site/img/a.png")).canonicalFilePath();
    // "%2F" keeps ".." and the name in one URL segment. Decoded, "/img/..%2F..%2Fsecret.txt"
    // climbs from site/img to the folder above `site`, where secret.txt does exist, so the refusal
    // is not just a missing file.
    const struct {
        QUrl url;
        bool served;
    } cases[] = {
        {Scheme("/img/a.png"), true},
        {QUrl::fromLocalFile(dir.filePath("site/img/a.png")), true},
        {Scheme("/..%2Fsecret.txt"), false},                    // ".." hidden from the URL parser
        {Scheme("/img/..%2F..%2Fsecret.txt"), false},
        {QUrl::fromLocalFile(dir.filePath("secret.txt")), false},
        {Scheme("/out.txt"), false},                             // a link that leads outside
        {Scheme("/missing.png"), false},
        {Scheme("/img"), false},                                 // a folder is not a file
        {QUrl("http://127.0.0.1/img/a.png"), false},
    };
    for (const auto &c : cases) {
        const QString got = PreviewLocalFile(c.url, site);
        EXPECT_EQ(!got.isEmpty(), c.served) << c.url.toString().toStdString();
        if (c.served) {
            EXPECT_EQ(got, inside);
        }
    }
    EXPECT_TRUE(PreviewLocalFile(Scheme("/img/a.png"), QString()).isEmpty()) << "untitled: no folder";
}

// "site2" begins with "site": only a whole folder name counts as inside.
TEST_F(PreviewFiles, ASiblingFolderWhoseNameBeginsWithTheFoldersIsOutside)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("site2"));
    QFile sibling(dir.filePath("site2/page.html"));
    ASSERT_TRUE(sibling.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(dir.filePath("site2/page.html"), dir.filePath("site/next.html")));
    // All four lead to the same existing file, so an empty result comes from the folder rule.
    const QUrl cases[] = {
        QUrl::fromLocalFile(dir.filePath("site2/page.html")),
        Scheme("/..%2Fsite2%2Fpage.html"),
        Scheme("/img/..%2F..%2Fsite2/page.html"),
        Scheme("/next.html"),   // a link that leads there
    };
    for (const QUrl &url : cases) EXPECT_TRUE(PreviewLocalFile(url, site).isEmpty()) << url.toString().toStdString();
    EXPECT_FALSE(IsAllowedPreviewRequest(QUrl::fromLocalFile(dir.filePath("site2/page.html")), site));
    EXPECT_FALSE(PreviewLocalFile(Scheme("/page.html"), site).isEmpty()) << "the folder's own file still is";
}

// A page saved in the home folder has the user's keys and settings below it.
TEST_F(PreviewFiles, HiddenFilesAndFoldersAreNotServed)
{
    // `.well-known` appears twice, directly in the folder and below another hidden folder, because
    // only the first is to be served.
    for (const QString &name : {QString("site/.ssh/id_rsa"), QString("site/.profile"), QString("site/img/.git/config"),
                                QString("site/.well-known/security.txt"), QString("site/.hid/.well-known/x.txt")}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dir.filePath(name)).path()));
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Both ends of a link count: a hidden name on either the requested path or the resolved one is
    // enough to refuse.
    ASSERT_TRUE(QFile::link(dir.filePath("site/.ssh/id_rsa"), dir.filePath("site/key.txt")));
    ASSERT_TRUE(QFile::link(dir.filePath("site/img/a.png"), dir.filePath("site/.alias.png")));
    ASSERT_TRUE(QFile::link(dir.filePath("site/.ssh"), dir.filePath("site/keys")));
    const struct {
        QUrl url;
        bool served;
    } cases[] = {
        {Scheme("/.ssh/id_rsa"), false},
        {QUrl::fromLocalFile(dir.filePath("site/.ssh/id_rsa")), false},
        {Scheme("/img/..%2F.ssh/id_rsa"), false},
        {Scheme("/.profile"), false},
        {Scheme("/img/.git/config"), false},
        {Scheme("/key.txt"), false},                      // a visible name that leads to a hidden file
        {Scheme("/keys/id_rsa"), false},                  // through a linked hidden folder
        {Scheme("/.alias.png"), false},                   // a hidden name that leads to a visible file
        {Scheme("/.hid/.well-known/x.txt"), false},
        {Scheme("/.well-known/security.txt"), true},
        {Scheme("/img/a.png"), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!PreviewLocalFile(c.url, site).isEmpty(), c.served) << c.url.toString().toStdString();

    // The document's own folder may be hidden: only the names below it count.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(".config/page")));
    QFile inHidden(dir.filePath(".config/page/a.css"));
    ASSERT_TRUE(inHidden.open(QIODevice::WriteOnly));
    EXPECT_FALSE(PreviewLocalFile(Scheme("/a.css"), dir.filePath(".config/page")).isEmpty());
}

TEST_F(PreviewFiles, ThePageAddressResolvesBesideTheDocument)
{
    const QString doc = dir.filePath("site/a b#1.html");
    // The name must come back from the URL whole, "#" included, or the lookup two lines down finds
    // no file.
    const QUrl page = PreviewPageUrl(7, doc);
    EXPECT_EQ(page.scheme(), "mq-preview");
    EXPECT_EQ(PreviewLocalFile(page, site), QFileInfo(doc).canonicalFilePath());
    // Resolving replaces the last segment, so "img/a.png" against the page gives "/img/a.png" on
    // the same host.
    EXPECT_EQ(PreviewLocalFile(page.resolved(QUrl("img/a.png")), site),
              QFileInfo(dir.filePath("site/img/a.png")).canonicalFilePath());
    EXPECT_NE(PreviewPageUrl(8, doc).host(), page.host()) << "each document shown gets its own origin";
    EXPECT_EQ(PreviewPageUrl(1, QString()).path(), "/untitled.html");
}

TEST_F(PreviewFiles, NoNetworkAddressIsAllowed)
{
    // More than network addresses are refused: so are `chrome:`, `qrc:` and a file outside `site`.
    // The file URL checked after the loop is allowed because it lies inside.
    const struct {
        const char *url;
        bool allowed;
    } cases[] = {
        {"mq-preview://d1/page.html", true}, {"data:image/png;base64,AAAA", true},
        {"blob:mq-preview://d1/5c1e", true}, {"about:blank", true},
        {"http://127.0.0.1:8080/", false},   {"https://example.com/", false},
        {"ws://127.0.0.1:8080/", false},     {"wss://example.com/", false},
        {"ftp://example.com/x", false},      {"file:///etc/passwd", false},
        {"chrome://version", false},         {"qrc:/marrowquill.svg", false},
    };
    for (const auto &c : cases) EXPECT_EQ(IsAllowedPreviewRequest(QUrl(c.url), site), c.allowed) << c.url;
    EXPECT_TRUE(IsAllowedPreviewRequest(QUrl::fromLocalFile(dir.filePath("site/page.html")), site));
}
