#pragma once
#include <QString>
#include <QStringList>

// Starting other programs goes through this seam, so tests can record what would
// be started instead of starting it. Neither call reports anything: the caller
// has no use for the result.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts `program` with `arguments`, each passed as it is (no shell), and
    // does not wait for it.
    virtual void StartProcess(const QString &program, const QStringList &arguments) = 0;
    // Opens the local file with the program the desktop associates with its type.
    virtual void OpenFile(const QString &path) = 0;
};

// Installs `l` (nullptr restores the real launcher); returns the previous one.
Launcher *SetLauncher(Launcher *l);

void StartProcess(const QString &program, const QStringList &arguments);
void OpenFileWithAssociation(const QString &path);
