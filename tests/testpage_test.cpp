/*
 * Checks how a page is shown in the configured test application or by the desktop's own handler.
 * The functions without side effects come first: BuildTestCommandLine makes one quoted string,
 * SplitCommandLine cuts typed parameters into arguments, and BuildTestLaunch puts program, split
 * parameters and document path together. RunTestPage is then called with an AppSettings, whose
 * useTestApplication picks the route, and the recorded launches and messages are compared. On Unix
 * the last test starts a real shell script and reads back the arguments it was given.
 */
#include "core/appsettings.h"
#include "app/runtestpage.h"
#include "app/testpage.h"
#include "support/fakes.h"
#include "support/waitfor.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CommandLineCase {
    const char *name;
    QString app, params, docPath, expected;
};

// googletest finds this by argument type and prints the row's name instead of the bytes of the
// struct.
void PrintTo(const CommandLineCase &c, std::ostream *os) { *os << c.name; }

class CommandLineTable : public testing::TestWithParam<CommandLineCase> {};

// Program and document are quoted even when empty, and the parameters go in exactly as typed with
// one blank on each side. That is why the row with blanks around its parameters expects two blanks
// before -a and two before the document.
TEST_P(CommandLineTable, BuildsTheQuotedLine)
{
    const CommandLineCase &c = GetParam();
    EXPECT_EQ(BuildTestCommandLine(c.app, c.params, c.docPath), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    TestPage, CommandLineTable,
    testing::Values(
        CommandLineCase{"NoParameters", R"(C:\Tools\view.exe)", "", R"(C:\Web\a.html)",
                        R"("C:\Tools\view.exe" "C:\Web\a.html")"},
        CommandLineCase{"WithParameters", R"(C:\Tools\view.exe)", "-new", R"(C:\Web\a.html)",
                        R"("C:\Tools\view.exe" -new "C:\Web\a.html")"},
        CommandLineCase{"UntitledDocument", R"(C:\Tools\view.exe)", "", "", R"("C:\Tools\view.exe" "")"},
        CommandLineCase{"ParametersAsTyped", "/usr/bin/viewer", R"( -a  "b c" )", "/w/a b.html",
                        R"("/usr/bin/viewer"  -a  "b c"  "/w/a b.html")"}),
    [](const auto &p) { return std::string(p.param.name); });

struct SplitCase {
    const char *name;
    QString params;
    QStringList expected;
};

void PrintTo(const SplitCase &c, std::ostream *os) { *os << c.name; }

class SplitTable : public testing::TestWithParam<SplitCase> {};

// Blanks and tabs separate arguments except inside quotes, and the quotes themselves are dropped.
// They may open in the middle of a word, so a"b c"d is the single argument ab cd.
TEST_P(SplitTable, SplitsLikeACommandLine)
{
    EXPECT_EQ(SplitCommandLine(GetParam().params), GetParam().expected);
}

// Backslashes are special only before a quote, where each pair gives one. An odd one left over
// makes the quote a plain character: three and a quote give one backslash and a quote. With an
// even number the quote still opens or closes, so "C:\dir\\" ends after one backslash.
INSTANTIATE_TEST_SUITE_P(
    TestPage, SplitTable,
    testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OnlyBlanks", " \t ", {}},
                    SplitCase{"BlanksAndTabsSeparate", "  -new\t-x  y ", {"-new", "-x", "y"}},
                    SplitCase{"QuotesGroup", R"(-title "My page" -k)", {"-title", "My page", "-k"}},
                    SplitCase{"QuotesInsideAWord", R"(a"b c"d)", {"ab cd"}},
                    SplitCase{"EmptyQuotesGiveAnEmptyArgument", R"(-t "" x)", {"-t", "", "x"}},
                    SplitCase{"UnclosedQuoteRunsToTheEnd", R"(-t "a b)", {"-t", "a b"}},
                    SplitCase{"WindowsPathBackslashesLiteral", R"(C:\dir\ x\y)", {R"(C:\dir\)", R"(x\y)"}},
                    SplitCase{"EscapedQuote", R"(\"x\")", {R"("x")"}},
                    SplitCase{"EvenBackslashesBeforeQuote", R"("C:\dir\\" z)", {R"(C:\dir\)", "z"}},
                    SplitCase{"OddBackslashesBeforeQuote", R"(a\\\"b)", {R"(a\"b)"}},
                    SplitCase{"DoubledQuoteInsideQuotes", R"("a""b" c)", {R"(a"b)", "c"}},
                    SplitCase{"ShellCharactersAreText", "$(rm x); a&b | c", {"$(rm", "x);", "a&b", "|", "c"}}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(TestPage, LaunchPassesTheDocumentAsOneLastArgument)
{
    // The document path is added after the parameters have been split, so its blanks and quotes
    // are not read as separators.
    const QString doc = R"(/w/my "odd" page; $(x) & y.html)";
    const TestLaunch launch = BuildTestLaunch("/opt/view er", R"(-new "a b")", doc);
    EXPECT_EQ(launch.program, "/opt/view er");
    EXPECT_EQ(launch.arguments, QStringList({"-new", "a b", doc}));

    // An untitled document still passes its (empty) file argument.
    EXPECT_EQ(BuildTestLaunch("/opt/view", "", "").arguments, QStringList({""}));
}

TEST(TestPage, RunsTheConfiguredApplicationOrTheDesktopHandler)
{
    ScriptedMessages messages;
    RecordingLauncher launcher;
    // Path and parameters are filled in while useTestApplication keeps its default, and the page
    // still goes to the desktop: a path alone does not choose the application.
    AppSettings s;
    s.testApplication = "/opt/view";
    s.testApplicationCommandLine = "-new";

    RunTestPage(s, "/w/a.html");
    ASSERT_EQ(launcher.opened, QStringList({"/w/a.html"}));
    EXPECT_TRUE(launcher.started.isEmpty());

    s.useTestApplication = 1;
    RunTestPage(s, "/w/a.html");
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].program, "/opt/view");
    EXPECT_EQ(launcher.started[0].arguments, QStringList({"-new", "/w/a.html"}));

    // An untitled document: the desktop is asked to open an empty name, and nothing is said.
    s.useTestApplication = 0;
    RunTestPage(s, "");
    EXPECT_EQ(launcher.opened.last(), "");
    EXPECT_TRUE(messages.texts.isEmpty());
}

// Nothing started must not look like success: the warning names the program
// or the page, and says why.
TEST(TestPage, AProgramThatCannotStartIsReported)
{
    ScriptedMessages messages;
    // A fresh directory makes certain that the program does not exist. No RecordingLauncher is set
    // up here, so the start is really tried and really fails.
    QTemporaryDir dir;
    AppSettings s;
    s.useTestApplication = 1;
    s.testApplication = dir.filePath("no such program");
    RunTestPage(s, dir.filePath("a.html"));
    // An empty program name must be reported as well, with empty quotes in the message.
    s.testApplication.clear();
    RunTestPage(s, dir.filePath("a.html"));
    ASSERT_EQ(messages.texts.size(), 2);
    const QString missing = QDir::toNativeSeparators(dir.filePath("no such program"));
    EXPECT_TRUE(messages.texts[0].startsWith("Cannot start the test application \"" + missing + "\":\n"))
        << messages.texts[0].toStdString();
    EXPECT_TRUE(messages.texts[1].startsWith("Cannot start the test application \"\":\n"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(messages.icons[i], MessageIcon::Warning);
        // Everything after the first line is the reason. Its wording depends on the system, so
        // only its presence is checked.
        EXPECT_GT(messages.texts[i].section('\n', 1).trimmed().size(), 0) << "a reason";
    }
}

TEST(TestPage, APageNoHandlerOpensIsReported)
{
    ScriptedMessages messages;
    RecordingLauncher launcher;
    launcher.failure = "No program to open it could be started.";
    AppSettings s;
    // The message shows the blank in the address as it is, not as %20, while the empty path is
    // called the untitled page.
    RunTestPage(s, "/w/a b.html");
    RunTestPage(s, "");
    EXPECT_EQ(messages.texts, QStringList({"Cannot open file:///w/a b.html in the browser:\n"
                                           "No program to open it could be started.",
                                           "Cannot open the untitled page in the browser:\n"
                                           "No program to open it could be started."}));
}

#ifdef Q_OS_UNIX
// Waits for the fake program to leave its record.
bool WaitForFile(const QString &path)
{
    return WaitFor([&] { return QFile::exists(path); });
}

TEST(TestPage, HostileDocumentPathReachesTheProgramAsOneArgument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The blanks in the directory and script names show that the program path is not split either.
    ASSERT_TRUE(QDir(dir.path()).mkdir("my tools"));
    const QString record = dir.filePath("args.txt");
    const QString program = dir.filePath("my tools/fake viewer.sh");
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Writes each argument on its own line, then renames, so the record appears whole.
        script.write(QString("#!/bin/sh\n"
                             "record='%1'\n"
                             "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$record.part\"\n"
                             "mv \"$record.part\" \"$record\"\n")
                         .arg(record)
                         .toLocal8Bit());
        // Closing writes out the buffered text. It must also come before the start, because Linux
        // refuses to run a file that is still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    const QString marker = dir.filePath("ran");
    // Each %1 becomes the marker path. Had a shell read this name, one of the touch commands would
    // have created the marker file.
    const QString doc = dir.filePath(QString(R"(a "b" $(touch %1); touch %1 & `touch %1` 'c'.html)").arg(marker));
    AppSettings s;
    s.useTestApplication = 1;
    s.testApplication = program;
    // Splits into four arguments: -new, two words, $(touch and the marker path with its closing
    // parenthesis.
    s.testApplicationCommandLine = R"(-new "two words" $(touch )" + marker + ")";
    RunTestPage(s, doc);

    // The script runs as a process of its own, so its record may appear some time after
    // RunTestPage has returned.
    ASSERT_TRUE(WaitForFile(record));
    QFile in(record);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLocal8Bit(in.readAll()).split('\n');
    // Five arguments make six entries, because the line break after the last one leaves an empty
    // string behind it.
    EXPECT_EQ(lines, QStringList({"-new", "two words", "$(touch", marker + ")", doc, ""}));
    EXPECT_FALSE(QFile::exists(marker));
}
#endif

} // namespace
