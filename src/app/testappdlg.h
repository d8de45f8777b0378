#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
struct AppSettings;

// "Configure Test Application": chooses between the desktop's handler and a
// test program of the user's, and that program's parameters. Writes the three
// test application fields of `settings` on OK, and only then.
class CTestAppDlg : public QDialog {
    Q_OBJECT
public:
    explicit CTestAppDlg(AppSettings &settings, QWidget *parent = nullptr);

    // The OK path: validates, stores and closes, or warns and stays open.
    void accept() override;

private:
    void UpdateEnabled();
    void Browse();

    AppSettings &settings_;
    QRadioButton *useShell_;
    QRadioButton *useApplication_;
    QLineEdit *application_;
    QPushButton *browse_;
    QLineEdit *parameters_;
};
