/*
 * Follows a page from its raw bytes to a repaired text: Tidy's line and column become a byte
 * offset, and the offset a place to mark, jump to or fix. The early tests call the check directly
 * in this process; the worker tests send pages through a separate process and hold its answer
 * against the direct one. The program tests drive the running editor by commands and keys, where a
 * check ends later through the event loop, so a test waits before it reads the results. The worker
 * setting is shared by the whole process and is put back after each program test.
 */
#include "checkpage/checkworker.h"
#include "checkpage/pagecheck.h"
#include "checkpage/problemhelp.h"
#include "checkpage/pagechecker.h"
#include "checkpage/pagecheckrun.h"
#include "checkpage/problemspane.h"
#include "core/commandids.h"
#include "support/apptest.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

// ---- where Tidy's line and column land ----

struct PlaceCase {
    // Line and column count from 1 as Tidy gives them, the offset counts bytes from 0. A two-byte
    // character moves the offset by two, but the column by one when utf8 is set and by two when it
    // is not.
    const char *name;
    QByteArray bytes;
    bool utf8;
    int tabSize;
    int line, column;
    qsizetype offset;
};

const PlaceCase kPlaces[] = {
    {"LineFeed", "ab\n<x>", true, 8, 2, 1, 3},
    {"CrLf", "ab\r\n<x>", true, 8, 2, 1, 4},
    {"LoneCr", "ab\r<x>", true, 8, 2, 1, 3},
    {"CrThenCrLf", "a\r\r\n<x>", true, 8, 3, 1, 4},
    {"TabAtStart", "\t<x>", true, 4, 1, 5, 1},
    {"InsideATab", "\t<x>", true, 4, 1, 3, 0},
    {"TabAfterText", "ab\t<x>", true, 4, 1, 5, 3},
    {"TwoByteUtf8", "\xC3\xA9<x>", true, 8, 1, 2, 2},
    {"FourByteUtf8", "\xF0\x9F\x98\x80<x>", true, 8, 1, 2, 4},
    {"SameBytesLatin1", "\xC3\xA9<x>", false, 8, 1, 3, 2},
    {"ByteOrderMark", "\xEF\xBB\xBF<x>", true, 8, 1, 1, 3},
    {"NulTakesNoColumn", QByteArray("a\0<x>", 5), true, 8, 1, 2, 2},
    {"CutShortSequence", "a\xE2\x82<x>", true, 8, 1, 3, 3},
    {"ColumnPastLineEnd", "ab\ncd", true, 8, 1, 10, 2},
    {"LinePastEnd", "ab", true, 8, 5, 1, 2},
    {"WholePage", "ab", true, 8, 0, 0, -1},
};

// gtest finds this by the type of its argument, so it must stand in the namespace of PlaceCase;
// without it a failure would show the struct as raw bytes.
void PrintTo(const PlaceCase &c, std::ostream *os) { *os << c.name; }

class TidyPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(TidyPlaces, LandOnTheReportedCharacter)
{
    const PlaceCase &c = GetParam();
    EXPECT_EQ(TidyPositionToOffset(c.bytes, {c.utf8, c.tabSize}, c.line, c.column), c.offset);
}

// The last argument turns a row's name into part of the test's name, so the names in the table
// must be single words and differ from each other.
INSTANTIATE_TEST_SUITE_P(Cases, TidyPlaces, ::testing::ValuesIn(kPlaces),
                         [](const auto &c) { return std::string(c.param.name); });

// Tidy itself reports each unknown <foo>; every report must land on its "<foo>".
struct AgreeCase {
    // No place is given here: the expected offset is wherever the foo start tag stands in the
    // bytes, so a row needs only a page and the way its columns are counted.
    const char *name;
    QByteArray bytes;
    bool utf8;
    int tabSize;
};

// The page with NUL bytes is given an explicit length. Made from the bare literal, the QByteArray
// would stop at the first NUL and the tags after it would not be checked.
const AgreeCase kAgree[] = {
    {"TabsAndUtf8", "<p>\t\xC3\xA9\xC3\xA9\t<foo>x</foo>\n\t\t<foo>y</foo>\n", true, 4},
    {"EveryLineEnd", "<p>a\r\n<foo>1</foo>\rb<foo>2</foo>\r\r<foo>3</foo>\n\r<foo>4</foo>", true, 8},
    {"Latin1Bytes", "<p>\xE9\xFF\t<foo>a</foo>\r\n\x85<foo>b</foo>", false, 8},
    {"MalformedUtf8", "<p>a\xE2\x82<foo>1</foo>\xFF\xFE<foo>2</foo>\xF8\x88\x80\x80\x80<foo>3</foo>", true, 8},
    {"ControlsAndNul", QByteArray("<p>\x01\x0c\0\t<foo>1</foo>\n\0\0<foo>2</foo>", 35), true, 3},
    {"ByteOrderMark", "\xEF\xBB\xBF<p>\xE2\x82\xAC<foo>1</foo>", true, 8},
};

void PrintTo(const AgreeCase &c, std::ostream *os) { *os << c.name; }

class TidyAgrees : public ::testing::TestWithParam<AgreeCase> {};

TEST_P(TidyAgrees, OnEveryUnknownElement)
{
    const AgreeCase &c = GetParam();
    const PageCheckResult r = CheckPage(c.bytes, {c.utf8, c.tabSize});
    int found = 0;
    for (const PageProblem &p : r.problems) {
        // An unknown element also brings messages about its stray tags; only the message that
        // calls it unknown is counted, one for each start tag.
        if (!p.text.contains("<foo> is not recognized")) continue;
        ++found;
        EXPECT_EQ(c.bytes.mid(p.position, 5), QByteArray("<foo>")) << "line " << p.line << " column " << p.column;
    }
    // Without the count, a page for which Tidy reported nothing would pass the loop unchecked. End
    // tags do not add to it, as the slash keeps them from matching.
    EXPECT_EQ(found, c.bytes.count("<foo>"));
}

INSTANTIATE_TEST_SUITE_P(Cases, TidyAgrees, ::testing::ValuesIn(kAgree),
                         [](const auto &c) { return std::string(c.param.name); });

// ---- the check ----

const QByteArray kPage = "<!DOCTYPE html>\n"
                         "<html><head><title>t</title></head><body>\n"
                         "<p><b>bold\n"
                         "<img src=\"a.png\">\n"
                         "<table><tr><td width=50%>x</td></tr></table>\n"
                         "<foo>y</foo>\n"
                         "</body></html>\n";

TEST(CheckPage, OneProblemOfEachCommonKind)
{
    const struct {
        ProblemLevel level;
        int line, column;
        const char *text;
        const char *at;   // the bytes at the mapped place
    } expected[] = {
        {ProblemLevel::Warning, 3, 4, "missing </b>", "<b>"},
        {ProblemLevel::Warning, 4, 1, "lacks \"alt\" attribute", "<img"},
        {ProblemLevel::Info, 5, 12, "missing quote marks", "<td"},
        {ProblemLevel::Error, 6, 1, "<foo> is not recognized", "<foo>"},
    };
    const PageCheckResult r = CheckPage(kPage, {});
    EXPECT_FALSE(r.cancelled);
    for (const auto &e : expected) {
        const auto it = std::find_if(r.problems.begin(), r.problems.end(),
                                     [&](const PageProblem &p) { return p.text.contains(e.text); });
        // Has to end the test on a miss, since the lines below read through the iterator.
        ASSERT_NE(it, r.problems.end()) << e.text;
        EXPECT_EQ(it->level, e.level) << e.text;
        EXPECT_EQ(it->line, e.line) << e.text;
        EXPECT_EQ(it->column, e.column) << e.text;
        EXPECT_TRUE(kPage.mid(it->position).startsWith(e.at)) << e.text;
    }
    EXPECT_TRUE(std::is_sorted(r.problems.begin(), r.problems.end(), [](const PageProblem &a, const PageProblem &b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    }));
}

TEST(CheckPage, StrangeBytesGiveMessagesNeverACrash)
{
    QByteArray binary;
    // A fixed formula gives the same mixture of byte values on each run. The largest product,
    // 69999 * 7919 = 554322081, still fits a 32-bit int.
    for (int i = 0; i < 70000; ++i) binary.append(char((i * 7919) >> 3));
    for (const QByteArray &bytes : {binary, QByteArray(5000, '\0'), QByteArray()}) {
        const PageCheckResult r = CheckPage(bytes, {false, 8});
        // Up to the size itself, not below it: a place at the very end is allowed, and the -1 of
        // the whole page passes too.
        for (const PageProblem &p : r.problems) EXPECT_LE(p.position, bytes.size());
    }
}

TEST(CheckPage, ManyMessagesAreAllCountedButOnlyTheFirstListed)
{
    // The page thus gives at least three times as many messages as are listed, and Count must go
    // on past the limit while the list stops at it.
    const int n = kMaxListedProblems;   // each <foo> gives one error and two warnings
    QByteArray page;
    for (int i = 0; i < n; ++i) page += "<foo>x</foo>\n";
    const PageCheckResult r = CheckPage(page, {});
    EXPECT_EQ(r.problems.size(), kMaxListedProblems);
    EXPECT_EQ(r.Count(ProblemLevel::Error), n);
    EXPECT_GE(r.Count(ProblemLevel::Warning), 2 * n);
    // The list keeps the messages from the start of the page, not the latest ones.
    EXPECT_EQ(r.problems.front().line, 1);
}

TEST(CheckPage, ACancelledCheckStopsAndSaysSo)
{
    // Set before the check starts, so the outcome does not hang on timing. The page opens with an
    // unknown element, so there is a problem near its start that must not be handed over as a
    // partial list.
    const std::atomic<bool> cancel{true};
    const PageCheckResult r = CheckPage(QByteArray(1 << 20, 'x').prepend("<foo>"), {}, &cancel);
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(r.problems.isEmpty());
}

// ---- the worker ----

// One run to its end, or nothing when it gave no result within a minute.
std::optional<PageCheckResult> RunToEnd(const QByteArray &bytes, const TidyCounting &counting)
{
    // The run starts on construction; nothing here calls a start. Its result comes through the
    // event loop, so connecting afterwards still catches it. The loop is declared last and so
    // destroyed first, which cuts the connection and the timer before the result they write to is
    // gone.
    PageCheckRun run(bytes, counting);
    std::optional<PageCheckResult> result;
    QEventLoop loop;
    QObject::connect(&run, &PageCheckRun::finished, &loop, [&](const PageCheckResult &r) {
        result = r;
        loop.quit();
    });
    // Quits the loop with the result still empty, which is how the caller tells a timeout from an
    // answer.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

// Has to return void, because ASSERT_EQ leaves a function by a plain return. That ends only this
// helper; the calling test goes on. The cancelled flag is not compared.
void ExpectSameResult(const PageCheckResult &got, const PageCheckResult &expected)
{
    EXPECT_EQ(got.failure, expected.failure);
    EXPECT_TRUE(std::equal(std::begin(got.counts), std::end(got.counts), std::begin(expected.counts)));
    // Sizes come first, as the loop indexes both lists by the length of one.
    ASSERT_EQ(got.problems.size(), expected.problems.size());
    for (qsizetype i = 0; i < got.problems.size(); ++i) {
        const PageProblem &a = got.problems[i], &b = expected.problems[i];
        EXPECT_EQ(std::tie(a.level, a.line, a.column, a.text, a.position, a.code, a.subject),
                  std::tie(b.level, b.line, b.column, b.text, b.position, b.code, b.subject))
            << "problem " << i << ": " << a.text.toStdString();
    }
}

// Each line gives three messages, so as many lines as the list's limit overflow it about
// threefold, and the worker has to carry counts higher than the number of listed problems.
QByteArray ManyProblems()
{
    QByteArray page;
    for (int i = 0; i < kMaxListedProblems; ++i) page += "<foo>x</foo>\n";
    return page;
}

TEST(CheckWorker, GivesWhatTheCheckGivesInThisProcess)
{
    const struct {
        const char *name;
        QByteArray bytes;
        TidyCounting counting;
    } cases[] = {
        {"common problems", kPage, {}},
        {"Latin-1 with tabs and a lone CR", "<p>\xE9\t<foo>a</foo>\r<img src=x>\t\xFF", {false, 4}},
        {"malformed UTF-8", "<p>a\xE2\x82<foo>1</foo>\xFF\xFE", {true, 8}},
        {"empty", QByteArray(), {}},
        {"more messages than are listed", ManyProblems(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PageCheckResult> r = RunToEnd(c.bytes, c.counting);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->failure.isEmpty()) << r->failure.toStdString();
        // The direct check is the measure, so a field lost or changed on the way to the worker and
        // back shows up here.
        ExpectSameResult(*r, CheckPage(c.bytes, c.counting));
    }
}

TEST(CheckWorker, AnAnswerCutShortOrABadRequestIsNeverTakenForOne)
{
    // A request is a head that states the page's size, followed by the page. The whole answer is
    // read back first, so that the refusals below can only come from the cut and not from an
    // answer that was bad to begin with.
    const QByteArray answer = AnswerCheckRequest(CheckRequestHead({}, kPage.size()) + kPage);
    ASSERT_TRUE(ReadCheckAnswer(answer));
    ExpectSameResult(*ReadCheckAnswer(answer), CheckPage(kPage, {}));
    // Each shorter piece, from the empty one to all but the last byte, must be refused, and so
    // must one byte too many. An answer broken off while it was being written thus cannot pass for
    // a complete one.
    for (qsizetype n = 0; n < answer.size(); ++n) EXPECT_FALSE(ReadCheckAnswer(answer.first(n))) << n;
    EXPECT_FALSE(ReadCheckAnswer(answer + 'x'));

    // The head promises 3 bytes. Refused are no request at all, the head followed by 0, 2 or 4
    // bytes, a head with other first four bytes, and one with its next four bytes replaced. The
    // last two carry the right 3 bytes, so the head alone is the reason. An empty answer stands
    // for a refusal.
    const QByteArray head = CheckRequestHead({}, 3);
    for (const QByteArray &request : {QByteArray(), head, head + "ab", head + "abcd", QByteArray("MQCX") + head.mid(4) + "abc",
                                      QByteArray(head).replace(4, 4, QByteArray("\0\0\0\x09", 4)) + "abc"})
        EXPECT_TRUE(AnswerCheckRequest(request).isEmpty()) << request.toHex().toStdString();
    // The same head with its 3 bytes is answered, which shows that the refusals above come from
    // what was changed.
    EXPECT_FALSE(AnswerCheckRequest(head + "abc").isEmpty());
}

TEST(CheckWorker, TimeLimitIsTwoSecondsPerMegabyteAndAtLeastTen)
{
    // A megabyte is 1 << 20 bytes here. 5 MB gives 2 * 5 = 10 s, just the floor; 6 MB is the first
    // row to pass it, with 12 s; 1024 MB gives 2048 s, with no upper limit in between.
    const qsizetype mb = 1 << 20;
    const struct {
        qsizetype size;
        int ms;
    } cases[] = {{0, 10000}, {mb, 10000}, {5 * mb, 10000}, {6 * mb, 12000}, {10 * mb, 20000}, {1024 * mb, 2048000}};
    for (const auto &c : cases) EXPECT_EQ(CheckTimeLimitMs(c.size), c.ms) << c.size;
}

// The program started as a worker by hand, without a display and in a home
// of its own: it answers, and leaves no settings, recovery copies or anything else.
TEST(CheckWorker, NeedsNoDisplayAndWritesNothing)
{
    // Serves as home, settings, data, cache, temporary and working directory at once, so what the
    // worker might write there ends up where the last line of the test looks.
    QTemporaryDir home;
    QProcess worker;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");   // a window would need a display and abort
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "TMPDIR"})
        env.insert(name, home.path());
    worker.setProcessEnvironment(env);
    worker.setWorkingDirectory(home.path());
    worker.start(MQ_PROGRAM, {kCheckWorkerArgument});
    // The page can be written before the process is up, as QProcess buffers it. Closing the
    // channel takes effect once the buffer is written out and gives the worker the end of its
    // input.
    worker.write(CheckRequestHead({}, kPage.size()) + kPage);
    worker.closeWriteChannel();
    ASSERT_TRUE(worker.waitForFinished(60000));
    EXPECT_EQ(worker.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(worker.exitCode(), 0);
    // ReadCheckAnswer refuses a surplus byte, so this also shows that the worker prints nothing
    // but its answer to standard output.
    const std::optional<PageCheckResult> r = ReadCheckAnswer(worker.readAllStandardOutput());
    ASSERT_TRUE(r);
    ExpectSameResult(*r, CheckPage(kPage, {}));
    // Hidden is needed to see dot files and dot directories, the usual form of settings in a home;
    // NoDotAndDotDot keeps the two standing entries from making the list non-empty.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST(ShiftPositions, PlacesMoveWithTheirText)
{
    // The arguments after the list are the place of the edit, the bytes removed and the bytes
    // added. Removing 2 at 5: place 2 lies before it and stays, 5 is where the cut begins and
    // stays, 7 moves to 5. Adding 3 at 5: place 5 moves to 8, as the text that stood there is
    // pushed back. The -1 of a problem without a place is left alone.
    QList<PageProblem> ps(4);
    ps[0].position = 2;
    ps[1].position = 5;
    ps[2].position = 7;
    ps[3].position = -1;
    ShiftPositions(ps, 5, 2, 0);   // bytes 5 and 6 deleted
    EXPECT_EQ(ps[0].position, 2);
    EXPECT_EQ(ps[1].position, 5);
    EXPECT_EQ(ps[2].position, 5);
    ShiftPositions(ps, 5, 0, 3);   // three bytes inserted before them
    EXPECT_EQ(ps[0].position, 2);
    EXPECT_EQ(ps[1].position, 8);
    EXPECT_EQ(ps[3].position, -1);
}

// ---- in the program ----

class CheckPageApp : public AppTest {
protected:
    // Each test gets a program of its own. The helpers below look up the frame, document and pane
    // afresh on each call, so they stay right after a test has closed a document or restarted the
    // program.
    void SetUp() override { Start(); }
    void TearDown() override
    {
        AppTest::TearDown();
        // The worker is set for the whole process, so one swapped in by a test would still be
        // there for the next. The third value is the time limit in milliseconds, here ten minutes.
        SetPageCheckWorker({MQ_PROGRAM, {kCheckWorkerArgument}, 10 * 60 * 1000});
    }
    // Writes the same file name on each call, so a test that opens several pages closes each one
    // before the next.
    CHTMLView *Open(const QByteArray &bytes)
    {
        app->OpenDocumentFile(WriteFile("page.html", bytes));
        return activeView();
    }
    // Call this only while a document window is open.
    CHTMLDocument *Doc() const { return frame()->activeChild()->document(); }
    CProblemsPane *pane() const { return frame()->findChild<CProblemsPane *>(); }
    static void WaitFor(CPageChecker *c)
    {
        // Connects first and enters the loop only if the check is still running. A finished signal
        // that came earlier is not repeated, and waiting for it would last the full minute.
        QEventLoop loop;
        QObject::connect(c, &CPageChecker::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);   // a hung check fails, it does not block
        if (c->busy()) loop.exec();
    }
    CPageChecker *Check(CHTMLView *v)
    {
        // The command is run as a user would run it, without naming a view, so v has to be the
        // active one; otherwise the wait below would be for the wrong checker.
        EXPECT_TRUE(app->router().Execute(ID_FILE_CHECK_PAGE));
        CPageChecker *c = CPageChecker::For(v);
        WaitFor(c);
        EXPECT_FALSE(c->busy());
        return c;
    }
    static long Caret(CHTMLView *v) { return v->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS); }
    static int IndexOf(CPageChecker *c, const char *text)
    {
        for (int i = 0; i < c->problems().size(); ++i)
            if (c->problems()[i].text.contains(text)) return i;
        return -1;
    }
    // Asks Scintilla, not the checker, whether a problem is shown. MARKERGET gives one bit for
    // each marker number on the line, so the bit of this level's marker is tested; the indicator
    // is asked for at the byte itself. The two must agree, or the test fails even where false was
    // expected. The problem needs a real place, not -1.
    static bool Marked(CHTMLView *v, const PageProblem &p)
    {
        const long line = v->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(p.position));
        const bool marker = v->SendScintilla(QsciScintillaBase::SCI_MARKERGET, line) & (1 << CPageChecker::MarkerFor(p.level));
        const bool squiggle = v->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, CPageChecker::IndicatorFor(p.level),
                                               static_cast<long>(p.position)) != 0;
        EXPECT_EQ(marker, squiggle);
        return marker && squiggle;
    }
};

TEST_F(CheckPageApp, OnlyWithAnEditorAndTheBytesStayAsTheyWere)
{
    EXPECT_FALSE(app->router().State(ID_FILE_CHECK_PAGE).enabled);
    // With CR LF in the page, a check that evened out the line ends in the text would be noticed.
    const QByteArray crlf = QByteArray(kPage).replace("\n", "\r\n");
    CHTMLView *v = Open(crlf);
    const QString path = Doc()->pathName();
    EXPECT_TRUE(app->router().State(ID_FILE_CHECK_PAGE).enabled);
    CPageChecker *c = Check(v);
    EXPECT_FALSE(c->problems().isEmpty());
    // From here on come the places where a check could leave a trace: the text, the modified flag,
    // the undo list, the file on disk and stray files beside it.
    EXPECT_EQ(v->Bytes(), crlf);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(v->isUndoAvailable());
    EXPECT_EQ(ReadFile(path), crlf);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"page.html"});
}

TEST_F(CheckPageApp, PaneListsInLineOrderWithCountsAndJumpsToThePlace)
{
    CHTMLView *v = Open(kPage);
    CPageChecker *c = Check(v);
    ASSERT_TRUE(pane()->isVisibleTo(frame()));
    EXPECT_EQ(pane()->checker(), c);
    QTreeView *list = pane()->list();
    // Every problem has a row: a cause's, or one beneath the cause it follows from.
    int rows = 0;
    // Adds each top row and the rows directly beneath it; a problem nested deeper would be missed
    // and make the sum too small.
    for (int row = 0; row < list->model()->rowCount(); ++row)
        rows += 1 + list->model()->rowCount(list->model()->index(row, 0));
    ASSERT_EQ(rows, c->problems().size());
    ASSERT_LT(list->model()->rowCount(), rows);   // the unknown element's stray tags are beneath it
    EXPECT_EQ(pane()->windowTitle(), QString("Problems (%1 error, %2 warnings, %3 info)")
                                         .arg(c->Count(ProblemLevel::Error))
                                         .arg(c->Count(ProblemLevel::Warning))
                                         .arg(c->Count(ProblemLevel::Info)));
    int previousLine = 0;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        // Column 1 holds the line, column 3 Tidy's message and column 4 the plain words. Equal
        // neighbours are allowed, as one line can have several problems.
        const int line = list->model()->index(row, 1).data().toInt();
        EXPECT_LE(previousLine, line);
        previousLine = line;
    }
    // Without the recursive flag, match looks at top rows only, so a hit also shows that the
    // unknown element is a cause and not beneath another row.
    const QModelIndexList foo = list->model()->match(list->model()->index(0, 3), Qt::DisplayRole,
                                                     "<foo> is not recognized!", 1, Qt::MatchExactly);
    ASSERT_EQ(foo.size(), 1);
    EXPECT_FALSE(list->model()->index(foo[0].row(), 4).data().toString().isEmpty());   // in plain words too
    list->setCurrentIndex(foo[0]);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent straight to the list, so the test does not depend on which window has the focus.
    QApplication::sendEvent(list, &enter);
    EXPECT_EQ(Caret(v), kPage.indexOf("<foo>"));
}

TEST_F(CheckPageApp, NextAndPreviousProblemFromTheCaretRoundTheEnd)
{
    CHTMLView *v = Open(kPage);
    CPageChecker *c = Check(v);
    // One entry for each problem that has a place, in list order. Two problems at one place are in
    // it twice, and then one step has to leave the caret where it is.
    QList<long> places;
    for (const PageProblem &p : c->problems())
        if (p.position >= 0) places << p.position;
    ASSERT_GE(places.size(), 3);
    v->SetSelection(places[0] + 1, places[0] + 1);   // just past the first place
    QList<long> visited;
    // As many steps as places: from just past the first they visit the second to the last, then
    // wrap to the first. The one step back afterwards has to wrap the other way.
    for (int i = 0; i < places.size(); ++i) {
        ASSERT_TRUE(app->router().Execute(ID_PROBLEM_NEXT));
        visited << Caret(v);
    }
    QList<long> expected = places.mid(1);
    expected << places[0];   // round the end to the first
    EXPECT_EQ(visited, expected);
    ASSERT_TRUE(app->router().Execute(ID_PROBLEM_PREV));
    EXPECT_EQ(Caret(v), places.last());
}

TEST_F(CheckPageApp, AnEditClearsTheMarksOfItsLineOnlyAndLaterPlacesFollow)
{
    CHTMLView *v = Open(kPage);
    CPageChecker *c = Check(v);
    const int img = IndexOf(c, "lacks \"alt\"");
    const int foo = IndexOf(c, "<foo> is not recognized");
    ASSERT_GE(img, 0);
    ASSERT_GE(foo, 0);
    EXPECT_TRUE(Marked(v, c->problems()[img]));
    EXPECT_TRUE(Marked(v, c->problems()[foo]));

    // The edit is inside the image's line, before the foo element, and adds 7 bytes. The image's
    // marks must go, while foo keeps its marks and is found 7 bytes further on.
    const qsizetype at = kPage.indexOf("a.png");
    v->SetSelection(at, at);
    v->ReplaceSelection("images/");
    EXPECT_TRUE(c->problems()[img].stale);
    EXPECT_FALSE(Marked(v, c->problems()[img]));
    EXPECT_FALSE(c->problems()[foo].stale);
    EXPECT_TRUE(Marked(v, c->problems()[foo]));
    c->GoTo(foo);
    EXPECT_EQ(Caret(v), v->Bytes().indexOf("<foo>"));

    Check(v);   // a new check starts afresh: the edited line is marked again
    // The index is looked up by text again, as the new check has made a new list and the old index
    // need not hold.
    EXPECT_TRUE(Marked(v, c->problems()[IndexOf(c, "lacks \"alt\"")]));
}

TEST_F(CheckPageApp, ThePaneIsToggledFromTheViewMenuAndComesBackAfterARestart)
{
    EXPECT_TRUE(pane()->isHidden());   // hidden on a first start
    ASSERT_TRUE(app->router().Execute(ID_VIEW_PROBLEMS));
    EXPECT_FALSE(pane()->isHidden());
    EXPECT_EQ(app->router().State(ID_VIEW_PROBLEMS).checked, std::optional<bool>(true));
    // The old program has to be gone before the next one starts, so the pane's state must survive
    // outside it. After that, pane() finds the new program's pane.
    app->ExitInstance();
    app.reset();
    Start();
    EXPECT_FALSE(pane()->isHidden());
    ASSERT_TRUE(app->router().Execute(ID_VIEW_PROBLEMS));
    EXPECT_TRUE(pane()->isHidden());
}

TEST_F(CheckPageApp, CheckOnSaveRunsAfterASaveOnlyWhenOn)
{
    CHTMLView *v = Open(kPage);
    v->ReplaceSelection(" ");
    ASSERT_TRUE(Doc()->DoFileSave());
    CPageChecker *c = CPageChecker::For(v);
    // With the option off, a save must not even start a check: not busy says that none is running,
    // not checked that none has finished.
    EXPECT_FALSE(c->busy());
    EXPECT_FALSE(c->checked());

    ASSERT_TRUE(app->router().Execute(ID_OPTIONS_CHECK_ON_SAVE));
    EXPECT_EQ(app->settings().checkOnSave, 1);
    v->ReplaceSelection(" ");
    ASSERT_TRUE(Doc()->DoFileSave());
    WaitFor(c);
    EXPECT_TRUE(c->checked());
    EXPECT_GE(IndexOf(c, "<foo> is not recognized"), 0);
}

TEST_F(CheckPageApp, ANewCheckOrClosingTheDocumentCancelsARunningOne)
{
    // Grown to over 2 MB below, so that a check lasts long enough to be caught running when it is
    // dropped.
    QByteArray big = "<!DOCTYPE html><html><head><title>t</title></head><body>\n";
    while (big.size() < (2 << 20)) big += "<p>Some text with <b>bold</b> and <img src=\"x.png\"> and <foo>z</foo>\n";
    CHTMLView *v = Open(big);
    CPageChecker *c = CPageChecker::For(v);
    int finished = 0;
    QObject::connect(c, &CPageChecker::finished, c, [&finished] { ++finished; });
    c->Start(true);
    c->Start(true);   // the first is dropped
    WaitFor(c);
    // One signal for two starts: the dropped run must not report.
    EXPECT_EQ(finished, 1);
    EXPECT_GT(c->problems().size(), 1000);

    c->Start(true);
    EXPECT_TRUE(c->busy());
    qint64 worker = 0;   // the runs before are gone, or going
    for (const QProcess *p : c->findChildren<QProcess *>())
        if (p->state() != QProcess::NotRunning) worker = p->processId();
    // Still 0 would mean that no worker was found running, and the last line of the test would
    // then look for nothing.
    ASSERT_GT(worker, 0);
    // With no unsaved change, closing the window has no question to ask that would hold up the
    // test.
    Doc()->SetModifiedFlag(false);
    frame()->activeChild()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(app->documents().isEmpty());
    EXPECT_EQ(pane()->list()->model()->rowCount(), 0);
    // A plain processEvents does not carry out deleteLater here, as no event loop is running, so
    // the deletions are delivered by hand before the worker is looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // the window, and with it the view
    // Linux keeps the entry of an ended process until its parent has collected it, so the worker
    // must be reaped as well as killed.
    EXPECT_FALSE(QFileInfo::exists(QString("/proc/%1").arg(worker)));      // the worker went with its run
}

// The worker crashed, never answered or could not start: the editor goes on,
// its text untouched, and the pane says why the check could not finish.
TEST_F(CheckPageApp, ACheckThatCannotFinishSaysWhyAndTheEditorGoesOn)
{
    // That makes 200,000 elements inside one another, each left open.
    const QByteArray deep = "<html><body>" + QByteArray("<span><b>").repeated(100000) + "x";
    // The sleeping worker gets 300 ms, hence the 0.3 s in its message. The page for the worker
    // that reads nothing has 9 * 100000 = 900000 bytes, well over the 64 KB a Linux pipe holds by
    // default, so the whole page cannot have been handed over when the other end closes.
    const struct {
        const char *name;
        PageCheckWorker worker;
        QByteArray page;
        const char *why;
    } cases[] = {
        // Room enough for Tidy to reach the overflow on a loaded machine.
        {"a page so deep that Tidy's stack overflows", {MQ_PROGRAM, {kCheckWorkerArgument}, 10 * 60 * 1000}, deep, "HTML Tidy crashed"},
        {"a worker that never answers", {"sleep", {"600"}, 300}, kPage, "took longer than 0.3 s and was stopped"},
        // More than a pipe holds: writing to the worker fails, and the editor must not die of it.
        {"a worker that ends without reading the page", {"true", {}}, QByteArray("<p>x</p>\n").repeated(100000), "ended without an answer"},
        {"a worker that is not there", {dir.filePath("no-such-program"), {}}, kPage, "could not be started"},
    };
    // A worker built with AddressSanitizer would report the overflow and exit
    // with 1; left to the system, it crashes as a release build does.
    const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
    // The worker inherits the environment and reads the option as it starts. The guard below puts
    // the old value back even when an ASSERT leaves the test early.
    qputenv("ASAN_OPTIONS", sanitizer + ":handle_segv=0");
    const auto restore = qScopeGuard([&sanitizer] { qputenv("ASAN_OPTIONS", sanitizer); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetPageCheckWorker(c.worker);
        CHTMLView *v = Open(c.page);
        v->SetSelection(0, 0);
        // Unsaved text is what a failing check could cost the user, so the bytes and the modified
        // flag are compared again once the check has failed.
        v->ReplaceSelection("unsaved ");
        const QByteArray typed = v->Bytes();
        CPageChecker *checker = Check(v);
        ASSERT_TRUE(checker->checked());
        EXPECT_TRUE(checker->failure().startsWith("The check could not finish: ")) << checker->failure().toStdString();
        EXPECT_TRUE(checker->failure().contains(c.why)) << checker->failure().toStdString();
        ASSERT_TRUE(pane()->isVisibleTo(frame()));
        EXPECT_EQ(pane()->windowTitle(), "Problems (the check could not finish)");
        // The reason takes the place of the problem list: a single row with the text in the
        // message column, and Next has nowhere to go.
        ASSERT_EQ(pane()->list()->model()->rowCount(), 1);
        EXPECT_EQ(pane()->list()->model()->index(0, 3).data().toString(), checker->failure());
        EXPECT_FALSE(app->router().State(ID_PROBLEM_NEXT).enabled);
        EXPECT_EQ(v->Bytes(), typed);
        EXPECT_TRUE(Doc()->IsModified());

        // The same view and checker are used again, so this shows that a failure is cleared by the
        // next good check and does not stick.
        SetPageCheckWorker({MQ_PROGRAM, {kCheckWorkerArgument}, 10 * 60 * 1000});
        v->SetBytes(kPage);
        Check(v);   // the next check of a page that can be checked finishes
        EXPECT_TRUE(checker->failure().isEmpty());
        EXPECT_GE(IndexOf(checker, "<foo> is not recognized"), 0);
        Doc()->SetModifiedFlag(false);
        frame()->activeChild()->close();
        QCoreApplication::processEvents();
    }
}

} // namespace

// ---- plain words and fixes ----

namespace {

QByteArray Page(const QByteArray &body)
{
    return "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n" + body + "\n</body></html>\n";
}

// The first problem whose message contains `text`; -1 if none.
int Find(const QList<PageProblem> &problems, const char *text)
{
    for (int i = 0; i < problems.size(); ++i)
        if (problems[i].text.contains(QLatin1String(text))) return i;
    return -1;
}

} // namespace

TEST(ProblemFix, EachKindSaysWhatIsWrongAndFixesOnlyWhatIsCertain)
{
    // In the upper-case misnested row the two end tags change places and the space between them
    // stays. A missing end tag goes in right before the enclosing element's end tag, in the letter
    // case of its start tag, and what looks like a tag inside a script or comment on the way does
    // not count. The rows without a fixed text must offer no fix: a misspelt reference, for one,
    // may have been meant as a character, and escaping its ampersand would be a guess.
    const struct {
        const char *name;
        QByteArray page;
        const char *message;   // the row that is fixed
        QByteArray fixed;      // empty: the row has only the plain words
    } cases[] = {
        {"misnested end tags", Page("<p><b>bold <i>mixed</i></b></p>").replace("<i>mixed</i></b>", "<i>mixed</b></i>"),
         "replacing unexpected b", Page("<p><b>bold <i>mixed</i></b></p>")},
        {"misnested, upper case", Page("<P><B>x <I>y</B> </I></P>"), "replacing unexpected", Page("<P><B>x <I>y</I> </B></P>")},
        {"missing end tag before the enclosing one", Page("<div><b>x</div>"), "missing </b> before", Page("<div><b>x</b></div>")},
        {"missing end tag past a script", Page("<div><b>x<SCRIPT>s = '<i>';</SCRIPT><!-- <u> --></div>"), "missing </b>",
         Page("<div><b>x<SCRIPT>s = '<i>';</SCRIPT><!-- <u> --></b></div>")},
        {"missing end tag, as written", Page("<p><A href=\"x\">y</p>"), "missing </a>", Page("<p><A href=\"x\">y</A></p>")},
        {"stray end tag", Page("<p>a</span>b</p>"), "discarding unexpected </span>", Page("<p>ab</p>")},
        {"unquoted value", Page("<p id=x class=a>x</p>"), "\"class\" missing quote", Page("<p id=x class=\"a\">x</p>")},
        {"unquoted value of a cell", Page("<table><tr><td width=50%>x</td></tr></table>"), "\"width\" missing quote",
         Page("<table><tr><td width=\"50%\">x</td></tr></table>")},
        {"image without alt", Page("<img src=\"a.png\">"), "lacks \"alt\"", Page("<img src=\"a.png\" alt=\"\">")},
        {"image without alt, closed", Page("<IMG SRC=\"a.png\" />"), "lacks \"alt\"", Page("<IMG SRC=\"a.png\" ALT=\"\" />")},
        {"bare ampersand", Page("<p>a &b c</p>"), "unknown entity", Page("<p>a &amp;b c</p>")},
        {"ampersand in a link", Page("<a href=\"?a=1&b=2\">x</a>"), "unknown entity", Page("<a href=\"?a=1&amp;b=2\">x</a>")},
        // Not mechanical, or what was meant is unclear.
        {"misspelt reference", Page("<p>a &nbps; b</p>"), "unknown entity", {}},
        {"which end tag was meant", Page("<p><em>a<em>b</em></em></p>"), "probably intended", {}},
        {"the stray end tags of that", Page("<p><em>a<em>b</em></em></p>"), "discarding unexpected </em>", {}},
        {"unknown element", Page("<foo>x</foo>"), "is not recognized", {}},
        {"the stray end tag of that", Page("<foo>x</foo>"), "discarding unexpected </foo>", {}},
        {"an element left open inside", Page("<div><b><span>x</div>"), "missing </b>", {}},
        {"duplicate id", Page("<p id=\"a\">1</p><p id=\"a\">2</p>"), "already defined", {}},
        {"missing title", "<!DOCTYPE html>\n<html><head></head><body><p>x</p></body></html>\n", "title", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PageCheckResult r = CheckPage(c.page, {});
        const int i = Find(r.problems, c.message);
        ASSERT_GE(i, 0) << c.page.toStdString();
        // Plain words are owed for each row, whether it can be fixed or not.
        EXPECT_FALSE(PlainWords(r.problems[i].code).isEmpty()) << r.problems[i].text.toStdString();
        const std::optional<PageFix> fix = FixFor(c.page, r.problems, i, {});
        if (c.fixed.isEmpty()) {
            // gtest evaluates the streamed text only when the expectation fails, which is when
            // there is a fix, so an empty one is not read.
            EXPECT_FALSE(fix) << ApplyFixes(c.page, {*fix}).toStdString();
            continue;
        }
        ASSERT_TRUE(fix);
        const QByteArray fixed = ApplyFixes(c.page, {*fix});
        EXPECT_EQ(fixed.toStdString(), c.fixed.toStdString());
        // The fixed row goes when the page is checked again.
        EXPECT_LT(Find(CheckPage(fixed, {}).problems, c.message), 0) << fixed.toStdString();
    }
}

TEST(ProblemFix, MakeItHtml5WritesTheDoctypeAndACharsetOfTheDocumentsMode)
{
    // The style's values are upper case or not, UTF-8 or not, and the line end: true, false and CR
    // LF in the second row give an upper-case tag, windows-1252 and CR LF. The default gives lower
    // case, utf-8 and LF.
    const struct {
        const char *name;
        QByteArray page;
        FixStyle style;
        QByteArray fixed;
    } cases[] = {
        {"with a head", "<html><head><title>t</title></head><body>x</body></html>\n", {},
         "<!DOCTYPE html>\n<html><head>\n<meta charset=\"utf-8\"><title>t</title></head><body>x</body></html>\n"},
        {"single-byte, upper case, CR LF", "<HTML>\r\n<HEAD lang=en>\r\n<TITLE>t</TITLE></HEAD></HTML>\r\n", {true, false, "\r\n"},
         "<!DOCTYPE html>\r\n<HTML>\r\n<HEAD lang=en>\r\n<META CHARSET=\"windows-1252\">\r\n<TITLE>t</TITLE></HEAD></HTML>\r\n"},
        {"a charset already", "\xEF\xBB\xBF<html><head><meta charset=\"utf-8\"><title>t</title></head></html>", {},
         "\xEF\xBB\xBF<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>t</title></head></html>"},
        {"no head", "<html><p>x</p></html>", {}, "<!DOCTYPE html>\n<html>\n<meta charset=\"utf-8\"><p>x</p></html>"},
        {"only text", "<p>x</p>", {}, "<!DOCTYPE html>\n<meta charset=\"utf-8\">\n<p>x</p>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PageCheckResult r = CheckPage(c.page, {});
        const int i = Find(r.problems, "missing <!DOCTYPE>");
        ASSERT_GE(i, 0);
        EXPECT_EQ(FixName(r.problems[i]), "Make It HTML5");
        const std::optional<PageFix> fix = FixFor(c.page, r.problems, i, c.style);
        ASSERT_TRUE(fix);
        // One fix makes both insertions. The doctype goes to the start, but after a byte order
        // mark, which has to remain the first bytes. The charset goes inside the head, after the
        // html tag where there is no head, or after the doctype where there is neither, and is
        // left out where the page already states one.
        const QByteArray fixed = ApplyFixes(c.page, {*fix});
        EXPECT_EQ(fixed, c.fixed);
        EXPECT_LT(Find(CheckPage(fixed, {}).problems, "missing <!DOCTYPE>"), 0);
    }
}

TEST(ProblemFix, AllOfOneKindAcrossThePage)
{
    // An ampersand followed by a space is not reported and stays, while those before c and d are.
    // The unquoted a.png is a problem of another kind and must stay as it is in both results.
    const QByteArray page = Page("<img src=a.png>\n<p>a & b &c</p>\n<img src=\"b.png\"><img src=\"c.png\" alt=\"c\">\n<p>&d</p>");
    const PageCheckResult r = CheckPage(page, {});
    const int alt = Find(r.problems, "lacks \"alt\"");
    ASSERT_GE(alt, 0);
    EXPECT_EQ(ApplyFixes(page, FixesOfKind(page, r.problems, alt, {})),
              Page("<img src=a.png alt=\"\">\n<p>a & b &c</p>\n<img src=\"b.png\" alt=\"\"><img src=\"c.png\" alt=\"c\">\n<p>&d</p>"));
    const int amp = Find(r.problems, "unknown entity");
    ASSERT_GE(amp, 0);
    // Starts from the unchanged page again, not from the text fixed above: the places belong to
    // the bytes that were checked and would be off once something was inserted before them.
    EXPECT_EQ(ApplyFixes(page, FixesOfKind(page, r.problems, amp, {})),
              Page("<img src=a.png>\n<p>a & b &amp;c</p>\n<img src=\"b.png\"><img src=\"c.png\" alt=\"c\">\n<p>&amp;d</p>"));
}

TEST(ProblemFix, TheRowsOfOneCauseAreGroupedUnderTheFirst)
{
    const QByteArray page = Page("<p><b>bold <i>mixed</b></i></p>\n<p>a</span>b</p>");
    const PageCheckResult r = CheckPage(page, {});
    // Holds for each problem the index of the problem it follows from. A cause gives its own
    // index, as the stray span end tag does although another cause stands before it.
    const QList<int> cause = CauseRows(r.problems);
    const int first = Find(r.problems, "replacing unexpected b");
    ASSERT_GE(first, 0);
    EXPECT_EQ(cause[Find(r.problems, "inserting implicit <i>")], first);
    EXPECT_EQ(cause[Find(r.problems, "trimming empty <i>")], first);
    const int stray = Find(r.problems, "discarding unexpected </span>");
    EXPECT_EQ(cause[stray], stray);
}

TEST_F(CheckPageApp, CtrlDotFixesTheProblemAtTheCaretAsOneUndoStepAndChecksAgain)
{
    const QByteArray page = Page("<div><b>x</div>\n<img src=\"a.png\"><img src=\"b.png\">");
    CHTMLView *v = Open(page);
    CPageChecker *c = Check(v);
    const int missing = IndexOf(c, "missing </b>");
    ASSERT_GE(missing, 0);
    // Puts the caret at the problem, which is where the key looks for something to fix.
    c->GoTo(missing);
    ASSERT_TRUE(app->router().State(ID_PROBLEM_FIX).enabled);
    // A shortcut reaches its action only in the active window and only while the action is
    // enabled, hence the wait and the refresh of the command states before the key is pressed.
    frame()->activateWindow();
    v->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    frame()->UpdateCommandStates();
    QTest::keyClick(v, Qt::Key_Period, Qt::ControlModifier);
    const QByteArray fixed = Page("<div><b>x</b></div>\n<img src=\"a.png\"><img src=\"b.png\">");
    EXPECT_EQ(v->Bytes(), fixed);
    EXPECT_TRUE(c->busy());   // checked again
    WaitFor(c);
    EXPECT_LT(IndexOf(c, "missing </b>"), 0);
    ASSERT_GE(IndexOf(c, "lacks \"alt\""), 0);

    // Both images at once, as one step; one undo takes it back, the next the first fix.
    c->SetCurrent(IndexOf(c, "lacks \"alt\""));
    ASSERT_TRUE(app->router().Execute(ID_PROBLEM_FIX_ALL));
    EXPECT_EQ(v->Bytes(), Page("<div><b>x</b></div>\n<img src=\"a.png\" alt=\"\"><img src=\"b.png\" alt=\"\">"));
    WaitFor(c);
    EXPECT_LT(IndexOf(c, "lacks \"alt\""), 0);
    v->undo();
    EXPECT_EQ(v->Bytes(), fixed);
    v->undo();
    EXPECT_EQ(v->Bytes(), page);
}

TEST_F(CheckPageApp, APageEditedSinceItsCheckIsCheckedAgainBeforeAnyFix)
{
    CHTMLView *v = Open(Page("<p>a &b</p>"));
    CPageChecker *c = Check(v);
    const int amp = IndexOf(c, "unknown entity");
    ASSERT_GE(amp, 0);
    EXPECT_TRUE(c->FixOf(amp));
    v->SetSelection(0, 0);
    v->ReplaceSelectionBytes("<!-- x -->");
    const QByteArray edited = v->Bytes();
    EXPECT_FALSE(c->FixOf(amp));
    // Asked to fix all the same, the checker leaves the text alone and starts a check instead. The
    // row is then looked up anew, and only this second request changes the page.
    c->Fix(amp, false);
    EXPECT_EQ(v->Bytes(), edited);
    EXPECT_TRUE(c->busy());
    WaitFor(c);
    const int again = IndexOf(c, "unknown entity");
    ASSERT_GE(again, 0);
    c->Fix(again, false);
    EXPECT_EQ(v->Bytes(), QByteArray(edited).replace("&b", "&amp;b"));
}

TEST_F(CheckPageApp, MakeItHtml5FollowsTheTagCaseAndTheDocumentsMode)
{
    // A lone E9 byte is not valid UTF-8, so the page opens in single-byte mode, and that gives
    // windows-1252. The option gives the upper case, though the page's own tags are lower, and the
    // page's only line end gives the CR LF.
    const QByteArray page = "<html><head><title>\xE9</title></head><body><p>x</p></body></html>\r\n";
    CHTMLView *v = Open(page);
    ASSERT_EQ(v->encoding(), TextEncoding::SingleByte);
    ASSERT_TRUE(app->router().Execute(ID_OPTIONS_TAGCASE_UPPER));
    CPageChecker *c = Check(v);
    const int doctype = IndexOf(c, "missing <!DOCTYPE>");
    ASSERT_GE(doctype, 0);
    c->Fix(doctype, false);
    EXPECT_EQ(v->Bytes(), "<!DOCTYPE html>\r\n<html><head>\r\n<META CHARSET=\"windows-1252\"><title>\xE9</title></head>"
                          "<body><p>x</p></body></html>\r\n");
    WaitFor(c);
    EXPECT_LT(IndexOf(c, "missing <!DOCTYPE>"), 0);
}

// The key works as soon as the check has ended, on the row chosen in the pane.
TEST_F(CheckPageApp, CtrlDotFixesTheRowChosenInThePaneRightAfterTheCheck)
{
    CHTMLView *v = Open(Page("<div><b>x</div><img src=\"a.png\">"));
    frame()->activateWindow();
    v->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    // F7 starts the check. The command states are not refreshed by hand in this test, so the end
    // of the check itself has to enable the fix.
    QTest::keyClick(v, Qt::Key_F7);
    CPageChecker *c = CPageChecker::For(v);
    WaitFor(c);
    const int missing = IndexOf(c, "missing </b>");
    // The problem's index serves as the row number here, which holds only while no earlier problem
    // is grouped beneath a cause.
    pane()->list()->setCurrentIndex(pane()->list()->model()->index(missing, 0));
    // The focus goes back to the editor for the key, and the choice made in the pane has to
    // outlast that.
    v->setFocus();
    QTest::keyClick(v, Qt::Key_Period, Qt::ControlModifier);
    EXPECT_EQ(v->Bytes(), Page("<div><b>x</b></div><img src=\"a.png\">"));

    // Then the problem at the caret, put there by a click.
    WaitFor(c);
    const qsizetype img = v->Bytes().indexOf("<img");
    v->SetSelection(img, img);
    QTest::keyClick(v, Qt::Key_Period, Qt::ControlModifier);
    EXPECT_EQ(v->Bytes(), Page("<div><b>x</b></div><img src=\"a.png\" alt=\"\">"));
    // Waits until the list is that of the fixed page; with the old one the key could still meet
    // the problem that has just been mended.
    WaitFor(c);
    QTest::keyClick(v, Qt::Key_Period, Qt::ControlModifier);   // nothing there now
    EXPECT_EQ(v->Bytes().toStdString(), Page("<div><b>x</b></div><img src=\"a.png\" alt=\"\">").toStdString());
}
