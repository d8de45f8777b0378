/*
 * Checks the dialog that chooses between the shell and a named application for testing pages. Each
 * dialog test fills an AppSettings, opens CTestAppDlg on it, works the controls by their object
 * names and closes with accept() or reject(). The settings are then compared, since they may
 * change only on an accepted close. Messages and file dialogs are answered by scripted objects
 * that have to exist before the dialog asks for them. The last test leaves this dialog aside and
 * looks at the executable filter of a real QFileDialog, on systems other than Windows.
 */
#include "core/appsettings.h"
#include "app/testappdlg.h"
#include "core/stringids.h"
#include "framework/filedialogs.h"
#include "framework/strings.h"
#include "support/fakes.h"
#include "support/waitfor.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Finds a control by type and object name and reports a missing one by its id. The ASSERT macros
// cannot be used in a function that returns a value, so EXPECT_NE is used here.
template <typename T> T *Control(QWidget &dlg, const char *id)
{
    T *w = dlg.findChild<T *>(id);
    EXPECT_NE(w, nullptr) << id;
    return w;
}

// Path and parameters are filled in for both modes, so the tests can see that they are kept while
// the shell is in use.
AppSettings Configured(int use)
{
    AppSettings s;
    s.useTestApplication = use;
    s.testApplication = "/opt/tools/viewer";
    s.testApplicationCommandLine = "-new";
    return s;
}

// The three controls must be enabled or disabled together; only then can the state of one be
// returned for all of them.
bool FieldsEnabled(QWidget &dlg)
{
    const bool app = Control<QLineEdit>(dlg, "1043")->isEnabled();
    const bool browse = Control<QPushButton>(dlg, "1044")->isEnabled();
    const bool params = Control<QLineEdit>(dlg, "1047")->isEnabled();
    EXPECT_TRUE(app == browse && browse == params);
    return app;
}

TEST(TestAppDlg, OpensOnTheStoredValues)
{
    // 0 stands for the shell (button 1159) and 1 for the application (button 1160).
    for (int use : {0, 1}) {
        AppSettings s = Configured(use);
        CTestAppDlg dlg(s);
        EXPECT_EQ(dlg.windowTitle(), "Configure Test Application");
        EXPECT_EQ(Control<QRadioButton>(dlg, "1160")->isChecked(), use == 1);
        EXPECT_EQ(Control<QRadioButton>(dlg, "1159")->isChecked(), use == 0);
        EXPECT_EQ(FieldsEnabled(dlg), use == 1);
        // The path shows even while the shell is chosen.
        EXPECT_EQ(Control<QLineEdit>(dlg, "1043")->text(), "/opt/tools/viewer");
        EXPECT_EQ(Control<QLineEdit>(dlg, "1047")->text(), "-new");
    }
}

TEST(TestAppDlg, RadioButtonsEnableTheApplicationFields)
{
    AppSettings s = Configured(1);
    CTestAppDlg dlg(s);
    Control<QRadioButton>(dlg, "1159")->click();
    EXPECT_FALSE(FieldsEnabled(dlg));
    Control<QRadioButton>(dlg, "1160")->click();
    EXPECT_TRUE(FieldsEnabled(dlg));
    EXPECT_FALSE(Control<QRadioButton>(dlg, "1159")->isChecked());
}

TEST(TestAppDlg, EmptyApplicationIsRefusedWhileUsingAnApplication)
{
    ScriptedMessages messages;
    // Starts with the shell, so that mode, path and parameters all differ from the settings when
    // OK is refused. A dialog that stored some fields before checking the path would show up
    // below.
    AppSettings s = Configured(0);
    CTestAppDlg dlg(s);
    Control<QRadioButton>(dlg, "1160")->click();
    Control<QLineEdit>(dlg, "1043")->clear();
    Control<QLineEdit>(dlg, "1047")->setText("-other");
    dlg.accept();

    EXPECT_EQ(messages.texts, QStringList({"You must enter a filename"}));
    EXPECT_EQ(messages.icons, QList<MessageIcon>({MessageIcon::Warning}));
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // focusWidget() gives the child that last received setFocus(), so this works although the
    // dialog was never shown.
    EXPECT_EQ(dlg.focusWidget(), Control<QLineEdit>(dlg, "1043"));
    EXPECT_EQ(s.useTestApplication, 0);
    EXPECT_EQ(s.testApplication, "/opt/tools/viewer");
    EXPECT_EQ(s.testApplicationCommandLine, "-new");

    // With the shell chosen an empty path is fine, and is stored as it is.
    Control<QRadioButton>(dlg, "1159")->click();
    dlg.accept();
    // Still the one message from the refusal: the second accept() added none.
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(s.useTestApplication, 0);
    EXPECT_EQ(s.testApplication, "");
    EXPECT_EQ(s.testApplicationCommandLine, "-other");
}

TEST(TestAppDlg, SwitchingToTheShellKeepsThePathForLater)
{
    AppSettings s = Configured(1);
    {
        // This dialog is gone before the next one opens, so the path can come back only through
        // the settings.
        CTestAppDlg dlg(s);
        Control<QRadioButton>(dlg, "1159")->click();
        dlg.accept();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(s.useTestApplication, 0);
    EXPECT_EQ(s.testApplication, "/opt/tools/viewer");
    EXPECT_EQ(s.testApplicationCommandLine, "-new");

    CTestAppDlg again(s);
    Control<QRadioButton>(again, "1160")->click();
    EXPECT_EQ(Control<QLineEdit>(again, "1043")->text(), "/opt/tools/viewer");
    again.accept();
    EXPECT_EQ(s.useTestApplication, 1);
}

TEST(TestAppDlg, CancelStoresNothing)
{
    ScriptedFileDialogs dialogs;
    // The browse click takes this answer, so path, parameters and mode have all been changed
    // before the dialog is rejected.
    dialogs.answers << QStringList({"/usr/bin/other"});
    AppSettings s = Configured(1);
    CTestAppDlg dlg(s);
    Control<QPushButton>(dlg, "1044")->click();
    Control<QLineEdit>(dlg, "1047")->setText("-x");
    Control<QRadioButton>(dlg, "1159")->click();
    dlg.reject();
    EXPECT_EQ(s.useTestApplication, 1);
    EXPECT_EQ(s.testApplication, "/opt/tools/viewer");
    EXPECT_EQ(s.testApplicationCommandLine, "-new");
}

TEST(TestAppDlg, BrowseAsksForAnExistingProgramAndTakesItsFullPath)
{
    ScriptedFileDialogs dialogs;
    // No answer is queued yet, which makes the first browse click a cancelled one.
    AppSettings s = Configured(1);
    CTestAppDlg dlg(s);
    auto *app = Control<QLineEdit>(dlg, "1043");

    Control<QPushButton>(dlg, "1044")->click();   // cancelled
    EXPECT_EQ(app->text(), "/opt/tools/viewer");
    ASSERT_EQ(dialogs.requests.size(), 1);
    // A reference into the list of requests, read before the next click, because a further request
    // could move the elements.
    const FileDialogRequest &r = dialogs.requests[0];
    EXPECT_EQ(r.mode, FileDialogRequest::Open);
    EXPECT_EQ(r.parent, &dlg);
    EXPECT_EQ(r.filter, LoadString(IDS_EXE_FILTER));
    EXPECT_EQ(r.initialPath, "/opt/tools/viewer");
    EXPECT_TRUE(r.defaultSuffix.isEmpty());
    EXPECT_TRUE(r.offerExecutables);

    // An absolute path in the form of the running system. The file need not exist, since the
    // scripted dialog just returns the name.
    const QString chosen = QDir::current().absoluteFilePath("bin/my viewer");
    dialogs.answers << QStringList({chosen});
    Control<QPushButton>(dlg, "1044")->click();
    EXPECT_EQ(app->text(), QDir::toNativeSeparators(chosen));
    EXPECT_EQ(s.testApplication, "/opt/tools/viewer");   // stored on OK only
}

#ifndef Q_OS_WIN
// Lists what the user would see in a directory. The names are read through the proxy, where the
// filtering takes place, so the directory's index must first be mapped from the file system model.
// The sort is case-sensitive and puts "SETUP.EXE" before "notes.txt"; expected lists must be
// written in that order.
QStringList ShownNames(QFileDialog &dlg, const QString &dir)
{
    auto *proxy = dlg.proxyModel();
    auto *files = qobject_cast<QFileSystemModel *>(proxy->sourceModel());
    const QModelIndex root = proxy->mapFromSource(files->index(dir));
    QStringList names;
    for (int row = 0; row < proxy->rowCount(root); ++row) names << proxy->index(row, 0, root).data().toString();
    names.sort();
    return names;
}

TEST(TestAppDlg, ExecutableFilterAlsoShowsFilesMarkedExecutable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"tool", "SETUP.EXE", "notes.txt"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // "tool" has no .exe ending and can pass the filter only by this permission. "SETUP.EXE"
    // passes by its name, in spite of the capitals, and "notes.txt" by neither.
    QFile::setPermissions(dir.filePath("tool"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));

    FileDialogRequest r;
    r.filter = LoadString(IDS_EXE_FILTER);
    r.offerExecutables = true;
    QFileDialog dlg;
    SetUpFileDialog(dlg, r);
    dlg.setDirectory(dir.path());
    ASSERT_NE(dlg.proxyModel(), nullptr);

    // The file system model fills in the background.
    const QStringList all = {"SETUP.EXE", "notes.txt", "sub", "tool"};
    auto *files = qobject_cast<QFileSystemModel *>(dlg.proxyModel()->sourceModel());
    // Counts the rows of the source model. The proxy hides "notes.txt" and would stay at three, so
    // waiting for all four names there would not end well.
    WaitFor([&] { return files->rowCount(files->index(dir.path())) >= all.size(); });
    EXPECT_EQ(ShownNames(dlg, dir.path()), QStringList({"SETUP.EXE", "sub", "tool"}));

    const QStringList filters = dlg.nameFilters();
    ASSERT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters[1].startsWith("All Files"));
    dlg.selectNameFilter(filters[1]);
    emit dlg.filterSelected(filters[1]);   // as the dialog does when the user picks it
    EXPECT_EQ(ShownNames(dlg, dir.path()), all);
}
#endif

} // namespace
