#include "checkpage/checkworker.h"
#include "checkpage/pagecheckrun.h"
#include "checkpage/sitecheck.h"
#include "emmet/emmetscript.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#ifdef MQ_WITH_PREVIEW
#include "app/cmainframe.h"
#include "preview/preview.h"
#include "preview/webpreview.h"
#endif

// Every test runs headless and with settings that are not the user's own.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toLocal8Bit());
#ifdef MQ_WITH_PREVIEW
    PreparePreviewProcess();   // the preview's engine as the program starts it
    // The pane linked in, rather than loaded as the program loads it, and the
    // same whoever runs the tests.
    CMainFrame::SetExtension([](CMainFrame &frame) {
        InstallPreview(frame, [](QWidget *parent, QString *) { return new CWebPreview(parent, {.answerMs = 120000, .asRoot = false}); });
    });
#endif
    QApplication app(argc, argv);
    // The abbreviations' engine linked in, rather than loaded from its module.
    CEmmetEngine::SetFactory([] { return std::make_unique<CEmmetScript>(); });
    // A test program is not the program, whose worker checks the pages.
    // A sanitizer build on a loaded machine checks slowly: only the time limit's own tests set one.
    SetPageCheckWorker({MQ_PROGRAM, {kCheckWorkerArgument}, 10 * 60 * 1000});
    SetSiteCheckWorker({MQ_PROGRAM, {kCheckPagesWorkerArgument}, 10 * 60 * 1000});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
