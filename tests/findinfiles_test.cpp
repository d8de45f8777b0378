/*
 * Tests searching and replacing text across a site's files, at two levels. The SiteSearch and
 * SiteReplace tests call the search code directly on byte arrays or temporary folders and compare
 * the hits with tables. The FindInFiles and ReplaceInFilesTest fixtures drive the running program:
 * options go into the dialog through a scripted runner, a routed command starts the search, and
 * the hits are read from the results pane. A replacement begins when replaceRequested is emitted
 * and goes on only after a Yes. Runners and answers have to be set before the command or signal
 * that uses them.
 */
#include "core/commandids.h"
#include "framework/dialogrunner.h"
#include "framework/placelists.h"
#include "site/filesearch.h"
#include "site/findinfilesdlg.h"
#include "site/searchresultspane.h"
#include "site/sitesearch.h"
#include "support/waitfor.h"
#include "support/apptest.h"
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTableView>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct SearchCase {
    const char *name;
    QByteArray bytes;
    SiteSearchOptions options;
    QList<std::tuple<int, qsizetype, qsizetype>> hits;   // line, byte start, byte length
};

// The defaults mean plain text, either case, and parts of words too. The text is decoded from
// UTF-8, so a needle written as \xc3\xa9 is the one character é. Folder and patterns are left
// unset; tests that search a folder fill them in.
SiteSearchOptions Find(const char *text, bool regex = false, bool matchCase = false, bool word = false)
{
    SiteSearchOptions o;
    o.text = QString::fromUtf8(text);
    o.regularExpression = regex;
    o.matchCase = matchCase;
    o.wholeWord = word;
    return o;
}

// An underscore counts as part of a word, so in the third case only the matches at 0 and 23 stand
// alone. A lone \xe9 is not valid UTF-8, so such a file counts as one byte per character: café is
// 4 bytes long there and the second one starts at 5. In UTF-8 the é takes two bytes, which is why
// été has length 5.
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
        // An invalid expression ends the whole table here, while a wrong hit list below fails its
        // own case and lets the later ones run.
        ASSERT_TRUE(re.isValid()) << c.name << error.toStdString();
        QList<std::tuple<int, qsizetype, qsizetype>> got;
        for (const SiteSearchHit &h : SearchFileBytes("f", c.bytes, c.options, re)) got << std::tuple{h.line, h.start, h.length};
        EXPECT_EQ(got, c.hits) << c.name;
    }
}

// Cases where looking for the needle in the bytes first could part from
// reading every line: each is searched both ways and must give the same hits.
struct FastCase {
    const char *name;
    QByteArray bytes;
    SiteSearchOptions options;
    // The count the line by line search must reach. Without it both ways could be wrong alike, for
    // instance by finding nothing, and still agree.
    int matches;
};

// Takes the options by value and returns the changed copy, so it can wrap a call of Find within
// the table. The replacement text is decoded from UTF-8; its bytes in a hit may differ with the
// encoding of the file searched.
SiteSearchOptions Replacing(SiteSearchOptions o, const char *with)
{
    o.replacing = true;
    o.replacement = QString::fromUtf8(with);
    return o;
}

// Forty bytes are two whole steps of sixteen and half of another, so a match after the filler lies
// beyond the first steps. This has to stay above kFastCases, which uses it while being
// initialized: objects at namespace scope in one file are set up in the order they are written.
const QByteArray kFiller(40, 'x');   // long enough for the sixteen-place steps

// Matches do not overlap: "aaaaa" gives them at 0 and 2, then a single a is left, and "aa" on the
// next line makes three. The bytes @ (0x40) and ` (0x60) differ only in the bit that parts capital
// from small letters, so ignoring that bit everywhere would count four matches of "@x" instead of
// two. The Kelvin sign is a literal of its own because the e of "elvin" would otherwise be read as
// another hex digit of the escape.
const FastCase kFastCases[] = {
    {"several in a line, CRLF, no last line end", "needle a needle\r\n\r\nneedleneedle\r\nb needle", Find("needle", false, true), 5},
    {"matches do not overlap", "aaaaa\naa", Find("aa", false, true), 3},
    {"at the start and the very end", kFiller + "\n" + kFiller + "ab", Find("ab", false, true), 1},
    {"one byte", "a\nbab\r\nb", Find("b", false, true), 3},
    {"a carriage return inside a line", "a\rb\ra\r\n", Find("a", false, true), 2},
    {"whole word at line ends", "cat\r\ncat\nxcat\ncat_\n(cat)", Find("cat", false, true, true), 3},
    {"whole word with case", "Cat cat\r\ncatcat cat", Find("cat", false, true, true), 2},
    {"without case", kFiller + "Needle nEEDLE\r\nneedlE", Find("needle"), 3},
    {"without case, bytes beside letters", kFiller + "`x @x @X `X", Find("@x"), 2},
    {"without case, a long s folds to s", kFiller + "\xc5\xbftar\nstar STAR", Find("star"), 3},
    {"without case, the Kelvin sign folds to k", "\xe2\x84\xaa" "elvin kelvin", Find("kelvin"), 2},
    {"without case, whole word", "Cat\r\nCATS cat", Find("cat", false, false, true), 2},
    {"without case, a letter beyond ASCII", "CAF\xc3\x89 caf\xc3\xa9", Find("café"), 2},
    {"UTF-8 before the match", kFiller + "\xc3\xa9\xc3\xa9 \xf0\x9f\x98\x80 needle", Find("needle", false, true), 1},
    {"a UTF-8 needle", "\xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9", Find("été", false, true), 2},
    {"a single-byte file with case", kFiller + "caf\xe9 CAF\xc9", Find("café", false, true), 1},
    {"a single-byte file without case", "caf\xe9 CAF\xc9", Find("café"), 2},
    {"a single-byte file, a needle it cannot hold", "\x80 x", Find("€", false, true), 0},
    {"a single-byte file, a folding needle beyond it", "kilo \xff", Find("\xe2\x84\xaa"), 1},
    {"a single-byte file, a letter whose capital is beyond it", "\xff", Find("\xc5\xb8"), 1},
    {"an ASCII needle in a single-byte file", "caf\xe9 needle\n", Find("needle", false, true), 1},
    {"a very long line", kFiller.repeated(20) + "needle" + kFiller.repeated(20), Find("needle", false, true), 1},
    {"an expression", "neeedle ndle\r\nneedle", Find("ne+dle", true), 2},
    {"plain text that looks like an expression", "a.b axb", Find("a.b", false, true), 1},
    {"replacing in UTF-8", "hello\nhello", Replacing(Find("hello", false, true), "bonjour\xc3\xa9"), 2},
    {"replacing in a single-byte file", "caf\xe9 hello", Replacing(Find("hello", false, true), "bonjour\xc3\xa9"), 1},
    {"replacing without case", "Hello", Replacing(Find("hello"), "bye"), 1},
    {"replacing in an ASCII line of a single-byte file", "hello\ncaf\xe9", Replacing(Find("hello", false, true), "bonjour\xc3\xa9"), 1},
    {"an ASCII line of a single-byte file", "needle\ncaf\xe9", Find("needle", false, true), 1},
    {"rare bytes last, a near miss and a match at the very end", kFiller + "the jqx thejq\nthe jqx", Find("the jqx", false, true), 2},
    {"rare bytes in the middle, near misses on either side", kFiller + "ajqb jqb ajq ajqb" + kFiller, Find("ajqb", false, true), 2},
    {"without case, the rare bytes in capitals", kFiller + "eXQe exqe EXQE\nexq", Find("exqe"), 3},
    {"a needle of one byte twice", kFiller + "zzzzz\nzz", Find("zz", false, true), 3},
    {"a needle of bytes rarer than any letter", "a{b}{b}\n" + kFiller + "{b}", Find("{b}", false, true), 3},
};

// Turns hits into tuples, which compare field by field, so two lists are equal only with the same
// hits in the same order. The replacement bytes are among the fields, so both ways must also
// encode a replacement alike.
std::vector<std::tuple<int, qsizetype, qsizetype, QString, int, int, QByteArray>> Rows(const QList<SiteSearchHit> &hits)
{
    std::vector<std::tuple<int, qsizetype, qsizetype, QString, int, int, QByteArray>> out;
    for (const SiteSearchHit &h : hits)
        out.emplace_back(h.line, h.start, h.length, h.lineText, h.markStart, h.markLength, h.replacement);
    return out;
}

TEST(SiteSearch, TheBytesFirstFindWhatEveryLineFinds)
{
    for (const FastCase &c : kFastCases) {
        // One matcher runs both searches, so a difference can only come from the way of looking,
        // not from the options or the expression.
        const CSiteMatcher matcher(c.options, SiteSearchExpression(c.options, nullptr));
        const QList<SiteSearchHit> everyLine = matcher.SearchEveryLine("f", c.bytes);
        EXPECT_EQ(everyLine.size(), c.matches) << c.name;
        EXPECT_EQ(Rows(matcher.Search("f", c.bytes)), Rows(everyLine)) << c.name;
    }
}

// Every character outside ASCII that the expression takes for an ASCII one
// without case must still be found when the bytes are looked at first.
TEST(SiteSearch, EveryCharacterThatFoldsToASCIIIsFound)
{
    // Holds the code points from U+0080 up except the surrogates D800 to DFFF, which are no
    // characters on their own and have no UTF-8 form.
    QString all;
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c)
        if (c < 0xD800 || c > 0xDFFF) all += QString::fromUcs4(&c, 1);
    // A first pass over the long string keeps just the characters that match some printable ASCII
    // one without case. Trying each of the 1.1 million characters with each of the 94 ASCII ones
    // would mean about a hundred million expressions.
    const QRegularExpression anyAscii("[\\x21-\\x7e]", QRegularExpression::CaseInsensitiveOption |
                                                         QRegularExpression::UseUnicodePropertiesOption);
    int folds = 0;
    for (auto it = anyAscii.globalMatch(all); it.hasNext();) {
        const QString c = it.next().captured();
        for (char a = 0x21; a <= 0x7e; ++a) {
            SiteSearchOptions o = Find("");
            // The ASCII character stands between x and y, so a match has to take the folding
            // character itself, with plain ASCII bytes on both sides of it.
            o.text = QStringLiteral("x%1y").arg(QLatin1Char(a));
            const QRegularExpression re = SiteSearchExpression(o, nullptr);
            const QByteArray bytes = ("x" + c + "y\n").toUtf8();
            // The expression decides which pairs count. The long s, for example, goes on for s and
            // S and is skipped for the other letters.
            if (!re.match(QString::fromUtf8(bytes)).hasMatch()) continue;
            ++folds;
            const CSiteMatcher matcher(o, re);
            EXPECT_EQ(Rows(matcher.Search("f", bytes)), Rows(matcher.SearchEveryLine("f", bytes)))
                << "U+" << std::hex << c.toUcs4().value(0) << " for " << a;
        }
    }
    EXPECT_GT(folds, 0);   // the long s and the Kelvin sign at least
}

TEST(SiteSearch, MarksTheMatchInTheShownLine)
{
    const SiteSearchOptions o = Find("b");
    // The match starts at byte 7 of the file but at place 4 of the shown line, because markStart
    // counts within lineText. The line end, carriage return included, is not part of lineText.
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
    // Emptied so that the last check cannot pass on the message of the bad expression.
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
    // Following this link without remembering the folders already seen would never end:
    // sub/deeper/loop/deeper/loop and so on.
    ASSERT_TRUE(QFile::link(d.filePath("sub"), d.filePath("sub/deeper/loop")));   // a link back up
    ASSERT_TRUE(QFile::link(d.filePath("sub"), d.filePath("alias")));
    QStringList found;
    for (const QString &f : SiteSearchFiles(dir.path(), DefaultSearchPatterns())) found << d.relativeFilePath(f);
    // c.txt is outside the default patterns and .git is hidden. The files reached through alias
    // appear once, under sub, although alias comes first by name.
    EXPECT_EQ(found, (QStringList{"a.html", "b.css", "sub/d.htm", "sub/deeper/e.js"}));
}

TEST(SiteSearch, PatternsSplitAtSemicolonsCommasAndBlanks)
{
    // The leading blank, the "; " and the double blank must not leave empty patterns in the list.
    EXPECT_EQ(SplitSearchPatterns(" *.html; *.css,*.js  *.php"), (QStringList{"*.html", "*.css", "*.js", "*.php"}));
}

// Files read and searched on several threads come back in the files' order.
TEST(SiteSearch, WorkersHandTheFilesOverInTheirOrder)
{
    QTemporaryDir dir;
    SiteSearchFileSet set;
    for (int i = 0; i < 40; ++i) {
        set.files << dir.filePath(QStringLiteral("f%1.html").arg(i));
        QFile f(set.files.last());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file f8.html gets one "x" line and then "hit 8"; the number in the hit shows which
        // file it came from. Each QFile closes at the end of its turn, so the bytes are on disk
        // before the search.
        f.write(QByteArray("x\n").repeated(i % 7) + "hit " + QByteArray::number(i) + "\n");
    }
    QFile big(dir.filePath("big.html"));   // above the limit: passed by
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray("hit\n").repeated(100));
    big.close();
    // Placed in the middle so that passing it by would show if it upset the order around it. It
    // has 400 bytes against the limit of 200, while the largest of the others has 19. It still
    // counts as handed over: 41 files, but 40 hits.
    set.files.insert(20, big.fileName());
    set.maxBytes = 200;
    // Bytes given here are searched in place of what is on disk. Index 3 is still f3.html, as the
    // big file went in behind it.
    set.openBytes.insert(set.files[3], "hit in the open text\n");
    SiteSearchOptions o = Find("hit");
    const QRegularExpression re = SiteSearchExpression(o, nullptr);
    const std::atomic<bool> stop{false};
    // One worker and four must give the same list. The sink fills got without a lock, so it has to
    // be called by one thread at a time.
    for (int workers : {1, 4}) {
        QStringList got;
        const int handed = SearchFilesInOrder(set, o, re, false, stop, [&](QList<SiteSearchHit> &hits) {
            for (const SiteSearchHit &h : hits) got << h.lineText;
            return true;
        }, workers);
        EXPECT_EQ(handed, set.files.size());
        ASSERT_EQ(got.size(), 40) << workers;
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(got[i], i == 3 ? QStringLiteral("hit in the open text") : QStringLiteral("hit %1").arg(i)) << workers;
    }
    int calls = 0;   // false from the sink ends the search
    // The file at which the sink says false is counted too: the fifth call ends the search and
    // five is returned.
    EXPECT_EQ(SearchFilesInOrder(set, o, re, false, stop, [&](QList<SiteSearchHit> &) { return ++calls < 5; }, 4), 5);
}

// A pipe, a folder or a file gone since the list was made is passed by, and
// a pipe with no writer never holds the search up.
TEST(SiteSearch, WhatIsNoLongerAPlainFileIsPassedBy)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.html");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.html"));
    QFile page(dir.filePath("page.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("a hit\n");
    page.close();
    SiteSearchFileSet set;
    set.files = {fifo, dir.filePath("folder.html"), dir.filePath("gone.html"), page.fileName()};
    set.maxBytes = 1000;
    const SiteSearchOptions o = Find("hit");
    const QRegularExpression re = SiteSearchExpression(o, nullptr);
    const std::atomic<bool> stop{false};
    QStringList got;
    // Runs on another thread so that a search stuck on the pipe shows up as a timeout instead of
    // hanging the test.
    auto search = std::async(std::launch::async, [&] {
        return SearchFilesInOrder(set, o, re, false, stop, [&](QList<SiteSearchHit> &hits) {
            for (const SiteSearchHit &h : hits) got << h.lineText;
            return true;
        }, 1);
    });
    const bool ended = search.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // Opening the pipe to write wakes a reader blocked in its own open. Without that, get() below
    // and the destructor of the future would wait for ever. O_NONBLOCK makes this open fail at
    // once, rather than wait, if there is no reader.
    if (!ended) ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));   // lets a stuck reader go
    EXPECT_TRUE(ended);
    // All four entries count as handed over, though only the page gives a hit. get() also waits
    // for the search to end, so reading got afterwards is no race.
    EXPECT_EQ(search.get(), 4);
    EXPECT_EQ(got, QStringList{"a hit"});
}

// A search with many matches hands them to the window a bounded number at a
// time, in order, and says it has ended only after the last.
TEST(SiteSearch, MatchesReachTheWindowInBoundedPartsBeforeTheEnd)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("many.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two full parts and 500 lines more, so at least three signals are needed if none carries more
    // than kHitsPerPass hits.
    const int lines = CSiteSearch::kHitsPerPass * 2 + 500;
    for (int i = 1; i <= lines; ++i) f.write("hit " + QByteArray::number(i) + "\n");
    f.close();
    CSiteSearch search;
    QList<qsizetype> parts;
    QList<int> order;
    bool endedAfterAll = false;
    // With search as the context object the lambda runs on the thread search lives in, which is
    // this one, so parts and order need no lock.
    QObject::connect(&search, &CSiteSearch::hitsFound, &search, [&](const QList<SiteSearchHit> &hits) {
        parts << hits.size();
        for (const SiteSearchHit &h : hits) order << h.line;
    });
    QObject::connect(&search, &CSiteSearch::finished, &search, [&](bool stopped, bool cut, int files) {
        // Judged at the moment the signal arrives: all the lines must be in order already. The
        // same check after the wait would also pass if the end were told too early.
        endedAfterAll = !stopped && !cut && files == 1 && order.size() == lines;
    });
    SiteSearchOptions o = Find("hit");
    o.folder = dir.path();
    o.patterns = DefaultSearchPatterns();
    ASSERT_TRUE(search.Start(o, {}, nullptr));
    ASSERT_TRUE(WaitFor([&] { return !search.busy(); }));
    EXPECT_TRUE(endedAfterAll);
    EXPECT_GE(parts.size(), 3);
    for (qsizetype n : parts) EXPECT_LE(n, CSiteSearch::kHitsPerPass);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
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
        // The length is given because a conversion from the bare literal would stop at the NUL and
        // leave ordinary text.
        WriteFile("sub/binary.html", QByteArray("hello\0", 6));   // not text
        Start();
        // The pane is looked up, not owned: it is a child of the frame.
        results = frame()->findChild<CSearchResultsPane *>();
        ASSERT_TRUE(results);
    }
    void TearDown() override
    {
        // A runner may hold references to the locals of a test, as in
        // ABadExpressionKeepsTheDialogOpenWithTheReason, so it must not stay behind for a later
        // test to call. The place step is cleared along with it, before the program is taken down.
        SetDialogRunner({});
        SetPlaceStep({});
        AppTest::TearDown();
    }
    void Search(SiteSearchOptions o)
    {
        o.folder = dir.path();
        o.patterns = DefaultSearchPatterns();
        // The runner stands in for the user: it fills in the dialog and accepts it. It copies o
        // because it stays set after this method returns. The cast to a reference throws if
        // another dialog comes up, so a wrong one cannot pass unnoticed.
        SetDialogRunner([o](QDialog &d) {
            auto &dlg = dynamic_cast<CFindInFilesDlg &>(d);
            dlg.SetOptions(o);
            dlg.accept();
            return dlg.result();
        });
        ASSERT_TRUE(app->router().Execute(ID_EDIT_FIND_IN_FILES));
        // The search goes on after the command returns; a hidden Stop button is the sign that it
        // has ended and the hits can be read.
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
    // In index.html "p>" stands at 1, 10, 14 and 23, and the style sheet has none. Row 1 is
    // therefore the match at 10; one step on gives 14, two steps back give 1.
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
        // accept() must refuse the broken expression and leave the result other than Accepted. The
        // runner then returns Rejected, as a cancel would, so that the command can end.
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
    // Both \2 and $1 name groups, $0 is the whole match, a doubled backslash gives one backslash
    // and $$ gives one dollar sign. With false, for plain text, the same signs stay as they are.
    EXPECT_EQ(ExpandReplacement("\\2 at $1 \\\\ $$ $0", m, true), "host at joe \\ $ joe@host");
    EXPECT_EQ(ExpandReplacement("\\2 $1", m, false), "\\2 $1");
}

// Replace in Files on the same small site.
class ReplaceInFilesTest : public FindInFiles {
protected:
    // Only searches, with a replacement set. No file changes until a test emits replaceRequested
    // and the question is answered.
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
    // A mode that is easily lost if the file is written anew, so the check further down can tell
    // that it was kept.
    QFile::setPermissions(latin, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(QFile::link(latin, dir.filePath("link.css")));
    Replace("hello", "bonjour\xc3\xa9");   // é: one byte in the single-byte file
    EXPECT_TRUE(results->replaceButton()->isVisible() || !results->replaceButton()->isHidden());
    // The link's target is searched once, under its own name; the second crlf match stays.
    QStringList found = Found();
    // One match each in index.html, style.css and latin.css and three in crlf.htm. Unchecking one
    // of them leaves the 5 matches in 4 files of the question.
    ASSERT_EQ(found.size(), 6) << found.join("|").toStdString();
    for (int row = 0; row < results->hits().size(); ++row)
        if (results->hits()[row].path == crlf && results->hits()[row].line == 2) results->SetChecked(row, false);
    // The answer has to wait in the list beforehand, because the question is asked while the
    // signal is being handled.
    messages.answers << MessageAnswer::Yes;
    emit results->replaceRequested();
    ASSERT_GE(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], "Replace 5 matches in 4 files?");
    EXPECT_EQ(ReadFile(crlf), "a bonjour\xc3\xa9\r\nb hello\r\nc bonjour\xc3\xa9");
    EXPECT_EQ(ReadFile(latin), "caf\xe9 bonjour\xe9\n");
    EXPECT_EQ(ReadFile(page), "<p>bonjour\xc3\xa9</p>\n<p>world</p>\n");
    // The mask leaves out Qt's User bits (0x0700), which tell what the current user may do and
    // would disturb the comparison. What remains must be 0x6040.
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
    // Two matches come from the open view and one from the style sheet.
    ASSERT_EQ(results->hits().size(), 3);
    WriteFile("sub/style.css", "/* hello, changed */\n");   // by another program, after the search
    messages.answers << MessageAnswer::Yes;
    emit results->replaceRequested();
    EXPECT_EQ(activeView()->Bytes(), "bye bye\n");
    EXPECT_EQ(ReadFile(page), "<p>hello</p>\n<p>world</p>\n");   // the view, not the file
    // A single undo has to bring back both matches, so the two changes in the view form one step.
    activeView()->undo();
    EXPECT_EQ(activeView()->Bytes(), "hello hello\n");
    EXPECT_EQ(ReadFile(dir.filePath("sub/style.css")), "/* hello, changed */\n");
    // The first message is the question, the second the report naming the file that was left
    // alone.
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
    // The pane also leaves its parent when deleted. From here on results points to nothing valid
    // and must not be used; TearDown does not touch it.
    delete results;
    EXPECT_FALSE(CurrentPlaceStep());
}
