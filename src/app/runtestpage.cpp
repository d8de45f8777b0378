#include "runtestpage.h"
#include "core/appsettings.h"
#include "app/testpage.h"
#include "framework/launcher.h"

void RunTestPage(const AppSettings &settings, const QString &docPath)
{
    if (settings.useTestApplication != 0) {
        const TestLaunch launch =
            BuildTestLaunch(settings.testApplication, settings.testApplicationCommandLine, docPath);
        StartProcess(launch.program, launch.arguments);
    } else {
        OpenFileWithAssociation(docPath);
    }
}
