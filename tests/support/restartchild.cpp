// A run of the program on a given settings file, for tests that need a new
// process:
//   maximize            opens a document window, maximizes it and exits as the user would;
//   report              opens a document window and prints its size state;
//   edit ROOT FILE      keeps recovery copies under ROOT, opens FILE ("-": a new
//                       document), types into it, prints "ready" once its copy is
//                       on disk and runs until it is killed;
//   signal ROOT FILE EDIT  keeps recovery copies under ROOT, opens FILE, types into
//                       it when EDIT is 1 (its copy not yet written), prints
//                       "ready" and runs until a termination signal ends it;
//   session ROOT        prints "started", then takes lines from its input:
//                       "set FIELD VALUE" (an option), "recent PATH", "tag NAME"
//                       (a custom tag), "exit".
#include "app/cchildframe.h"
#include "app/chtmlapp.h"
#include "app/chtmldocument.h"
#include "app/cmainframe.h"
#include "app/recovery.h"
#include "core/commandids.h"
#include "customtags/customtaglist.h"
#include "editor/chtmlview.h"
#include "framework/clock.h"
#include "framework/dialogrunner.h"
#include "framework/qsettingsstore.h"
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

int ExitAsTheUserWould(QApplication &qapp, CHTMLApp &app, QSettingsProfileStore &store)
{
    QTimer::singleShot(0, &app, [&app] { app.router().Execute(ID_APP_EXIT); });
    QApplication::setQuitOnLastWindowClosed(true);
    qapp.exec();
    const int rc = app.ExitInstance();
    store.Flush();
    return rc;
}

int Edit(QApplication &qapp, CHTMLApp &app, FixedClock &clock, const QString &file)
{
    CHTMLDocument *doc = file == "-" ? app.NewDocument() : app.OpenDocumentFile(file);
    if (!doc) return 2;
    CHTMLView *v = doc->firstView();
    v->SetSelection(0, 0);
    v->ReplaceSelectionBytes("caf\xC3\xA9 edited\r\n");
    clock.Advance(Recovery::kCopyDelayMs);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&app, &poll] {
        if (QDir(app.recovery()->folder()).entryList({"*.info"}, QDir::Files).isEmpty()) return;
        poll.stop();
        std::printf("ready\n");
        std::fflush(stdout);
    });
    poll.start(10);
    return qapp.exec();   // until killed
}

int EndBySignal(QApplication &qapp, CHTMLApp &app, QSettingsProfileStore &store, const QString &file, bool edit)
{
    CHTMLDocument *doc = app.OpenDocumentFile(file);
    if (!doc) return 2;
    if (edit) {
        doc->firstView()->SetSelection(0, 0);
        doc->firstView()->ReplaceSelectionBytes("typed just before the end\n");   // the clock stands: no copy yet
    }
    app.EndOnTerminationSignals();
    std::printf("ready\n");
    std::fflush(stdout);
    qapp.exec();
    const int rc = app.ExitInstance();
    store.Flush();
    return rc;
}

bool Set(AppSettings &s, const std::string &field, int value)
{
    static const struct {
        const char *name;
        int AppSettings::*field;
    } fields[] = {{"autoSave", &AppSettings::autoSave}, {"wordWrap", &AppSettings::wordWrap},
                  {"tagCase", &AppSettings::tagCase}, {"tabSize", &AppSettings::tabSize}};
    for (const auto &f : fields)
        if (field == f.name) {
            s.*f.field = value;
            return true;
        }
    return false;
}

int Session(QApplication &qapp, CHTMLApp &app, QSettingsProfileStore &store)
{
    std::printf("started\n");
    std::fflush(stdout);
    for (std::string word; std::cin >> word && word != "exit";) {
        if (word == "set") {
            std::string field;
            int value = 0;
            std::cin >> field >> value;
            if (!Set(app.settings(), field, value)) return 3;
        } else if (word == "recent") {
            std::string path;
            std::cin >> path;
            app.recentFiles().Add(QString::fromStdString(path));
        } else if (word == "tag") {
            std::string name;
            std::cin >> name;
            TheCustomTagList().Append({"<" + QString::fromStdString(name) + ">", {}, QString::fromStdString(name)});
        }
    }
    return ExitAsTheUserWould(qapp, app, store);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const QStringList args = qapp.arguments();
    if (args.size() < 3) return 2;
    // The recovery copies' delay passes only when a mode moves this clock on.
    FixedClock clock(QDateTime::currentDateTime());
    SetClock(&clock);
    QSettingsProfileStore store(args[1]);
    CHTMLApp app(store);
    const QString mode = args[2];
    if (mode == "edit" || mode == "session" || mode == "signal") app.recoveryRoot = args.value(3);
    // Copies that killed runs left are for the test's own start to find.
    SetDialogRunner([](QDialog &) { return int(QDialog::Rejected); });
    if (!app.InitInstance({})) return 2;
    if (mode == "edit") return Edit(qapp, app, clock, args.value(4));
    if (mode == "session") return Session(qapp, app, store);
    if (mode == "signal") return EndBySignal(qapp, app, store, args.value(4), args.value(5) == "1");
    app.router().Execute(ID_FILE_NEW);
    CChildFrame *child = app.mainFrame()->activeChild();
    if (!child) return 2;
    if (mode == "maximize") child->showMaximized();
    else std::printf("%s\n", child->isMaximized() ? "maximized" : "normal");
    return ExitAsTheUserWould(qapp, app, store);
}
