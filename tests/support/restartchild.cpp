// A run of the program on a given settings file, for tests that need a new
// process: "maximize" opens a document window, maximizes it and exits as the
// user would; "report" opens a document window and prints its size state.
#include "app/cchildframe.h"
#include "app/chtmlapp.h"
#include "app/cmainframe.h"
#include "core/commandids.h"
#include "framework/qsettingsstore.h"
#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const QStringList args = qapp.arguments();
    if (args.size() != 3) return 2;
    QSettingsProfileStore store(args[1]);
    CHTMLApp app(store);
    if (!app.InitInstance({})) return 2;
    app.router().Execute(ID_FILE_NEW);
    CChildFrame *child = app.mainFrame()->activeChild();
    if (!child) return 2;
    if (args[2] == "maximize") child->showMaximized();
    else std::printf("%s\n", child->isMaximized() ? "maximized" : "normal");
    QTimer::singleShot(0, &app, [&app] { app.router().Execute(ID_APP_EXIT); });
    QApplication::setQuitOnLastWindowClosed(true);
    qapp.exec();
    const int rc = app.ExitInstance();
    store.Flush();
    return rc;
}
