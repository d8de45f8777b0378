/*
 * Lets the user choose how a page is tested and edits the settings behind that choice. The
 * constructor loads the widgets from the settings, UpdateEnabled ties the application fields to
 * their radio button, Browse fills in the path, and accept writes everything back. The dialog
 * works on the caller's settings object through a reference, so that object must outlive it.
 * Nothing is written until accept has passed its check, so Cancel leaves the settings as they
 * were.
 */
#include "testappdlg.h"
#include "core/appsettings.h"
#include "core/stringids.h"
#include "framework/dialogkeys.h"
#include "framework/filedialogs.h"
#include "framework/messages.h"
#include "framework/strings.h"
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CTestAppDlg::CTestAppDlg(AppSettings &settings, QWidget *parent)
    : QDialog(parent), settings_(settings), useShell_(new QRadioButton("Use default shell association")),
      useApplication_(new QRadioButton("Use application")), application_(new QLineEdit),
      browse_(new QPushButton("B&rowse")), parameters_(new QLineEdit)
{
    setWindowTitle("Configure Test Application");
    useShell_->setObjectName("1159");
    useApplication_->setObjectName("1160");
    application_->setObjectName("1043");
    browse_->setObjectName("1044");
    parameters_->setObjectName("1047");
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then open
    // the file dialog instead of pressing OK.
    browse_->setAutoDefault(false);

    auto *appLabel = new QLabel("Test &application:");
    // The buddy gives the label's mnemonic a target: Alt+A moves the focus to the path field.
    appLabel->setBuddy(application_);
    auto *paramsLabel = new QLabel("&Command-line parameters:");
    paramsLabel->setBuddy(parameters_);

    auto *frame = new QGroupBox;
    auto *grid = new QGridLayout(frame);
    grid->addWidget(appLabel, 0, 0, 1, 2);
    grid->addWidget(application_, 1, 0);
    grid->addWidget(browse_, 1, 1);
    grid->addWidget(paramsLabel, 2, 0, 1, 2);
    grid->addWidget(parameters_, 3, 0, 1, 2);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");

    // Widgets made without a parent get one from the layouts: the grid hands its own to the group
    // box, this layout hands the rest to the dialog. Both radio buttons thus become children of
    // the same parent, which is what makes them exclude each other.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(useShell_);
    layout->addWidget(useApplication_);
    layout->addWidget(frame);
    layout->addWidget(buttons);

    (settings.useTestApplication != 0 ? useApplication_ : useShell_)->setChecked(true);
    TabToCheckedRadioButtons(this);
    application_->setText(settings.testApplication);
    parameters_->setText(settings.testApplicationCommandLine);
    // Called directly because `toggled` is connected only below, so the setChecked above has not
    // reached UpdateEnabled.
    UpdateEnabled();

    // One connection is enough: the radio buttons exclude each other, so choosing either one
    // toggles useApplication_.
    connect(useApplication_, &QRadioButton::toggled, this, &CTestAppDlg::UpdateEnabled);
    connect(browse_, &QPushButton::clicked, this, &CTestAppDlg::Browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTestAppDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTestAppDlg::reject);
}

void CTestAppDlg::UpdateEnabled()
{
    const bool on = useApplication_->isChecked();
    application_->setEnabled(on);
    browse_->setEnabled(on);
    parameters_->setEnabled(on);
}

void CTestAppDlg::Browse()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Open;
    request.parent = this;
    request.filter = LoadString(IDS_EXE_FILTER);
    request.initialPath = application_->text();
    request.offerExecutables = true;
    const QStringList chosen = RunFileDialog(request);
    // An empty list means nothing was chosen, and the text already in the field stays.
    if (chosen.isEmpty()) return;
    // The full path as chosen: no relative path, no slash conversion.
    application_->setText(QDir::toNativeSeparators(QFileInfo(chosen.first()).absoluteFilePath()));
}

void CTestAppDlg::accept()
{
    const bool useApplication = useApplication_->isChecked();
    // A program is required only when it is going to be used; with the shell chosen, an empty
    // field is accepted and stored.
    if (useApplication && application_->text().isEmpty()) {
        ShowMessage(LoadString(IDS_NEED_FILENAME), MessageIcon::Warning, MessageButtons::Ok, this);
        application_->setFocus();
        return;
    }
    // The path is kept even when the shell is chosen, so switching back shows it again.
    settings_.useTestApplication = useApplication ? 1 : 0;
    settings_.testApplication = application_->text();
    settings_.testApplicationCommandLine = parameters_->text();
    QDialog::accept();
}
