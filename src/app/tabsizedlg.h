#pragma once
#include <QDialog>

class QLineEdit;
class UpDownControl;

// Change Tab Size: edits the tab size in place, and only when OK succeeds.
class CTabSizeDlg : public QDialog {
    Q_OBJECT
public:
    CTabSizeDlg(int &tabSize, QWidget *parent = nullptr);

    // OK: stores a size of at least 1 and closes; otherwise warns and stays open
    // with the text selected.
    void accept() override;

private:
    int &tabSize_;
    QLineEdit *value_;
    UpDownControl *spin_;
};
