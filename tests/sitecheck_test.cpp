#include "app/checkcommand.h"
#include "checkpage/checkworker.h"
#include "checkpage/pagechecker.h"
#include "checkpage/pagecheckrun.h"
#include "checkpage/problemspane.h"
#include "checkpage/sitecheck.h"
#include "checkpage/sitelinks.h"
#include "core/appsettings.h"
#include "core/commandids.h"
#include "editor/viewhost.h"
#include "support/apptest.h"
#include "support/waitfor.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// An assertion that fails in a void helper leaves only the helper, so after a failed open the
// failure is recorded but the calling test goes on. The parent folders are made first because
// QFile::open does not make them, and an existing file is replaced whole.
void Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// The doctype and the title keep Tidy quiet about the frame itself, so a test sees only what its
// body brings: a body of <p>fine</p> gives no problem. A new line in this head would move the
// expected line numbers in the tests below.
QByteArray Page(const QByteArray &body)
{
    return "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n" + body + "\n</body></html>\n";
}

// A small site every link case points into.
void WriteFixtureSite(const QString &root)
{
    // The last id holds é as two UTF-8 bytes, the same bytes that %C3%A9 in a link decodes to. The
    // named anchor is there because a fragment may match a name on an a element as well as an id.
    Write(root + "/sub/page.html", Page("<h1 id=\"part\">x</h1><a name=\"named\">n</a><p id=\"caf\xC3\xA9\">c</p>"));
    Write(root + "/guide/index.html", Page("<h1 id=\"start\">g</h1>"));
    Write(root + "/style.css", "p {}");
    // The space in the name lets the cases reach one file by two spellings, %20 and the character
    // reference &#32;.
    Write(root + "/img one.png", "png");
    Write(root + "/notes.txt", "text");
    // A folder that exists but holds no index.html, which gets a message of its own instead of
    // "does not exist".
    QDir(root).mkpath("empty");
}

// Keeps the order of the list, so comparing the joined text with an expected string also checks
// the order of the problems.
QString Describe(const QList<PageProblem> &problems)
{
    QStringList out;
    for (const PageProblem &p : problems)
        out << QStringLiteral("%1:%2 %3").arg(p.line).arg(p.column).arg(p.text);
    return out.join(u'\n');
}

} // namespace

// ---- the link check, on a fixture site ----

TEST(SiteLinks, EachTargetIsLookedForAsTheFileSystemNamesIt)
{
    QTemporaryDir dir;
    WriteFixtureSite(dir.path());
    // A target that is missing is an error, and a fragment that is missing in a target that exists
    // is a warning. Links with a scheme, another host or a leading slash are expected to give
    // nothing, even where no such file is on disk. With a base of sub/, the link style.css means
    // sub/style.css, so it is reported although a style.css lies beside the page.
    const struct {
        const char *name;
        QByteArray body;
        const char *found;   // empty: no problem; else the text of the one problem, and "W:" before a warning
    } cases[] = {
        {"a file that is there", "<a href=\"sub/page.html\">x</a>", ""},
        {"a file that is not", "<a href=\"missing.html\">x</a>", "link target \"missing.html\" does not exist"},
        {"a name that differs in case", "<a href=\"sub/Page.html\">x</a>", "link target \"sub/Page.html\" does not exist"},
        {"a fragment with its id", "<a href=\"sub/page.html#part\">x</a>", ""},
        {"a fragment with no id", "<a href=\"sub/page.html#gone\">x</a>", "W:link target \"sub/page.html#gone\" has no element with id \"gone\""},
        {"a fragment differing in case", "<a href=\"sub/page.html#Part\">x</a>", "W:link target \"sub/page.html#Part\" has no element with id \"Part\""},
        {"an a name anchor", "<a href=\"sub/page.html#named\">x</a>", ""},
        {"a percent-encoded fragment", "<a href=\"sub/page.html#caf%C3%A9\">x</a>", ""},
        {"a query string", "<a href=\"sub/page.html?q=1&amp;r=2#named\">x</a>", ""},
        {"a query string on a missing file", "<a href=\"nothere.html?q=1\">x</a>", "link target \"nothere.html?q=1\" does not exist"},
        {"a percent-encoded name", "<img src=\"img%20one.png\" alt=\"\">", ""},
        {"a character reference in the name", "<img src=\"img&#32;one.png\" alt=\"\">", ""},
        {"a fragment of a file that is not a page", "<a href=\"notes.txt#x\">x</a>", ""},
        {"http", "<a href=\"http://example.com/none.html\">x</a>", ""},
        {"https in capitals", "<a href=\"HTTPS://example.com/none.html\">x</a>", ""},
        {"mailto", "<a href=\"mailto:jo@example.com\">x</a>", ""},
        {"data", "<img src=\"data:image/png;base64,AAAA\" alt=\"\">", ""},
        {"from another host", "<script src=\"//cdn.example.com/x.js\"></script>", ""},
        {"from the server's root", "<link rel=\"stylesheet\" href=\"/none.css\">", ""},
        {"an empty link", "<a href=\"\">x</a>", ""},
        {"a folder with index.html", "<a href=\"guide/\">x</a>", ""},
        {"a folder without the slash", "<a href=\"guide\">x</a>", ""},
        {"a fragment in a folder's index", "<a href=\"guide/#nope\">x</a>", "W:link target \"guide/#nope\" has no element with id \"nope\""},
        {"a folder without an index", "<a href=\"empty/\">x</a>", "link target \"empty/\" is a folder without an index.html"},
        {"a fragment on the page itself", "<p id=\"here\">h</p><a href=\"#here\">x</a>", ""},
        {"a missing fragment on the page itself", "<a href=\"#nowhere\">x</a>", "W:link target \"#nowhere\" has no element with id \"nowhere\""},
        {"top without an anchor", "<a href=\"#top\">x</a>", ""},
        {"a second srcset candidate", "<img src=\"img%20one.png\" srcset=\"img%20one.png 1x, big.png 2x\" alt=\"\">", "link target \"big.png\" does not exist"},
        {"a source's srcset", "<picture><source srcset=\"wide.png\"><img src=\"img%20one.png\" alt=\"\"></picture>", "link target \"wide.png\" does not exist"},
        {"a style sheet", "<link rel=\"stylesheet\" href=\"styles.css\">", "link target \"styles.css\" does not exist"},
        {"a script", "<script src=\"app.js\"></script>", "link target \"app.js\" does not exist"},
        {"an iframe", "<iframe src=\"frame.html\"></iframe>", "link target \"frame.html\" does not exist"},
        {"audio", "<audio src=\"a.ogg\"></audio>", "link target \"a.ogg\" does not exist"},
        {"video", "<video src=\"v.webm\"></video>", "link target \"v.webm\" does not exist"},
        {"a form's action", "<form action=\"send.php\"></form>", "link target \"send.php\" does not exist"},
        {"url() in a style attribute", "<p style=\"background: url('bg.png')\">x</p>", "link target \"bg.png\" does not exist"},
        {"url() in a style block", "<style>p { background: URL( \"bg2.png\" ) }</style>", "link target \"bg2.png\" does not exist"},
        {"url() of a file that is there", "<style>p { background: url(img%20one.png) }</style>", ""},
        {"a link in a comment", "<!-- <a href=\"old.html\">x</a> -->", ""},
        {"markup inside a script", "<script>document.write('<a href=\"gen.html\">');</script>", ""},
        {"an attribute no link is in", "<a title=\"missing.html\" href=\"style.css\">x</a>", ""},
        {"a base folder", "<base href=\"sub/\"><a href=\"page.html#part\">x</a>", ""},
        {"a base folder and a missing file", "<base href=\"sub/\"><a href=\"style.css\">x</a>", "link target \"style.css\" does not exist"},
        {"an absolute base", "<base href=\"http://example.com/\"><a href=\"missing.html\">x</a>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // This page is never written to disk; its path only tells where relative links start. The
        // cases with a fragment on the page itself can therefore be decided only from the anchors
        // in the links passed in, not by reading the file.
        const QString path = dir.filePath("index.html");
        const PageLinks links = ScanPageLinks(Page(c.body));
        // The callback gives the anchors of another page, or null when the file cannot be opened.
        // CheckPageLinks gets its knowledge of other pages' anchors through it, which lets a
        // caller supply them from somewhere other than the disk.
        const QList<PageProblem> problems = CheckPageLinks(path, links, [](const QString &target) -> const QSet<QString> * {
            // Static so that the set behind the returned pointer outlives the call. The file is
            // read again on each call and its entry replaced, so this is storage and not a saving
            // of work. A later insertion can move the entries of a QHash, so a returned pointer is
            // good only until the next call.
            static QHash<QString, QSet<QString>> cache;
            QFile f(target);
            if (!f.open(QIODevice::ReadOnly)) return nullptr;
            cache[target] = ScanPageLinks(f.readAll()).anchors;
            return &cache[target];
        });
        const QString found = QString::fromUtf8(c.found);
        // Cases with no expected text end here, before problems[0] is read below, since their list
        // should be empty.
        if (found.isEmpty()) {
            EXPECT_TRUE(problems.isEmpty()) << Describe(problems).toStdString();
            continue;
        }
        // Fatal on purpose, because the next lines index the first problem. Exactly one is wanted,
        // so the same link reported twice fails as well.
        ASSERT_EQ(problems.size(), 1) << Describe(problems).toStdString();
        // The prefix picks both the level and the code, and mid(2) takes it off before the text is
        // compared. For example "W:link target ..." expects a Warning with kLinkFragmentMissing.
        const bool warning = found.startsWith("W:");
        EXPECT_EQ(problems[0].level, warning ? ProblemLevel::Warning : ProblemLevel::Error);
        EXPECT_EQ(problems[0].code, warning ? kLinkFragmentMissing : kLinkTargetMissing);
        EXPECT_EQ(problems[0].text.toStdString(), (warning ? found.mid(2) : found).toStdString());
    }
}

// The place of a link's problem is its target's first character, as Tidy counts.
TEST(SiteLinks, AProblemIsPlacedAtItsTargetAsTidyCounts)
{
    // In the first case <p> fills columns 1 to 3, the tab runs from 4 to 8, the two bytes of é
    // take column 9 and the space 10; the nine characters of <a href=" end at 19, so the target is
    // at 20. In the second, CR LF counts as one line break. In the third the page is not UTF-8, so
    // each of the two leading bytes is a column, and the target follows at 11.
    const struct {
        const char *name;
        QByteArray page;
        bool utf8;
        int line, column;
    } cases[] = {
        {"tab and UTF-8 before it", "<p>\t\xC3\xA9 <a href=\"gone.html\">", true, 1, 20},
        {"on a later CR LF line", "<p>a\r\n<p>b\r\n  <img src='gone.png'>", true, 3, 13},
        {"unquoted, single-byte", "\xE9\xE9<a href=gone.html>", false, 1, 11},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PageLinks links = ScanPageLinks(c.page, {c.utf8, 8});
        ASSERT_EQ(links.links.size(), 1);
        EXPECT_EQ(links.links[0].line, c.line);
        EXPECT_EQ(links.links[0].column, c.column);
        // The position is a byte offset into the page, unlike the column, which counts a tab or a
        // two-byte character by its width on the line.
        EXPECT_EQ(c.page.mid(links.links[0].position, 4), "gone");
        // Turning the line and column back into an offset must land on the same byte. The two
        // conversions have to agree on tabs, line ends and encoding, or a jump to a problem would
        // miss its target.
        EXPECT_EQ(TidyPositionToOffset(c.page, {c.utf8, 8}, c.line, c.column), links.links[0].position);
    }
}

// ---- the check of many pages in worker processes ----

namespace {

// Runs a site check to its end, or fails after a deadline.
const std::vector<SitePageResult> &RunToEnd(CSiteCheck &check, const QStringList &pages,
                                            const QHash<QString, QByteArray> &texts = {}, int workers = 2)
{
    // The spy is in place before Start, so a finished signal sent while Start is still running
    // would be counted too.
    QSignalSpy finished(&check, &CSiteCheck::finished);
    check.Start(pages, texts, workers);
    // These expectations are not fatal: after a timeout the results are still returned, perhaps
    // incomplete, and the caller's own checks run on them.
    EXPECT_TRUE(WaitFor([&] { return finished.count() > 0; }));
    EXPECT_FALSE(check.busy());
    // A reference into the check itself, so the CSiteCheck must live as long as the caller uses
    // the results.
    return check.results();
}

// Looks for a part of the text, for tests that care that a problem is present but not about its
// place or what else was reported.
bool Has(const SitePageResult &r, const char *text)
{
    return std::any_of(r.problems.begin(), r.problems.end(), [text](const PageProblem &p) { return p.text.contains(QLatin1String(text)); });
}

} // namespace

// The pages link to one another, so a fragment can be judged only with the anchors of a different
// page, even when separate workers check the two. The expected places follow from the text: in
// b.html the first 16 characters are the paragraph and nine more open the link, which puts its
// target at 3:26.
TEST(SiteCheck, EveryPageIsCheckedWithItsLinksInPlaceOrder)
{
    QTemporaryDir dir;
    WriteFixtureSite(dir.path());
    const QString a = dir.filePath("a.html"), b = dir.filePath("b.html"), open = dir.filePath("open.html");
    Write(a, Page("<foo>x</foo> <a href=\"b.html#b1\">b</a>\n<a href=\"gone.html\">g</a>"));
    Write(b, Page("<p id=\"b1\">b</p><a href=\"a.html#nothing\">a</a>"));
    Write(open, Page("<p>on disk</p>"));
    CSiteCheck check;
    // An open document's text is checked in place of its file, and its anchors count.
    const auto &results = RunToEnd(check, {a, b, open}, {{open, Page("<bar>typed</bar><a href=\"b.html#b1\">b</a>")}});
    ASSERT_EQ(results.size(), 3u);
    for (const SitePageResult &r : results) {
        EXPECT_TRUE(r.done);
        EXPECT_TRUE(r.failure.isEmpty()) << r.failure.toStdString();
        // Pairs compare by line first and then by column. Equal places are allowed, since Tidy
        // reports both the unknown <foo> and its discarding at 3:1.
        for (int i = 1; i < r.problems.size(); ++i)
            EXPECT_LE(std::pair(r.problems[i - 1].line, r.problems[i - 1].column), std::pair(r.problems[i].line, r.problems[i].column));
    }
    EXPECT_EQ(Describe(results[0].problems).toStdString(),
              "3:1 <foo> is not recognized!\n3:1 discarding unexpected <foo>\n3:7 discarding unexpected </foo>\n"
              "4:10 link target \"gone.html\" does not exist");
    // Index 0 counts errors: the unknown <foo> and the missing gone.html. The two "discarding
    // unexpected" lines are warnings and are not in this number.
    EXPECT_EQ(results[0].counts[0], 2);
    EXPECT_EQ(Describe(results[1].problems).toStdString(), "3:26 link target \"a.html#nothing\" has no element with id \"nothing\"");
    // The file on disk holds no <bar>, so this problem can come only from the text passed to
    // Start.
    EXPECT_TRUE(Has(results[2], "<bar> is not recognized")) << Describe(results[2].problems).toStdString();
}

// A worker that crashes or runs past its time costs only its page; the
// next worker checks the rest.
TEST(SiteCheck, APageWhoseCheckCrashesOrHangsIsReportedAndTheRestAreChecked)
{
    // Two hundred thousand elements nested in one another, none of them closed, which is deep
    // enough to exhaust the stack of the worker that parses them.
    const QByteArray deep = "<html><body>" + QByteArray("<span><b>").repeated(100000) + "x";
    const struct {
        const char *name;
        // A worker is the program to run, its arguments and the time limit in milliseconds. The
        // limit shows up in the message, where 15000 becomes "15 s".
        PageCheckWorker worker;
        QByteArray bad;
        const char *why;
    } cases[] = {
        {"Tidy's stack overflows", {MQ_PROGRAM, {kCheckPagesWorkerArgument}, 10 * 60 * 1000}, deep, "HTML Tidy crashed on this page."},
        // The limit is every page's: wide enough for a loaded machine to start a worker and check a small page.
        {"the check never ends", {MQ_HANGING_WORKER, {}, 15000}, Page("<!-- hang -->"), "HTML Tidy took longer than 15 s and was stopped."},
    };
    // With AddressSanitizer's own handler on, a stack overflow would end in a sanitizer report
    // instead of death by the signal, and the worker would not look crashed. The option is added
    // after the existing ones, and the workers inherit it from this process's environment.
    const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
    qputenv("ASAN_OPTIONS", sanitizer + ":handle_segv=0");
    // The environment and the worker setting both belong to the whole process, so they are put
    // back even when an assertion leaves the test early. Otherwise a later site check would start
    // the hanging worker.
    const auto restore = qScopeGuard([&sanitizer] {
        qputenv("ASAN_OPTIONS", sanitizer);
        SetSiteCheckWorker({MQ_PROGRAM, {kCheckPagesWorkerArgument}, 10 * 60 * 1000});
    });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetSiteCheckWorker(c.worker);
        QTemporaryDir dir;
        QStringList pages;
        // The bad page is the second of six, so there is one finished page before it, whose result
        // must survive, and four after it that are still waiting.
        for (int i = 0; i < 6; ++i) {
            pages << dir.filePath(QStringLiteral("p%1.html").arg(i));
            Write(pages.last(), i == 1 ? c.bad : Page("<foo>x</foo><a href=\"gone.html\">g</a>"));
        }
        CSiteCheck check;
        const auto &results = RunToEnd(check, pages, {}, 1);   // one worker: the pages after the bad one need a new one
        ASSERT_EQ(results.size(), 6u);
        EXPECT_EQ(results[1].failure, QStringLiteral("The check could not finish: ") + c.why);
        // The failure is also entered as the page's first problem, so a reader that goes only
        // through the problems still learns of it.
        ASSERT_FALSE(results[1].problems.isEmpty());
        EXPECT_EQ(results[1].problems[0].text, results[1].failure);
        for (int i : {0, 2, 3, 4, 5}) {
            EXPECT_TRUE(results[i].failure.isEmpty()) << i << results[i].failure.toStdString();
            EXPECT_TRUE(Has(results[i], "<foo> is not recognized")) << i;
            EXPECT_TRUE(Has(results[i], "link target \"gone.html\" does not exist")) << i;
        }
    }
}

// Stop is called from inside a handler of the check's own progress signal, so the check has to
// bear being stopped in the middle of reporting. It must still send finished, and pagesDone must
// stay at the three pages counted by then.
TEST(SiteCheck, AStoppedCheckEndsAtOnceAndKeepsWhatWasDone)
{
    QTemporaryDir dir;
    QStringList pages;
    for (int i = 0; i < 40; ++i) {
        pages << dir.filePath(QStringLiteral("p%1.html").arg(i));
        Write(pages.last(), Page("<foo>x</foo>"));
    }
    // Placed second so that it comes up before the stop. Its failure does not end the check, and
    // it must have its result by the time three pages are done.
    pages.insert(1, dir.filePath("unreadable.html"));   // not there: could not be read
    CSiteCheck check;
    QSignalSpy finished(&check, &CSiteCheck::finished);
    QObject::connect(&check, &CSiteCheck::progress, &check, [&check](int done) {
        if (done == 3) check.Stop();
    });
    check.Start(pages, {}, 1);
    ASSERT_TRUE(WaitFor([&] { return finished.count() > 0; }));
    EXPECT_TRUE(check.stopped());
    EXPECT_FALSE(check.busy());
    EXPECT_EQ(check.pagesDone(), 3);
    EXPECT_TRUE(check.results()[0].done);
    EXPECT_TRUE(check.results()[1].failure.startsWith("The page could not be read: ")) << check.results()[1].failure.toStdString();
    // With 41 pages and a stop after three, the last one has not been reached. Its entry in the
    // results exists all the same, with done still false.
    EXPECT_FALSE(check.results().back().done);
    EXPECT_TRUE(check.findChildren<QProcess *>().isEmpty() ||
                std::all_of(check.findChildren<QProcess *>().begin(), check.findChildren<QProcess *>().end(),
                            [](QProcess *p) { return p->state() == QProcess::NotRunning; }));
}

// ---- marrowquill --check, run as a script runs it ----

namespace {

// An exitCode of -1 remains when the program had to be killed. No case expects it, so such a run
// also fails the comparison of exit codes.
struct CommandRun {
    int exitCode = -1;
    QString out, err;
};

// The program with no display to open, no platform chosen and a home of its
// own, which it must leave as it found it.
CommandRun CheckCommand(const QStringList &arguments, const QString &workingDir)
{
    // Declared before the process, so the folder is removed only after the QProcess object is
    // gone.
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these the program cannot lean on a display or a platform set by the person running
    // the tests, and Tidy is not led to a configuration of theirs.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "HTML_TIDY"}) env.remove(name);
    // All of these point to the same folder, so whatever the program would write as settings, data
    // or cache lands where the check at the end looks.
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        env.insert(name, home.path());
    // The workers get their environment through the program, so the crash cases here need the same
    // sanitizer option as the site check test.
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":handle_segv=0");
    program.setProcessEnvironment(env);
    // Relative arguments are looked up from here, and the report is expected to name its files in
    // the same relative form.
    program.setWorkingDirectory(workingDir);
    program.start(MQ_PROGRAM, arguments);
    CommandRun run;
    // False after a timeout and also when the program could not be started. The kill is followed
    // by another wait so that no running process is left when the object is destroyed.
    if (!program.waitForFinished(10 * 60 * 1000)) {
        ADD_FAILURE() << "the check did not end";
        program.kill();
        program.waitForFinished();
        return run;
    }
    // A crash belongs in the worker. The program itself has to exit normally even when Tidy fails
    // on a page.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    run.exitCode = program.exitCode();
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    // Hidden entries are included because folders such as .config would otherwise go unnoticed.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
        << "settings, recovery copies or anything else written";
    return run;
}

} // namespace

TEST(CheckCommand, PrintsEachProblemOnALineAndExitsWithWhatItFound)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    Write(root + "/clean/ok.html", Page("<p>fine</p>"));
    // The image points at the page itself, so its target exists and the missing alt attribute is
    // the only thing to report.
    Write(root + "/warned/w.html", Page("<img src=\"w.html\">"));
    // On the second line of the body <foo> ends at column 5, the tab runs from 6 to 8 and é is
    // column 9, so </foo> is reported at 4:10.
    Write(root + "/site/index.html", Page("<a href=\"sub/b.html#x\">b</a>\n<foo>\t\xC3\xA9</foo>"));
    Write(root + "/site/sub/b.html", Page("<h1 id=\"y\">b</h1><a href=\"../gone.png\">g</a>"));
    // Lies inside a checked folder but is not a page, so its <foo> must not appear in the output.
    Write(root + "/site/sub/notes.txt", "<foo> not a page");
    Write(root + "/crash/deep.html", "<html><body>" + QByteArray("<span><b>").repeated(100000) + "x");
    Write(root + "/crash/ok.html", Page("<p>fine</p>"));
    // The suffix in capitals still counts as a page when a folder is searched.
    Write(root + "/crash/worse.HTM", Page("<foo>x</foo>"));
    // Exit code 0 means no errors, though there may be warnings; 1 means errors were found on a
    // page; 2 means the arguments could not be used; 3 means a page could not be checked and no
    // other error was found. The folder with both a crash and an error gives 1, so found errors
    // win over an unfinished check. A page named both by its folder and by itself is reported
    // once.
    const struct {
        const char *name;
        QStringList arguments;
        int exitCode;
        const char *out;   // every line, in order
        const char *err;   // what the error output holds
    } cases[] = {
        {"a clean page", {"--check", "clean/ok.html"}, 0, "", ""},
        {"warnings only", {"--check", "warned"}, 0, "warned/w.html:3:1: warning: <img> lacks \"alt\" attribute\n", ""},
        {"a folder with errors, and a page named twice",
         {"--check", "site/", "site/sub/b.html"},
         1,
         "site/index.html:3:10: warning: link target \"sub/b.html#x\" has no element with id \"x\"\n"
         "site/index.html:4:1: error: <foo> is not recognized!\n"
         "site/index.html:4:1: warning: discarding unexpected <foo>\n"
         "site/index.html:4:10: warning: discarding unexpected </foo>\n"
         "site/sub/b.html:3:27: error: link target \"../gone.png\" does not exist\n",
         ""},
        {"a page Tidy crashes on, and one with an error", {"--check", "crash"}, 1,
         "crash/deep.html:0:0: error: The check could not finish: HTML Tidy crashed on this page.\n"
         "crash/worse.HTM:3:1: error: <foo> is not recognized!\n"
         "crash/worse.HTM:3:1: warning: discarding unexpected <foo>\n"
         "crash/worse.HTM:3:7: warning: discarding unexpected </foo>\n",
         ""},
        {"only a page Tidy crashes on", {"--check", "crash/deep.html", "crash/ok.html"}, 3,
         "crash/deep.html:0:0: error: The check could not finish: HTML Tidy crashed on this page.\n", ""},
        {"a path that is not there", {"--check", "clean", "nothere"}, 2, "", "nothere: no such file or folder"},
        {"nothing to check", {"--check"}, 2, "", "--check needs the files or folders to check."},
        {"an unknown option", {"--check", "--bogus", "clean"}, 2, "", "bogus"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CommandRun run = CheckCommand(c.arguments, root);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        // Standard output has to match whole, so an extra line or another order fails; of the
        // error output only a part is looked for.
        EXPECT_EQ(run.out.toStdString(), c.out);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << run.err.toStdString();
    }
}

// Every error and warning the tidy command reports on a page is in --check's
// report at the same place, with the same level and words.
TEST(CheckCommand, ReportsEverythingTheTidyCommandReports)
{
    // Checking "." makes the report name its files as "./name", which is the form the expected
    // lines are built in.
    const QString pages = QStringLiteral(MQ_TEST_DATA_DIR "/tidycompare");
    const CommandRun run = CheckCommand({"--check", "."}, pages);
    const QStringList ours = run.out.split(u'\n');
    // Only errors and warnings are compared; lines of another form in Tidy's output do not match
    // and are passed over.
    const QRegularExpression tidyLine(QStringLiteral("^line (\\d+) column (\\d+) - (Error|Warning): (.*)$"));
    const QStringList names = QDir(pages).entryList({"*.html"}, QDir::Files, QDir::Name);
    // Without this, a wrong or empty data folder would let the loop below run over nothing and the
    // test pass.
    ASSERT_GE(names.size(), 3);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QProcess tidy;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("HTML_TIDY");   // its own defaults, not a user's configuration
        tidy.setProcessEnvironment(env);
        tidy.setWorkingDirectory(pages);
        // Quiet and with errors only, so no corrected page is printed. Tidy writes its report to
        // standard error, and its exit code is nonzero for mere warnings, so it is not looked at.
        tidy.start("tidy", {"-q", "-e", name});
        ASSERT_TRUE(tidy.waitForFinished(60000)) << "the tidy command (Debian's tidy package, which tools/setup.sh installs) did not run";
        int compared = 0;
        for (const QString &line : QString::fromUtf8(tidy.readAllStandardError()).split(u'\n')) {
            const QRegularExpressionMatch m = tidyLine.match(line);
            if (!m.hasMatch()) continue;
            ++compared;
            const QString expected = QStringLiteral("./%1:%2:%3: %4: %5")
                                         .arg(name, m.captured(1), m.captured(2), m.captured(3).toLower(), m.captured(4));
            // Compared in one direction only: the report may hold more than Tidy's, such as link
            // problems, but nothing of Tidy's may be missing.
            EXPECT_TRUE(ours.contains(expected)) << "not reported: " << expected.toStdString();
        }
        EXPECT_GT(compared, 0) << "the fixture gives the tidy command something to report";
    }
}

// ---- File > Check Site in the program ----

namespace {

// The helpers look the pane and its model up anew on each call, so they are usable only after
// Start has made the frame. Ended takes the counts in the window title as the sign that the check
// is over.
class CheckSiteApp : public AppTest {
protected:
    CProblemsPane *pane() const { return frame()->findChild<CProblemsPane *>(); }
    QAbstractItemModel *rows() const { return pane()->siteList()->model(); }
    bool Ended() const { return pane()->windowTitle().startsWith("Problems (site: "); }
};

} // namespace

TEST_F(CheckSiteApp, ListsTheSitesProblemsByFileAndEnterOpensTheFileAtThePlace)
{
    Start();
    const QString site = dir.filePath("site");
    Write(site + "/index.html", Page("<a href=\"about.html#team\">a</a>\n<p>x\t<a href=\"gone.html\">g</a>"));
    Write(site + "/about.html", Page("<h1 id=\"crew\">c</h1>"));
    Write(site + "/zz/clean.html", Page("<p>fine</p>"));
    Write(site + "/b/broken.htm", Page("<foo>x</foo>"));
    EXPECT_FALSE(app->router().State(ID_FILE_CHECK_SITE).enabled) << "no site folder, no document";
    app->settings().siteFolder = site;
    // The folder was put straight into the settings and not chosen by a command, so the command
    // states are refreshed by hand.
    frame()->UpdateCommandStates();
    ASSERT_TRUE(app->router().State(ID_FILE_CHECK_SITE).enabled);

    ASSERT_TRUE(app->router().Execute(ID_FILE_CHECK_SITE));
    // isVisibleTo asks whether the pane would be seen if the frame were shown, so it holds even
    // when no window is really on the screen.
    ASSERT_TRUE(pane()->isVisibleTo(frame()));
    ASSERT_TRUE(pane()->showingSite());
    // Execute only starts the check; the rows and counts below mean something only once it has
    // ended.
    ASSERT_TRUE(WaitFor([&] { return Ended(); })) << pane()->windowTitle().toStdString();
    // One error and two warnings from the <foo> page, and one of each from the two bad links of
    // index.html.
    EXPECT_EQ(pane()->windowTitle(), "Problems (site: 2 errors, 3 warnings, 0 info)");
    EXPECT_FALSE(pane()->stopButton()->isVisibleTo(pane()));
    // A row per file with problems, in name order, each problem beneath its file.
    ASSERT_EQ(rows()->rowCount(), 2);
    EXPECT_EQ(rows()->index(0, 0).data().toString(), QDir::toNativeSeparators("b/broken.htm") + " (1 error, 2 warnings, 0 info)");
    EXPECT_EQ(rows()->index(1, 0).data().toString(), "index.html (1 error, 1 warning, 0 info)");
    // The parent of the problem rows read below, whose columns are level, line, column and text.
    // It is a plain index and not a persistent one, so it holds only while the model stays
    // unchanged.
    const QModelIndex index = rows()->index(1, 0);
    ASSERT_EQ(rows()->rowCount(index), 2);
    EXPECT_EQ(rows()->index(0, 3, index).data().toString(), "link target \"about.html#team\" has no element with id \"team\"");
    EXPECT_EQ(rows()->index(1, 0, index).data().toString(), "Error");
    EXPECT_EQ(rows()->index(1, 1, index).data().toInt(), 4);
    // <p>x ends at column 4, the tab runs from 5 to 8 and <a href=" from 9 to 17, so the target
    // begins at 18.
    EXPECT_EQ(rows()->index(1, 2, index).data().toInt(), 18);
    EXPECT_EQ(rows()->index(1, 3, index).data().toString(), "link target \"gone.html\" does not exist");

    pane()->siteList()->setCurrentIndex(rows()->index(1, 0, index));
    QTest::keyClick(pane()->siteList(), Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return activeView() && activeView()->host().documentPath() == QFileInfo(site + "/index.html").absoluteFilePath(); }));
    const QByteArray bytes = activeView()->Bytes();
    // Scintilla's position is a byte offset, so it can index the document's bytes directly. The
    // caret must stand on the first character of the target although the problem's column counted
    // the tab as several.
    EXPECT_EQ(bytes.mid(activeView()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 9), "gone.html");
    EXPECT_TRUE(pane()->showingSite()) << "opening a file keeps the site's list";

    ASSERT_TRUE(app->router().Execute(ID_FILE_CHECK_PAGE));
    EXPECT_FALSE(pane()->showingSite()) << "a page check brings the page's list back";
}
