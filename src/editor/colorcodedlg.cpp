/*
 * Holds the colour being chosen in working_ and leaves the caller's variable alone until accept().
 * The named list and the Custom button both go through SetWorkingColor, which repaints the swatch,
 * so what is shown and what OK would store stay the same. The caller's colour and the store are
 * kept by reference and must outlive the dialog.
 */
#include "colorcodedlg.h"
#include "editor/dialogsupport.h"
#include "framework/colordialog.h"
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

CColorCodeDlg::CColorCodeDlg(QWidget *parent, COLORREF &color, ProfileStore &store)
    : QDialog(parent), color_(color), working_(color), store_(store)
{
    setWindowTitle(tr("Generate Color Code"));

    auto *frame = WithId(new QFrame(this), 1008);
    frame->setFrameShape(QFrame::NoFrame);   // the colour fills the whole swatch
    frame->setMinimumSize(64, 64);
    frame->setEnabled(false);
    swatch_ = frame;

    list_ = WithId(new QListWidget(this), 1009);
    for (const NamedColor &row : NamedColorTable) list_->addItem(QString::fromLatin1(row.name));
    list_->setCurrentRow(-1);   // nothing selected, even when the colour is a named one
    list_->setMinimumHeight(list_->sizeHintForRow(0) * list_->count() + 2 * list_->frameWidth());

    auto *custom = WithId(new QPushButton(tr("Custo&m"), this), 1010);
    custom->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(swatch_, 0, 0);
    layout->addWidget(custom, 1, 0, Qt::AlignTop);
    layout->addWidget(list_, 0, 1, 2, 1);
    layout->addWidget(MakeOkCancelButtons(this), 2, 0, 1, 2);

    connect(list_, &QListWidget::itemSelectionChanged, this, &CColorCodeDlg::OnSelectionChanged);
    connect(custom, &QPushButton::clicked, this, &CColorCodeDlg::OnCustom);
    PaintColorSwatch(swatch_, working_);
}

void CColorCodeDlg::SetWorkingColor(COLORREF color)
{
    working_ = color;
    PaintColorSwatch(swatch_, working_);
}

void CColorCodeDlg::OnSelectionChanged()
{
    // Clearing the selection also brings the handler here; the working colour then stays.
    const QList<QListWidgetItem *> selected = list_->selectedItems();
    // The row doubles as the index into NamedColorTable, so the list must keep the table's order
    // and must not be sorted.
    if (!selected.isEmpty()) SetWorkingColor(NamedColorTable[list_->row(selected.first())].color);
}

void CColorCodeDlg::OnCustom()
{
    CustomColors custom = LoadCustomColors(store_);
    ColorDialogRequest request{this, ToQColor(working_), {}};
    for (COLORREF c : custom) request.customColors << ToQColor(c);
    const ColorDialogAnswer answer = RunColorDialog(request);
    if (!answer.accepted) return;
    // Bounded by both sizes: if fewer colours come back, the remaining slots keep their loaded
    // values.
    for (size_t i = 0; i < custom.size() && i < size_t(answer.customColors.size()); ++i)
        custom[i] = ToColorRef(answer.customColors[i]);
    // Saved at once, so the custom colours persist even when this dialog is then cancelled.
    SaveCustomColors(store_, custom);
    SetWorkingColor(ToColorRef(answer.color));
}

void CColorCodeDlg::accept()
{
    // Stored before the base call, so slots on accepted() already see the new colour.
    color_ = working_;
    QDialog::accept();
}
