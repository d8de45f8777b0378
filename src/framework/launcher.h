#pragma once
#include <QString>
#include <QStringList>

// Starting other programs goes through this seam, so tests can record what would
// be started instead of starting it. Each call answers whether the program
// could be started, with the reason in `error` when not.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts `program` with `arguments`, each passed as it is (no shell), and
    // does not wait for it.
    virtual bool StartProcess(const QString &program, const QStringList &arguments, QString *error) = 0;
    // Opens the local file with the program the desktop associates with its type.
    virtual bool OpenFile(const QString &path, QString *error) = 0;
};

// Installs `l` (nullptr restores the real launcher); returns the previous one.
Launcher *SetLauncher(Launcher *l);

bool StartProcess(const QString &program, const QStringList &arguments, QString *error);
bool OpenFileWithAssociation(const QString &path, QString *error);
