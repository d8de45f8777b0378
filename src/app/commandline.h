#pragma once
#include <QString>
#include <QStringList>

// What the command line asks for. `arguments` starts with the program's name.
// --help (-h) and --version (-v) are answered with `text` to print; every
// other argument is a file to open ("--" ends the options, for a file name
// that begins with a dash).
struct CommandLine {
    enum Action { Run, Help, Version, Error } action = Run;
    QStringList files;
    QString text;   // what Help, Version and Error print
};
CommandLine ParseCommandLine(const QStringList &arguments);
