/*
 * A fixture for tests that need the whole application. A test sets its members and then calls
 * Start, which builds the application on the in-memory store and initialises it; TearDown shuts it
 * down and copes with a test that never started one. The scripted message boxes and dialogs are
 * members, so they are in place before Start and outlast the application.
 */
#pragma once
#include "app/cchildframe.h"
#include "app/chtmlapp.h"
#include "app/chtmldocument.h"
#include "app/cmainframe.h"
#include "core/profilestore.h"
#include "editor/chtmlview.h"
#include "support/fakes.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A running application on an in-memory profile, with scripted message boxes
// and file dialogs, and a temporary folder for files.
class AppTest : public ::testing::Test {
protected:
    void Start(const QStringList &files = {})
    {
        app = std::make_unique<CHTMLApp>(store);
        // Handed over before InitInstance runs, so a test must set recoveryRoot before it calls
        // Start.
        if (!recoveryRoot.isEmpty()) app->recoveryRoot = recoveryRoot;
        // A failure here leaves Start only; the test body still goes on.
        ASSERT_TRUE(app->InitInstance(files));
    }
    void TearDown() override
    {
        if (app) {
            for (CHTMLDocument *d : app->documents()) d->SetModifiedFlag(false);
            app->ExitInstance();
            app.reset();
        }
    }
    CMainFrame *frame() const { return app->mainFrame(); }
    CHTMLView *activeView() const
    {
        CChildFrame *c = frame()->activeChild();
        return c ? c->view() : nullptr;
    }
    QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        // The file closes as f goes out of scope, so its bytes are written out when the caller
        // gets the path.
        return path;
    }
    static QByteArray ReadFile(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    MemoryProfileStore store;
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<CHTMLApp> app;
    QString recoveryRoot;   // empty: the per-user default, which the test's home makes private
};
