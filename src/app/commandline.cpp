/*
 * Turns an argument list into a CommandLine record, and leaves printing, exiting and opening files
 * to the caller. The options are declared first, because parsing recognises only what was added;
 * one parse follows, and a chain of tests picks a single action. The order of the tests matters:
 * help wins over version, and both win over a bad option. Names reach `files` only for Check and
 * Run.
 */
#include "commandline.h"
#include <QCommandLineParser>
#include <QCoreApplication>

CommandLine ParseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);   // "-x.html" is one word
    parser.setApplicationDescription(QStringLiteral("An editor for hand-written HTML."));
    // This also registers --help-all, which has no option object here and so is looked up by name
    // below.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Check the pages named, and every page (*.html, *.htm) in the folders named, and the links "
                       "between them, without opening a window. Prints one problem a line as "
                       "FILE:LINE:COLUMN: error|warning|info: message and exits with 1 when there is an error, "
                       "else 3 when a page could not be checked, else 0; 2 on a wrong command line."));
    parser.addOption(check);
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("The files to open (with --check: the files and folders to check); "
                                                "a name that does not exist yet starts a new page."),
                                 QStringLiteral("[files...]"));
    CommandLine line;
    // Unlike process(), parse() neither prints nor exits on an unknown option; it returns false
    // and keeps the error text.
    const bool ok = parser.parse(arguments);
    // Asked for help or the version, that is the answer, whatever else is there.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        line.action = CommandLine::Help;
        line.text = parser.helpText();
    } else if (parser.isSet(version)) {
        line.action = CommandLine::Version;
        line.text = QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion() + '\n';
    } else if (!ok || (parser.isSet(check) && parser.positionalArguments().isEmpty())) {
        line.action = CommandLine::Error;
        line.text = (ok ? QStringLiteral("--check needs the files or folders to check.") : parser.errorText()) +
                    QStringLiteral("\nTry --help for the options.\n");
        // A script that asked for a check tells a wrong command line from problems found.
        const qsizetype dash = arguments.indexOf(QStringLiteral("--"));
        // Skips the program's name and stops before "--", since what follows is a file name: for
        // {app, --check, --, -a}, dash is 2 and mid(1, 1) gives {--check}. Without "--" the length
        // -1 takes the rest.
        const QStringList options = arguments.mid(1, dash < 0 ? -1 : dash - 1);
        // Both spellings count because the parser reads a single-dash word as a long option.
        if (options.contains(QStringLiteral("--check")) || options.contains(QStringLiteral("-check"))) line.errorExitCode = 2;
    } else if (parser.isSet(check)) {
        line.action = CommandLine::Check;
        line.files = parser.positionalArguments();
    } else {
        // The action stays Run, and the list may be empty.
        line.files = parser.positionalArguments();
    }
    return line;
}
