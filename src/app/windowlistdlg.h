#pragma once
#include <QDialog>
#include <QStringList>

class QListWidget;

// "More Windows": every open document window by title, to pick the one to
// activate. A double click chooses as OK does.
class CWindowListDlg : public QDialog {
    Q_OBJECT
public:
    CWindowListDlg(const QStringList &titles, int current, QWidget *parent = nullptr);
    int chosen() const;   // the row picked, -1 for none

private:
    QListWidget *list_;
};
