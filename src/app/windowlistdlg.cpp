/*
 * Shows the titles in one list with a row preselected, and chosen() reads the picked row straight
 * from that list, so it must be called while the dialog still exists.
 */
#include "windowlistdlg.h"
#include "editor/dialogsupport.h"
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CWindowListDlg::CWindowListDlg(const QStringList &titles, int current, QWidget *parent)
    : QDialog(parent), list_(new QListWidget(this))
{
    setWindowTitle("Select Window");
    list_->setObjectName("windows");
    list_->addItems(titles);
    list_->setCurrentRow(current);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto *label = new QLabel("&Select window:", this);
    // A label takes no focus itself, so Alt+S goes to the list.
    label->setBuddy(list_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_);
    layout->addWidget(MakeOkCancelButtons(this));
    list_->setFocus();
}

int CWindowListDlg::chosen() const { return list_->currentRow(); }
