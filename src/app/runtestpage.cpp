/*
 * Chooses between two ways to show a saved page outside the editor and turns a failure of either
 * into a warning box. The call that fails supplies the reason in `error`, which is read only on
 * that branch.
 */
#include "runtestpage.h"
#include "core/appsettings.h"
#include "app/testpage.h"
#include "framework/launcher.h"
#include "framework/messages.h"
#include <QDir>
#include <QUrl>

void RunTestPage(const AppSettings &settings, const QString &docPath)
{
    QString error;
    if (settings.useTestApplication != 0) {
        const TestLaunch launch =
            BuildTestLaunch(settings.testApplication, settings.testApplicationCommandLine, docPath);
        if (!StartProcess(launch.program, launch.arguments, &error))
            ShowMessage(QStringLiteral("Cannot start the test application \"%1\":\n%2")
                            .arg(QDir::toNativeSeparators(launch.program), error),
                        MessageIcon::Warning);
    } else if (!OpenFileWithAssociation(docPath, &error)) {
        const QString page = docPath.isEmpty() ? QStringLiteral("the untitled page")
                                               : QUrl::fromLocalFile(docPath).toDisplayString();
        ShowMessage(QStringLiteral("Cannot open %1 in the browser:\n%2").arg(page, error), MessageIcon::Warning);
    }
}
