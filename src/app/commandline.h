#pragma once
#include <QString>
#include <QStringList>

// What the command line asks for. `arguments` starts with the program's name.
// --help (-h) and --version (-v) are answered with `text` to print; every
// other argument is a file to open ("--" ends the options, for a file name
// that begins with a dash). With --check the files and folders are checked
// instead (Check); a wrong command line for that is an Error with exit code 2.
struct CommandLine {
    enum Action { Run, Help, Version, Error, Check } action = Run;
    QStringList files;
    QString text;   // what Help, Version and Error print
    int errorExitCode = 1;
};
CommandLine ParseCommandLine(const QStringList &arguments);
