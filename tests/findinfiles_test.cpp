#include "core/commandids.h"
#include "framework/dialogrunner.h"
#include "framework/placelists.h"
#include "site/filesearch.h"
#include "site/findinfilesdlg.h"
#include "site/searchresultspane.h"
#include "support/apptest.h"
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

struct SearchCase {
    const char *name;
    QByteArray bytes;
    SiteSearchOptions options;
    QList<std::tuple<int, qsizetype, qsizetype>> hits;   // line, byte start, byte length
};

SiteSearchOptions Find(const char *text, bool regex = false, bool matchCase = false, bool word = false)
{
    SiteSearchOptions o;
    o.text = QString::fromUtf8(text);
    o.regularExpression = regex;
    o.matchCase = matchCase;
    o.wholeWord = word;
    return o;
}

const SearchCase kSearchCases[] = {
    {"plain text without case", "Cat\ncat\r\nCAT x cat", Find("cat"), {{1, 0, 3}, {2, 4, 3}, {3, 9, 3}, {3, 15, 3}}},
    {"plain text with case", "Cat\ncat\r\nCAT x cat", Find("cat", false, true), {{2, 4, 3}, {3, 15, 3}}},
    {"whole words only", "cat catalog _cat cat_ (cat)", Find("cat", false, false, true), {{1, 0, 3}, {1, 23, 3}}},
    {"whole words by Unicode letters", "é\xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9", Find("été", false, false, true), {{1, 8, 5}}},
    {"a regular expression within a line", "<a href=x>\n<b>\n", Find("<[ab]\\b[^>]*>", true), {{1, 0, 10}, {2, 11, 3}}},
    {"an expression never spans lines", "ab\ncd", Find("b\\s*c", true), {}},
    {"bytes after UTF-8 text count as bytes", "\xc3\xa9\xc3\xa9 x", Find("x"), {{1, 5, 1}}},
    {"a single-byte file in its own mode", "caf\xe9 caf\xe9", Find("café", false, true), {{1, 0, 4}, {1, 5, 4}}},
    {"a single-byte file without case", "CAF\xc9", Find("café"), {{1, 0, 4}}},
    {"special characters of plain text", "a.b axb", Find("a.b"), {{1, 0, 3}}},
};

} // namespace

TEST(SiteSearch, FindsEachMatchWithinItsLineAtItsBytes)
{
    for (const SearchCase &c : kSearchCases) {
        QString error;
        const QRegularExpression re = SiteSearchExpression(c.options, &error);
        ASSERT_TRUE(re.isValid()) << c.name << error.toStdString();
        QList<std::tuple<int, qsizetype, qsizetype>> got;
        for (const SiteSearchHit &h : SearchFileBytes("f", c.bytes, c.options, re)) got << std::tuple{h.line, h.start, h.length};
        EXPECT_EQ(got, c.hits) << c.name;
    }
}

TEST(SiteSearch, MarksTheMatchInTheShownLine)
{
    const SiteSearchOptions o = Find("b");
    const auto hits = SearchFileBytes("f", "x\r\n  a b c\r\n", o, SiteSearchExpression(o, nullptr));
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].lineText, "  a b c");
    EXPECT_EQ(hits[0].lineText.mid(hits[0].markStart, hits[0].markLength), "b");
}

TEST(SiteSearch, ABadExpressionOrAnEmptyTextIsSaid)
{
    QString error;
    EXPECT_FALSE(SiteSearchExpression(Find("(", true), &error).isValid());
    EXPECT_TRUE(error.contains("not valid")) << error.toStdString();
    error.clear();
    EXPECT_FALSE(SiteSearchExpression(Find(""), &error).isValid());
    EXPECT_FALSE(error.isEmpty());
}

TEST(SiteSearch, ListsFilesByPatternPassingHiddenFoldersAndFollowingALinkOnce)
{
    QTemporaryDir dir;
    QDir d(dir.path());
    d.mkpath("sub/deeper");
    d.mkpath(".git");
    for (const char *name : {"a.html", "b.css", "c.txt", "sub/d.htm", "sub/deeper/e.js", ".git/f.html"}) {
        QFile f(d.filePath(name));
        f.open(QIODevice::WriteOnly);
    }
    ASSERT_TRUE(QFile::link(d.filePath("sub"), d.filePath("sub/deeper/loop")));   // a link back up
    ASSERT_TRUE(QFile::link(d.filePath("sub"), d.filePath("alias")));
    QStringList found;
    for (const QString &f : SiteSearchFiles(dir.path(), DefaultSearchPatterns())) found << d.relativeFilePath(f);
    EXPECT_EQ(found, (QStringList{"a.html", "b.css", "sub/d.htm", "sub/deeper/e.js"}));
}

TEST(SiteSearch, PatternsSplitAtSemicolonsCommasAndBlanks)
{
    EXPECT_EQ(SplitSearchPatterns(" *.html; *.css,*.js  *.php"), (QStringList{"*.html", "*.css", "*.js", "*.php"}));
}

// Find in Files in the program, on a small site.
class FindInFiles : public AppTest {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath("sub");
        page = WriteFile("index.html", "<p>hello</p>\n<p>world</p>\n");
        WriteFile("sub/style.css", "/* hello */\n");
        WriteFile("sub/notes.txt", "hello\n");                 // not in the patterns
        WriteFile("sub/binary.html", QByteArray("hello\0", 6));   // not text
        Start();
        results = frame()->findChild<CSearchResultsPane *>();
        ASSERT_TRUE(results);
    }
    void TearDown() override
    {
        SetDialogRunner({});
        SetPlaceStep({});
        AppTest::TearDown();
    }
    void Search(SiteSearchOptions o)
    {
        o.folder = dir.path();
        o.patterns = DefaultSearchPatterns();
        SetDialogRunner([o](QDialog &d) {
            auto &dlg = dynamic_cast<CFindInFilesDlg &>(d);
            dlg.SetOptions(o);
            dlg.accept();
            return dlg.result();
        });
        ASSERT_TRUE(app->router().Execute(ID_EDIT_FIND_IN_FILES));
        QTRY_VERIFY_WITH_TIMEOUT(results->stopButton()->isHidden(), 20000);
    }
    QStringList Found() const
    {
        QStringList out;
        for (const SiteSearchHit &h : results->hits())
            out << QDir(dir.path()).relativeFilePath(h.path) + ":" + QString::number(h.line) + ":" + h.lineText;
        return out;
    }
    QString page;
    CSearchResultsPane *results = nullptr;
};

TEST_F(FindInFiles, SearchesTheSiteFilesThatAreTextAndAnOpenDocumentInItsCurrentText)
{
    Search(Find("hello"));
    EXPECT_EQ(Found(), (QStringList{"index.html:1:<p>hello</p>", "sub/style.css:1:/* hello */"}));
    EXPECT_FALSE(results->isHidden());

    ASSERT_TRUE(app->OpenDocumentFile(page));
    activeView()->SetBytes("<p>world</p>\n<p>hello again</p>\n");   // not saved
    Search(Find("hello"));
    EXPECT_EQ(Found(), (QStringList{"index.html:2:<p>hello again</p>", "sub/style.css:1:/* hello */"}));
}

TEST_F(FindInFiles, AMatchOpensItsFileWithTheMatchSelectedAndF8StepsOn)
{
    Search(Find("p>", false, true));
    ASSERT_EQ(results->hits().size(), 4);
    emit results->list()->activated(results->list()->model()->index(1, 0));
    ASSERT_TRUE(activeView());
    EXPECT_EQ(activeView()->GetSelectedText(), "p>");
    EXPECT_EQ(activeView()->SelectionStart(), 10);
    ASSERT_TRUE(app->router().Execute(ID_PROBLEM_NEXT));   // F8
    EXPECT_EQ(activeView()->SelectionStart(), 14);
    ASSERT_TRUE(app->router().Execute(ID_PROBLEM_PREV));   // Shift+F8
    ASSERT_TRUE(app->router().Execute(ID_PROBLEM_PREV));
    EXPECT_EQ(activeView()->SelectionStart(), 1);
    EXPECT_EQ(app->documents().size(), 1);
}

TEST_F(FindInFiles, ABadExpressionKeepsTheDialogOpenWithTheReason)
{
    bool stayedOpen = false;
    SetDialogRunner([&](QDialog &d) {
        auto &dlg = dynamic_cast<CFindInFilesDlg &>(d);
        SiteSearchOptions o = Find("([", true);
        o.folder = dir.path();
        dlg.SetOptions(o);
        dlg.accept();
        stayedOpen = dlg.result() != QDialog::Accepted;
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(app->router().Execute(ID_EDIT_FIND_IN_FILES));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("not valid"));
}

TEST(SiteReplace, ExpandsGroupsOfAnExpressionOnly)
{
    const QRegularExpression re("(\\w+)@(\\w+)");
    const QRegularExpressionMatch m = re.match("joe@host");
    EXPECT_EQ(ExpandReplacement("\\2 at $1 \\\\ $$ $0", m, true), "host at joe \\ $ joe@host");
    EXPECT_EQ(ExpandReplacement("\\2 $1", m, false), "\\2 $1");
}

// Replace in Files on the same small site.
class ReplaceInFilesTest : public FindInFiles {
protected:
    void Replace(const char *what, const char *with)
    {
        SiteSearchOptions o = Find(what, false, true);
        o.replacing = true;
        o.replacement = QString::fromUtf8(with);
        Search(o);
    }
};

TEST_F(ReplaceInFilesTest, ChangesOnlyTheCheckedMatchesAndEveryOtherByteStays)
{
    const QString crlf = WriteFile("sub/crlf.htm", "a hello\r\nb hello\r\nc hello");   // no line end at the end
    const QString latin = WriteFile("sub/latin.css", "caf\xe9 hello\n");
    QFile::setPermissions(latin, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(QFile::link(latin, dir.filePath("link.css")));
    Replace("hello", "bonjour\xc3\xa9");   // é: one byte in the single-byte file
    EXPECT_TRUE(results->replaceButton()->isVisible() || !results->replaceButton()->isHidden());
    // The link's target is searched once, under its own name; the second crlf match stays.
    QStringList found = Found();
    ASSERT_EQ(found.size(), 6) << found.join("|").toStdString();
    for (int row = 0; row < results->hits().size(); ++row)
        if (results->hits()[row].path == crlf && results->hits()[row].line == 2) results->SetChecked(row, false);
    messages.answers << MessageAnswer::Yes;
    emit results->replaceRequested();
    ASSERT_GE(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], "Replace 5 matches in 4 files?");
    EXPECT_EQ(ReadFile(crlf), "a bonjour\xc3\xa9\r\nb hello\r\nc bonjour\xc3\xa9");
    EXPECT_EQ(ReadFile(latin), "caf\xe9 bonjour\xe9\n");
    EXPECT_EQ(ReadFile(page), "<p>bonjour\xc3\xa9</p>\n<p>world</p>\n");
    EXPECT_EQ(QFile::permissions(latin) & 0x7077,   // owner, group and others
               QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_TRUE(QFileInfo(dir.filePath("link.css")).isSymLink());
    EXPECT_EQ(ReadFile(dir.filePath("sub/binary.html")), QByteArray("hello\0", 6));   // never written
}

TEST_F(ReplaceInFilesTest, AnOpenDocumentChangesInItsViewAsOneStepAndAFileChangedMeanwhileIsLeftAndNamed)
{
    ASSERT_TRUE(app->OpenDocumentFile(page));
    activeView()->SetBytes("hello hello\n");   // the open text is what is searched and changed
    Replace("hello", "bye");
    ASSERT_EQ(results->hits().size(), 3);
    WriteFile("sub/style.css", "/* hello, changed */\n");   // by another program, after the search
    messages.answers << MessageAnswer::Yes;
    emit results->replaceRequested();
    EXPECT_EQ(activeView()->Bytes(), "bye bye\n");
    EXPECT_EQ(ReadFile(page), "<p>hello</p>\n<p>world</p>\n");   // the view, not the file
    activeView()->undo();
    EXPECT_EQ(activeView()->Bytes(), "hello hello\n");
    EXPECT_EQ(ReadFile(dir.filePath("sub/style.css")), "/* hello, changed */\n");
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_TRUE(messages.texts[1].contains("style.css: changed since it was searched")) << messages.texts[1].toStdString();
}

TEST_F(ReplaceInFilesTest, NoChangesWithoutAYes)
{
    Replace("hello", "bye");
    messages.answers << MessageAnswer::No;
    emit results->replaceRequested();
    EXPECT_EQ(ReadFile(page), "<p>hello</p>\n<p>world</p>\n");
}

TEST_F(FindInFiles, WhenTheResultsGoTheKeysGoBackToTheProblems)
{
    Search(Find("hello"));
    ASSERT_TRUE(CurrentPlaceStep());
    delete results;
    EXPECT_FALSE(CurrentPlaceStep());
}
