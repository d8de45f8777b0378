/*
 * Builds the numeric rows of the wizard dialogs and moves numbers in and out of their edits. A row
 * is made in two stages: MakeNumberRow creates the widgets with their ids, then MakeSizeRow or
 * MakeCountRow connects them by those ids and sets the spin's range. ReadNumberField does not
 * check that range, so a caller that needs a limit applies it to the result.
 */
#include "numberfield.h"
#include "editor/dialogsupport.h"
#include "framework/updowncontrol.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>

QLineEdit *MakeNumberEdit(int id, QWidget *parent) { return WithId(new QLineEdit(parent), id); }

int32_t ReadNumberField(const QLineEdit *edit)
{
    bool ok = false;
    // A null edit leaves ok false, just as text that does not parse does, so both read as 0.
    const int32_t value = edit ? edit->text().toInt(&ok) : 0;
    return ok ? value : 0;
}

void SetNumberField(QLineEdit *edit, int32_t value)
{
    if (edit) edit->setText(QString::number(value));
}

QWidget *NumberFieldBox(QLineEdit *edit, UpDownControl *spin)
{
    // Moving the edit into the box would send it to the end of the Tab order;
    // it keeps its place after the control created before it.
    QWidget *before = edit->previousInFocusChain();
    auto *box = new QWidget(edit->parentWidget());
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);   // one line high in any layout
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QString(8, u'0')));
    spin->setFixedHeight(edit->sizeHint().height());
    row->addWidget(edit);
    row->addWidget(spin);
    row->addStretch();
    // A widget alone in its focus chain is its own predecessor, and then there is no order to
    // restore.
    if (before && before != edit) QWidget::setTabOrder(before, edit);
    return box;
}

void SetPercentRange(UpDownControl *spin, bool percent)
{
    if (spin) spin->SetRange(1, percent ? 100 : 32767);
}

void ConnectPercentBox(QWidget *dialog, int boxId, int spinId)
{
    auto *box = DialogItem<QAbstractButton>(dialog, boxId);
    auto *spin = DialogItem<UpDownControl>(dialog, spinId);
    if (!box || !spin) return;
    // The spin is the connection's context object and the box its sender, so the handler ends with
    // whichever goes first and the captured pointers stay valid.
    QObject::connect(box, &QAbstractButton::clicked, spin, [box, spin] { SetPercentRange(spin, box->isChecked()); });
}

static NumberRow MakeNumberRow(QWidget *dialog, const QString &text, int boxId, int editId, int spinId)
{
    NumberRow row{};
    // The box is created before the edit so that NumberFieldBox finds it as the edit's predecessor
    // in the Tab order.
    row.box = WithId(new QCheckBox(text, dialog), boxId);
    row.edit = MakeNumberEdit(editId, dialog);
    row.spin = WithId(new UpDownControl(row.edit, dialog), spinId);
    row.field = NumberFieldBox(row.edit, row.spin);
    return row;
}

NumberRow MakeSizeRow(QWidget *dialog, const QString &text, int boxId, int editId, int spinId, int percentId)
{
    NumberRow row = MakeNumberRow(dialog, text, boxId, editId, spinId);
    row.percent = WithId(new QCheckBox(QObject::tr("Percent"), dialog), percentId);
    ConnectEnabling(dialog, boxId, {editId, spinId, percentId});
    // The lookup by id happens at once, so the Percent box and the spin must already exist here.
    ConnectPercentBox(dialog, percentId, spinId);
    SetPercentRange(row.spin, false);
    return row;
}

NumberRow MakeCountRow(QWidget *dialog, const QString &text, int boxId, int editId, int spinId)
{
    NumberRow row = MakeNumberRow(dialog, text, boxId, editId, spinId);
    ConnectEnabling(dialog, boxId, {editId, spinId});
    row.spin->SetRange(0, 32767);
    return row;
}
