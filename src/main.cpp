#include "app/chtmlapp.h"
#include "framework/qsettingsstore.h"
#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Marrowquill");
    QApplication::setOrganizationName("Vellicor");
    QApplication::setDesktopFileName("marrowquill");
    QSettingsProfileStore store;
    CHTMLApp app(store);
    if (!app.InitInstance(qapp.arguments().mid(1))) return 1;
    QApplication::setQuitOnLastWindowClosed(true);
    qapp.exec();
    return app.ExitInstance();
}
