#include "commandline.h"
#include <QCommandLineParser>
#include <QCoreApplication>

CommandLine ParseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);   // "-x.html" is one word
    parser.setApplicationDescription(QStringLiteral("An editor for hand-written HTML."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("The files to open; a name that does not exist yet starts a new page."),
                                 QStringLiteral("[files...]"));
    CommandLine line;
    const bool ok = parser.parse(arguments);
    // Asked for help or the version, that is the answer, whatever else is there.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        line.action = CommandLine::Help;
        line.text = parser.helpText();
    } else if (parser.isSet(version)) {
        line.action = CommandLine::Version;
        line.text = QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion() + '\n';
    } else if (!ok) {
        line.action = CommandLine::Error;
        line.text = parser.errorText() + QStringLiteral("\nTry --help for the options.\n");
    } else {
        line.files = parser.positionalArguments();
    }
    return line;
}
