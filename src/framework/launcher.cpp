#include "launcher.h"
#include "seam.h"
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {

class DesktopLauncher : public Launcher {
public:
    void StartProcess(const QString &program, const QStringList &arguments) override
    {
        QProcess::startDetached(program, arguments);
    }
    void OpenFile(const QString &path) override { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

DesktopLauncher realLauncher;
Seam<Launcher *> current(&realLauncher);

} // namespace

Launcher *SetLauncher(Launcher *l) { return current.Replace(l); }

void StartProcess(const QString &program, const QStringList &arguments) { (*current)->StartProcess(program, arguments); }
void OpenFileWithAssociation(const QString &path) { (*current)->OpenFile(path); }
