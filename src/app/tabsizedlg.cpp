/*
 * Edits a tab size that belongs to the caller. The constructor fills a line edit, paired with a
 * spin control, from the referenced int, and accept parses the text and writes the result back
 * through the same reference. Cancel goes to reject, which leaves the int alone. The int must
 * outlive the dialog.
 */
#include "tabsizedlg.h"
#include "framework/messages.h"
#include "framework/updowncontrol.h"
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CTabSizeDlg::CTabSizeDlg(int &tabSize, QWidget *parent)
    : QDialog(parent), tabSize_(tabSize), value_(new QLineEdit(this)), spin_(new UpDownControl(value_, this))
{
    setWindowTitle("Tab Size");
    value_->setObjectName("1007");
    value_->setMaximumWidth(value_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    spin_->setObjectName("1008");
    spin_->SetRange(1, 32767);
    spin_->SetPosition(tabSize_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    connect(buttons, &QDialogButtonBox::accepted, this, &CTabSizeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTabSizeDlg::reject);

    auto *field = new QHBoxLayout;
    field->setSpacing(0);
    field->addWidget(value_);
    field->addWidget(spin_);
    field->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Enter the size, in characters, to use for each tab stop:", this));
    layout->addLayout(field);
    layout->addWidget(buttons);
    value_->setFocus();
    value_->selectAll();
}

void CTabSizeDlg::accept()
{
    // Not a number reads as 0; above the spinner's range is allowed when typed.
    bool ok = false;
    // toInt returns 0 and clears `ok` for an empty text, for letters and for a number too large
    // for an int. Blanks around the number are trimmed first, so " 8 " is stored as 8, while "0"
    // and "4x" lead to the warning.
    const int size = value_->text().trimmed().toInt(&ok);
    if (ok && size >= 1) {
        tabSize_ = size;
        QDialog::accept();
        return;
    }
    ShowMessage("The tab size must be at least 1 character", MessageIcon::Warning, MessageButtons::Ok, this);
    value_->setFocus();
    value_->selectAll();
}
