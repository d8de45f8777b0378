#include "app/chtmlapp.h"
#include "app/cmainframe.h"
#include "framework/messages.h"
#include "framework/qsettingsstore.h"
#include <QDir>
#include <QApplication>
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

int main(int argc, char *argv[])
{
#ifdef MQ_WITH_PREVIEW
    PreparePreviewProcess();
    CMainFrame::SetExtension([](CMainFrame &frame) { InstallPreview(frame); });
#endif
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Marrowquill");
    QApplication::setOrganizationName("Vellicor");
    QApplication::setDesktopFileName("marrowquill");
    QSettingsProfileStore store;
    ReportDamagedSettings(store);
    CHTMLApp app(store);
    if (!app.InitInstance(qapp.arguments().mid(1))) return 1;
    QApplication::setQuitOnLastWindowClosed(true);
    qapp.exec();
    return app.ExitInstance();
}
