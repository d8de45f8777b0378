/*
 * Builds the whole dialog in its constructor: the widgets first, then the layouts that place them
 * from top to bottom. The names thanked and both addresses come through LoadString, while the
 * other text is written here. Every widget ends up a child of the dialog and is freed with it. The
 * one signal connected is that of the OK button, which closes the dialog.
 */
#include "aboutdlg.h"
#include "aboutlist.h"
#include "core/stringids.h"
#include "framework/strings.h"
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *AddressField(const QString &objectName, const QString &text, QWidget *parent)
{
    // Selectable and copyable, not changeable.
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    // A line edit given text leaves its cursor at the end; moving it back shows a long address
    // from its start.
    edit->setCursorPosition(0);
    return edit;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("About Marrowquill...");

    auto *icon = new QLabel(this);
    icon->setObjectName("128");
    icon->setPixmap(QIcon(":/marrowquill.svg").pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto *version = new QLabel("Marrowquill\nVersion 3.0 - Beta 3\nLast modified on 6/24/96", this);

    auto *note = new QLabel("Thank you for using Marrowquill. It is free: you may use it and give copies of it "
                            "to anyone, at no charge. It comes with no warranty of any kind; you use it at "
                            "your own risk.",
                            this);
    note->setObjectName("1044");
    note->setWordWrap(true);

    auto *thanks = new QListWidget(this);
    thanks->setObjectName("1010");
    thanks->setSelectionMode(QAbstractItemView::NoSelection);
    thanks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The list widget does not sort, so the names stand in the order ThanksListNames returns.
    thanks->addItems(ThanksListNames(LoadString(IDS_TESTERS)));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName("1");
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(version, 1);
    // Made with the dialog as parent, this becomes its layout; top has no parent until addLayout
    // takes it over.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(note);
    layout->addWidget(new QLabel("Special thanks to the Vellicor Beta Team:", this));
    layout->addWidget(thanks);
    layout->addWidget(new QLabel("Visit the Vellicor homepage at the following address:", this));
    layout->addWidget(AddressField("1036", LoadString(IDS_HOMEPAGE), this));
    layout->addWidget(new QLabel("Please direct email to the following address:", this));
    layout->addWidget(AddressField("1035", LoadString(IDS_EMAIL), this));
    layout->addWidget(buttons);
    // The list and the address fields can take the focus too, so OK is given it outright.
    ok->setFocus();
}
