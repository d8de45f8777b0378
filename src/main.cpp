#include "app/chtmlapp.h"
#include "app/checkcommand.h"
#include "app/commandline.h"
#include "app/cmainframe.h"
#include "checkpage/checkworker.h"
#include "framework/messages.h"
#include "framework/qsettingsstore.h"
#include <QDir>
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <optional>
#ifdef MQ_WITH_PREVIEW
#include "preview/preview.h"
#endif

// A settings file that cannot be read is kept aside and the defaults are used.
static void ReportDamagedSettings(QSettingsProfileStore &store)
{
    const QString copy = store.SetAsideIfDamaged();
    if (!copy.isEmpty())
        ShowMessage(QStringLiteral("The settings file could not be read, so the default settings are used.\n"
                                   "The damaged file was kept as %1.")
                        .arg(QDir::toNativeSeparators(copy)),
                    MessageIcon::Warning);
}

// Help, the version and a wrong option are answered before the display is
// opened, so they work without one.
static std::optional<int> AnswerWithoutWindow(const CommandLine &line)
{
    if (line.action == CommandLine::Run) return std::nullopt;
    std::fputs(line.text.toLocal8Bit().constData(), line.action == CommandLine::Error ? stderr : stdout);
    return line.action == CommandLine::Error ? line.errorExitCode : 0;
}

int main(int argc, char *argv[])
{
    // A page check in a process of its own: nothing else of the program is made.
    if (argc == 2 && std::strcmp(argv[1], kCheckWorkerArgument) == 0) return RunCheckWorker();
    if (argc == 2 && std::strcmp(argv[1], kCheckPagesWorkerArgument) == 0) return RunPagesWorker();
    QCoreApplication::setApplicationName("Marrowquill");
    QCoreApplication::setApplicationVersion(MQ_VERSION_TEXT);
    QCoreApplication::setOrganizationName("Vellicor");
    {
        // Qt's own options (-platform, -display and the like) are taken out by
        // QApplication, so only help and the version are answered here.
        QCoreApplication probe(argc, argv);
        const CommandLine line = ParseCommandLine(probe.arguments());
        // A check for a script runs here, with no display and no settings.
        if (line.action == CommandLine::Check) return RunCheckCommand(line.files);
        if (line.action != CommandLine::Error || line.errorExitCode == 2)
            if (const std::optional<int> code = AnswerWithoutWindow(line)) return *code;
    }
#ifdef MQ_WITH_PREVIEW
    PreparePreviewProcess();
    CMainFrame::SetExtension([](CMainFrame &frame) { InstallPreview(frame); });
#endif
    QApplication qapp(argc, argv);
    QApplication::setDesktopFileName("marrowquill");
    const CommandLine line = ParseCommandLine(qapp.arguments());
    if (const std::optional<int> code = AnswerWithoutWindow(line)) return *code;
    QSettingsProfileStore store;
    ReportDamagedSettings(store);
    CHTMLApp app(store);
    return app.Run(line.files);
}
