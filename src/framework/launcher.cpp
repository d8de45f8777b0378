/*
 * Starts programs and opens files through whichever Launcher the seam holds, at first one backed
 * by the desktop. Both free functions hand on their arguments and pass back the result and error
 * text.
 */
#include "launcher.h"
#include "seam.h"
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {

class DesktopLauncher : public Launcher {
public:
    bool StartProcess(const QString &program, const QStringList &arguments, QString *error) override
    {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        // Detached, so the program runs on after `process` is gone; true means that it started,
        // not that it succeeded.
        if (process.startDetached()) return true;
        *error = process.errorString();
        return false;
    }
    bool OpenFile(const QString &path, QString *error) override
    {
        // The desktop says no more than that nothing could be started for it.
        if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return true;
        *error = QStringLiteral("No program to open it could be started.");
        return false;
    }
};

DesktopLauncher realLauncher;
// Holds a bare pointer, so a launcher set here must outlive its use.
Seam<Launcher *> current(&realLauncher);

} // namespace

Launcher *SetLauncher(Launcher *l) { return current.Replace(l); }

bool StartProcess(const QString &program, const QStringList &arguments, QString *error)
{
    return (*current)->StartProcess(program, arguments, error);
}
bool OpenFileWithAssociation(const QString &path, QString *error) { return (*current)->OpenFile(path, error); }
