/*
 * Checks how arguments turn into an action, a list of files and a text to print, first by calling
 * the parser directly and then by running the built program. The direct test walks a table of
 * argument lists. The second test covers what the parser alone cannot show: that help and version
 * are answered before any window is needed.
 */
#include "app/commandline.h"
#include "checkpage/checkworker.h"
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {
// One row of the table: the arguments without the program's name, the expected action and files,
// and a fragment the resulting text must contain.
struct Case {
    QStringList arguments;
    CommandLine::Action action;
    QStringList files;
    const char *textHas;
};
} // namespace

TEST(CommandLine, HelpAndVersionAreAnsweredAndEverythingElseIsAFile)
{
    // Set before parsing, because the version answer takes its number from the application object.
    QCoreApplication::setApplicationVersion("3.0 Beta 3");
    // Help and version win over files on either side of them. "-x.html" is read as one option
    // named x.html and refused, while after "--" the same word is a file.
    const Case cases[] = {
        {{}, CommandLine::Run, {}, ""},
        {{"a.html", "sub/b c.htm"}, CommandLine::Run, {"a.html", "sub/b c.htm"}, ""},
        {{"--", "-x.html", "--help"}, CommandLine::Run, {"-x.html", "--help"}, ""},
        {{"--help"}, CommandLine::Help, {}, "--version"},
        {{"-h", "a.html"}, CommandLine::Help, {}, "files"},
        {{"a.html", "--version"}, CommandLine::Version, {}, " 3.0 Beta 3\n"},
        {{"-v"}, CommandLine::Version, {}, "3.0 Beta 3"},
        {{"--bogus", "a.html"}, CommandLine::Error, {}, "bogus"},
        {{"-x.html"}, CommandLine::Error, {}, "'x.html'"},
        {{"--check", "site", "a.html"}, CommandLine::Check, {"site", "a.html"}, ""},
        {{"--check"}, CommandLine::Error, {}, "--check needs the files or folders"},
        {{"--", "--check"}, CommandLine::Run, {"--check"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = ParseCommandLine(QStringList{"marrowquill"} + c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.files, c.files);
        EXPECT_TRUE(line.text.contains(QString::fromUtf8(c.textHas))) << line.text.toStdString();
    }
}

// The real program, with no display to open: help and the version still print.
TEST(CommandLine, TheProgramAnswersHelpAndVersionWithoutADisplay)
{
    for (const char *option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("QT_QPA_PLATFORM", "xcb");   // a window would need a display and abort
        program.setProcessEnvironment(env);
        program.start(MQ_PROGRAM, {option});
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        // Comparing with a std::string compares the characters; two char pointers would compare
        // addresses.
        EXPECT_TRUE(out.contains(option == std::string("--help") ? "Usage:" : "Marrowquill 3.0")) << out.toStdString();
        EXPECT_FALSE(out.contains(kCheckWorkerArgument)) << "the page check's worker is internal";
    }
}
