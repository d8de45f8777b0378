/*
 * Runs the table dialog as a round trip between a TableTagInfo and its controls. The constructor
 * creates the controls, connects their handlers and only then loads the record, because
 * SetCheckFlags relies on those handlers to bring each row into line with its box. accept() reads
 * everything back into a fresh record, replaces the caller's with it and then closes the dialog.
 * The check boxes are mostly reached by id through kTableFlagTable, so the ids here and in that
 * table must agree.
 */
#include "tabledlg.h"
#include "core/combohistory.h"
#include "core/stringids.h"
#include "editor/dialogsupport.h"
#include "framework/updowncontrol.h"
#include "wizards/numberfield.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

// The dialog keeps the record pointer and writes through it in accept(), so the record must
// outlive the dialog.
CTableDlg::CTableDlg(QWidget *parent, TableTagInfo *record, const WizardContext &ctx)
    : QDialog(parent), record_(record), ctx_(ctx), backgroundColor_(record->backgroundColor),
      borderColor_(record->borderColor), raisedBorderColor_(record->raisedBorderColor),
      depressedBorderColor_(record->depressedBorderColor)
{
    setWindowTitle(tr("Table"));

    // No member keeps the check boxes of these rows; loading and saving find them by the first and
    // last ids of a size row and the first id of a count row.
    const NumberRow width = MakeSizeRow(this, tr("&Width:"), 1055, 1123, 1056, 1103);
    const NumberRow height = MakeSizeRow(this, tr("&Height:"), 1003, 1052, 1053, 1104);
    const NumberRow border = MakeCountRow(this, tr("&Border height:"), 1057, 1124, 1061);
    width_ = width.edit;
    height_ = height.edit;
    border_ = border.edit;
    auto *imageBox = WithId(new QCheckBox(tr("Background &image:"), this), 1059);
    backgroundImage_ = MakeHistoryCombo(1011, this);
    auto *browse = MakeButton(1166, tr("Browse"), this);

    // Each colour: its checkbox, its swatch and its Change button.
    auto *colors = new QGroupBox(tr("Colors:"), this);
    auto *colorGrid = new QGridLayout(colors);
    // Each row points at the dialog's own colour member, the same one accept() reads, so a chosen
    // colour needs no copying back.
    const struct {
        int box, swatch, change;
        const char *text;
        COLORREF *color;
    } colorRows[] = {
        {1006, 1065, 1066, "Back&ground:", &backgroundColor_},
        {1063, 1094, 1070, "B&order:", &borderColor_},
        {1064, 1068, 1071, "&Raised border:", &raisedBorderColor_},
        {1067, 1069, 1072, "&Depressed border:", &depressedBorderColor_},
    };
    for (int i = 0; i < 4; ++i) {
        const auto &c = colorRows[i];
        auto *box = WithId(new QCheckBox(tr(c.text), colors), c.box);
        // The swatch shows its colour whatever the box says.
        const ColorChoice choice = MakeColorChoice(colors, c.swatch, c.change, tr("Change"), c.color, ctx_.profile);
        choice.swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);   // a white swatch still shows its place
        // Two colours share a grid row and each takes three columns: i = 1 lands in row 0 from
        // column 3, i = 2 in row 1 from column 0.
        const int row = i / 2, column = 3 * (i % 2);
        colorGrid->addWidget(box, row, column);
        colorGrid->addWidget(choice.swatch, row, column + 1);
        colorGrid->addWidget(choice.change, row, column + 2);
        // The box governs only the Change button; an unticked colour keeps its value and is still
        // saved.
        ConnectEnabling(this, c.box, {c.change});
    }

    auto *alignBox = WithId(new QCheckBox(tr("&Alignment:"), this), 1060);
    alignment_ = MakeDropDownList(1021, {"Center", "Left", "Right"}, this);
    auto *valignBox = WithId(new QCheckBox(tr("&Vertical Align:"), this), 1058);
    verticalAlignment_ = MakeDropDownList(1022, {"Bottom", "Top"}, this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(width.box, 0, 0);
    grid->addWidget(width.field, 0, 1);
    grid->addWidget(width.percent, 0, 2);
    grid->addWidget(height.box, 1, 0);
    grid->addWidget(height.field, 1, 1);
    grid->addWidget(height.percent, 1, 2);
    grid->addWidget(border.box, 2, 0);
    grid->addWidget(border.field, 2, 1);
    grid->addWidget(imageBox, 3, 0);
    grid->addWidget(backgroundImage_, 3, 1, 1, 3);
    grid->addWidget(browse, 3, 4);
    grid->addWidget(colors, 4, 0, 1, 5);
    auto *alignRow = new QHBoxLayout;
    alignRow->addWidget(alignBox);
    alignRow->addWidget(alignment_);
    alignRow->addSpacing(alignBox->fontMetrics().averageCharWidth() * 4);
    alignRow->addWidget(valignBox);
    alignRow->addWidget(verticalAlignment_);
    alignRow->addStretch();
    grid->addLayout(alignRow, 5, 0, 1, 5);

    // The rows and cells to write inside the table; none: the table element alone.
    rows_ = MakeNumberEdit(1200, this);
    auto *rowsSpin = WithId(new UpDownControl(rows_, this), 1201);
    QWidget *rowsField = NumberFieldBox(rows_, rowsSpin);
    columns_ = MakeNumberEdit(1202, this);
    auto *columnsSpin = WithId(new UpDownControl(columns_, this), 1203);
    QWidget *columnsField = NumberFieldBox(columns_, columnsSpin);
    // These two fields have no check box and no flag bit: a count of 0 rows is what turns the
    // cells off, so the range starts at 0.
    rowsSpin->SetRange(0, kMaxTableCells);
    columnsSpin->SetRange(0, kMaxTableCells);
    headerRow_ = WithId(new QCheckBox(tr("Firs&t row as header"), this), 1204);
    auto *rowsLabel = new QLabel(tr("Row&s:"), this), *columnsLabel = new QLabel(tr("Colum&ns:"), this);
    // The edits have no check box to carry a shortcut key, so the labels' mnemonics pass the focus
    // to them.
    rowsLabel->setBuddy(rows_);
    columnsLabel->setBuddy(columns_);
    auto *cellsRow = new QHBoxLayout;
    cellsRow->addWidget(rowsLabel);
    cellsRow->addWidget(rowsField);
    cellsRow->addWidget(columnsLabel);
    cellsRow->addWidget(columnsField);
    cellsRow->addWidget(headerRow_);
    cellsRow->addStretch();
    grid->addLayout(cellsRow, 6, 0, 1, 5);
    grid->addWidget(MakeOkCancelButtons(this), 7, 0, 1, 5);
    // Column 3 has no widget of its own, only ones that span it, so it takes the spare width and
    // the number rows stay together at the left.
    grid->setColumnStretch(3, 1);

    // Click handlers; SetCheckFlags below runs them once for every box.
    ConnectEnabling(this, 1059, {1011, 1166});
    ConnectEnabling(this, 1060, {1021});
    ConnectEnabling(this, 1058, {1022});
    ConnectBrowse(browse, IDS_IMAGE_FILTER, backgroundImage_, ctx_);

    SetNumberField(border_, record_->border);
    SelectListIndex(alignment_, record_->alignment);
    SelectListIndex(verticalAlignment_, record_->verticalAlignment);
    LoadComboHistory(ctx_.profile, kImageHistory, backgroundImage_);
    // Set after the history is loaded, so that the record's image is what the edit shows, whatever
    // the list holds.
    backgroundImage_->setEditText(record_->backgroundImage);
    SetCheckFlags(this, record_->flags, kTableFlagTable);
    // The sizes follow SetCheckFlags because its run of the Percent handlers changes the spins'
    // ranges; the record's numbers are thus the last thing written to the edits.
    SetNumberField(width_, record_->width);
    SetNumberField(height_, record_->height);
    SetNumberField(rows_, record_->rows);
    SetNumberField(columns_, record_->columns);
    // The header box is not in kTableFlagTable, so it is loaded here and read in accept() by
    // itself.
    headerRow_->setChecked(record_->headerRow);
}

void CTableDlg::accept()
{
    // Every field is read whether or not its box is ticked, so a value behind an unticked box is
    // there again when the dialog reopens.
    TableTagInfo info;
    info.width = ReadNumberField(width_);
    info.height = ReadNumberField(height_);
    info.border = ReadNumberField(border_);
    info.backgroundImage = backgroundImage_->currentText();
    // With nothing selected the index is -1, which becomes 255 here; that lies outside the word
    // lists, and the tag builder finds no word for it.
    info.alignment = static_cast<uint8_t>(alignment_->currentIndex());
    info.verticalAlignment = static_cast<uint8_t>(verticalAlignment_->currentIndex());
    info.backgroundColor = backgroundColor_;
    info.borderColor = borderColor_;
    info.raisedBorderColor = raisedBorderColor_;
    info.depressedBorderColor = depressedBorderColor_;
    ReadCheckFlags(this, &info.flags, kTableFlagTable);
    // A typed number beyond the spin's range still gives a table the page can hold.
    info.rows = std::clamp(ReadNumberField(rows_), 0, kMaxTableCells);
    // A typed 250 is saved as 100 and a negative number as 0. A 0 stays 0 in the record;
    // BuildTableTags raises it to one cell when there are rows.
    info.columns = std::clamp(ReadNumberField(columns_), 0, kMaxTableCells);
    info.headerRow = headerRow_->isChecked();
    *record_ = info;

    // Only an image that is in use enters the history; a name behind an unticked box is kept in
    // the record alone.
    if (info.flags & TableTagInfo::EmitBackground) {
        AddToComboHistory(backgroundImage_, info.backgroundImage);
        SaveComboHistory(ctx_.profile, kImageHistory, backgroundImage_);
    }
    QDialog::accept();
}
