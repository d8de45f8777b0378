/*
 * Fills the controls of two dialogs from a record they do not own and writes the values back on
 * OK. In both, the constructor builds the controls and then loads the record, while accept()
 * checks the one required field before it stores anything. The record pointer is kept until then,
 * so the record must outlive the dialog. A cancelled dialog leaves the record as it was, since
 * accept() is where it is written.
 */
#include "formdlg.h"
#include "core/combohistory.h"
#include "core/stringids.h"
#include "editor/dialogsupport.h"
#include "framework/dialogkeys.h"
#include "framework/updowncontrol.h"
#include "wizards/numberfield.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CFormDlg::CFormDlg(QWidget *parent, FormTagInfo *record, const WizardContext &ctx)
    : QDialog(parent), record_(record), ctx_(ctx)
{
    setWindowTitle(tr("Form"));

    action_ = MakeHistoryCombo(1145, this);
    auto *actionLabel = MakeLabel(tr("&Action:"), action_);
    auto *method = new QGroupBox(tr("&Method:"), this);
    // Kept as a member because accept() reads the method from this button alone: Post is stored
    // whenever Get is not checked.
    get_ = WithId(new QRadioButton(tr("Get"), method), 1146);
    auto *post = WithId(new QRadioButton(tr("Post"), method), 1147);
    auto *methodRow = new QHBoxLayout(method);
    methodRow->addWidget(get_);
    methodRow->addWidget(post);
    methodRow->addStretch();

    auto *grid = new QGridLayout(this);
    grid->addWidget(actionLabel, 0, 0);
    grid->addWidget(action_, 0, 1);
    grid->addWidget(method, 1, 0, 1, 2);
    grid->addWidget(MakeOkCancelButtons(this), 2, 0, 1, 2);

    LoadComboHistory(ctx_.profile, kFormActionHistory, action_);
    action_->setEditText(record_->action);
    (record_->post ? post : get_)->setChecked(true);
    TabToCheckedRadioButtons(this);
}

void CFormDlg::accept()
{
    // The check stands before the first store, so a refused OK changes neither the record nor the
    // history.
    if (action_->currentText().isEmpty()) return RefuseField(action_, IDS_NEED_ACTION);
    record_->action = action_->currentText();
    record_->post = !get_->isChecked();
    // The action has to be in the list before the list is saved, or the stored history would lack
    // it.
    AddToComboHistory(action_, record_->action);
    SaveComboHistory(ctx_.profile, kFormActionHistory, action_);
    QDialog::accept();
}

CFormSelectDlg::CFormSelectDlg(QWidget *parent, FormSelectTagInfo *record, const WizardContext &)
    : QDialog(parent), record_(record)
{
    setWindowTitle(tr("Form Select"));

    auto *itemsBox = new QGroupBox(tr("&List items:"), this);
    items_ = WithId(new QListWidget(itemsBox), 1078);
    items_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    item_ = WithId(new QLineEdit(itemsBox), 1127);
    add_ = MakeButton(1006, tr("&Add"), itemsBox);
    remove_ = MakeButton(1007, tr("&Remove"), itemsBox);
    // Both start disabled because the signals that enable them come with a change of text or
    // selection, and a new dialog has neither.
    add_->setEnabled(false);
    remove_->setEnabled(false);
    name_ = WithId(new QLineEdit(this), 1070);
    auto *nameLabel = MakeLabel(tr("&Name:"), name_);
    size_ = MakeNumberEdit(1052, this);
    auto *sizeSpin = WithId(new UpDownControl(size_, this), 1053);
    auto *sizeLabel = MakeLabel(tr("&Height (in rows):"), size_);
    multiple_ = WithId(new QCheckBox(tr("Allow &multiple selection"), this), 1077);

    auto *itemsGrid = new QGridLayout(itemsBox);
    itemsGrid->addWidget(items_, 0, 0, 1, 2);
    itemsGrid->addWidget(item_, 1, 0, 1, 2);
    itemsGrid->addWidget(add_, 2, 0);
    itemsGrid->addWidget(remove_, 2, 1);
    auto *fields = new QVBoxLayout;
    fields->addWidget(nameLabel);
    fields->addWidget(name_);
    fields->addWidget(sizeLabel);
    fields->addWidget(NumberFieldBox(size_, sizeSpin));
    fields->addWidget(multiple_);
    fields->addStretch();
    auto *grid = new QGridLayout(this);
    grid->addWidget(itemsBox, 0, 0);
    grid->addLayout(fields, 0, 1);
    grid->addWidget(MakeOkCancelButtons(this), 1, 0, 1, 2);

    connect(item_, &QLineEdit::textChanged, add_, [this](const QString &text) { add_->setEnabled(!text.isEmpty()); });
    connect(items_, &QListWidget::itemSelectionChanged, remove_,
            [this] { remove_->setEnabled(!items_->selectedItems().isEmpty()); });
    connect(add_, &QPushButton::clicked, this, &CFormSelectDlg::OnAdd);
    connect(remove_, &QPushButton::clicked, this, &CFormSelectDlg::OnRemove);

    sizeSpin->SetRange(1, 32767);
    SetNumberField(size_, static_cast<int32_t>(record_->size));
    items_->addItems(record_->items);
    name_->setText(record_->name);
    multiple_->setChecked(record_->multiple != 0);
}

void CFormSelectDlg::OnAdd()
{
    items_->addItem(item_->text());
    // The text stays, selected, so the next typing replaces it.
    item_->setFocus();
    item_->selectAll();
}

void CFormSelectDlg::OnRemove()
{
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems() returns a separate
    // list of pointers, so the removals do not disturb the loop that deletes them.
    qDeleteAll(items_->selectedItems());
    // Drops any selection left after the deletion, so that a second click on Remove does not take
    // an item the user did not pick.
    items_->clearSelection();
    remove_->setEnabled(!items_->selectedItems().isEmpty());
}

void CFormSelectDlg::accept()
{
    if (name_->text().isEmpty()) return RefuseField(name_, IDS_NEED_OBJECT_NAME);
    record_->name = name_->text();
    record_->multiple = multiple_->isChecked() ? 1 : 0;
    record_->size = static_cast<uint32_t>(ReadNumberField(size_));
    // The record still holds the items loaded at opening, and the list widget holds them too.
    // Without the clear, two loaded items and one added would be stored as five.
    record_->items.clear();
    for (int i = 0; i < items_->count(); ++i) record_->items << items_->item(i)->text();
    QDialog::accept();
}
