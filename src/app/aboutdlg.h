#pragma once
#include <QDialog>

// Help, About: name, version and date, the terms of distribution, the testers
// thanked and the addresses of the makers.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);
};
