/*
 * Builds a dialog listing the dictionary names with the current one selected, and reports the
 * selected name after OK or a double click accepts it.
 */
#include "spelllanguagedlg.h"
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CSpellLanguageDlg::CSpellLanguageDlg(const QStringList &names, const QString &current, QWidget *parent)
    : QDialog(parent), list_(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Spelling Language"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("&Dictionary for pages whose lang names no installed one:"), this);
    label->setBuddy(list_);
    layout->addWidget(label);
    list_->addItems(names);
    const QList<QListWidgetItem *> found = list_->findItems(current, Qt::MatchExactly);
    // A current name that is not listed selects the first row. With an empty list item(0) is null
    // and nothing is selected.
    list_->setCurrentItem(found.isEmpty() ? list_->item(0) : found.first());
    layout->addWidget(list_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
}

// Empty when no row is current, which the Spelling Language command treats like Cancel.
QString CSpellLanguageDlg::chosen() const { return list_->currentItem() ? list_->currentItem()->text() : QString(); }
