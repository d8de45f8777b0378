/*
 * Shows a frame record in a dialog and writes it back on OK. The constructor builds the controls,
 * connects them and only then loads the record; accept() checks the two required texts and reads
 * everything back. The record belongs to the caller and is replaced in one assignment at the end,
 * so a refused OK or a Cancel leaves it untouched. The flag bits travel through kFrameFlagTable,
 * so the checkbox numbers given here must match that table.
 */
#include "framedlg.h"
#include "core/stringids.h"
#include "editor/dialogsupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CFrameDlg::CFrameDlg(QWidget *parent, FrameTagInfo *record, const WizardContext &ctx)
    : QDialog(parent), record_(record), ctx_(ctx)
{
    setWindowTitle(tr("Frame"));
    name_ = WithId(new QLineEdit(this), 1070);
    source_ = WithId(new QLineEdit(this), 1071);
    auto *browse = MakeButton(1085, tr("&Browse"), this);
    width_ = MakeSizeRow(this, tr("&Width:"), 1055, 1123, 1056, 1103);
    height_ = MakeSizeRow(this, tr("&Height:"), 1003, 1052, 1053, 1104);
    auto *alignBox = WithId(new QCheckBox(tr("&Alignment:"), this), 1099);
    // The order must follow kFrameAlignWords, since the list position is what gets stored: Right
    // is index 1, which is written as "right".
    alignment_ = MakeDropDownList(1100, {"Left", "Right"}, this);
    auto *border = WithId(new QCheckBox(tr("B&order"), this), 1094);
    auto *resize = WithId(new QCheckBox(tr("Allow &resize"), this), 1093);
    auto *scroll = WithId(new QCheckBox(tr("&Scroll"), this), 1095);

    auto *grid = new QGridLayout(this);
    grid->addWidget(MakeLabel(tr("&Name:"), name_), 0, 0);
    grid->addWidget(name_, 0, 1, 1, 3);
    grid->addWidget(MakeLabel(tr("Source &file:"), source_), 1, 0);
    grid->addWidget(source_, 1, 1, 1, 2);
    grid->addWidget(browse, 1, 3);
    grid->addWidget(width_.box, 2, 0);
    grid->addWidget(width_.field, 2, 1);
    grid->addWidget(width_.percent, 2, 2);
    grid->addWidget(height_.box, 3, 0);
    grid->addWidget(height_.field, 3, 1);
    grid->addWidget(height_.percent, 3, 2);
    grid->addWidget(alignBox, 4, 0);
    grid->addWidget(alignment_, 4, 1, 1, 2);
    grid->addWidget(border, 5, 0);
    grid->addWidget(resize, 5, 1, 1, 2);
    grid->addWidget(scroll, 5, 3);
    grid->addWidget(MakeOkCancelButtons(this), 6, 0, 1, 4);

    ConnectEnabling(this, 1099, {1100});
    ConnectBrowse(browse, IDS_HTML_FILTER, source_, ctx_);

    name_->setText(record_->name);
    source_->setText(record_->source);
    SelectListIndex(alignment_, record_->alignment);
    // This runs the checkboxes' handlers, so ConnectEnabling has to come first for the alignment
    // list to open enabled or disabled as its box says. The numbers follow, so that no handler run
    // here can change them after they are set.
    SetCheckFlags(this, record_->flags, kFrameFlagTable);
    SetNumberField(width_.edit, record_->width);
    SetNumberField(height_.edit, record_->height);
}

void CFrameDlg::accept()
{
    // A refusal returns before QDialog::accept(), which keeps the dialog open. Only an empty text
    // is refused; one made of blanks passes.
    if (name_->text().isEmpty()) return RefuseField(name_, IDS_NEED_OBJECT_NAME);
    if (source_->text().isEmpty()) return RefuseField(source_, IDS_NEED_FILENAME);

    FrameTagInfo info;
    info.name = name_->text();
    info.source = source_->text();
    info.width = ReadNumberField(width_.edit);
    info.height = ReadNumberField(height_.edit);
    info.alignment = static_cast<uint8_t>(alignment_->currentIndex());
    ReadCheckFlags(this, &info.flags, kFrameFlagTable);
    *record_ = info;
    QDialog::accept();
}
