/*
 * Edits a marquee record: the constructor builds the controls and loads them, and accept() gathers
 * them into a new record that replaces the caller's. The background colour takes a path of its
 * own, through working_, while the checkboxes are tied to flag bits by number through
 * kMarqueeFlagTable. The page's markup only decides whether a note is shown; the controls and the
 * stored values are the same either way.
 */
#include "marqueedlg.h"
#include "editor/dialogsupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CMarqueeDlg::CMarqueeDlg(QWidget *parent, MarqueeTagInfo *record, const WizardContext &ctx)
    : QDialog(parent), record_(record), working_(record->background)
{
    setWindowTitle(tr("Marquee"));
    // Qt's default Tab order is the order of creation, so moving these lines changes it; the grid
    // further down only sets positions.
    alignment_ = MakeDropDownList(1021, {"Bottom", "Middle", "Top"}, this);
    behavior_ = MakeDropDownList(1022, {"Alternate", "Scroll", "Slide"}, this);
    direction_ = MakeDropDownList(1023, {"Left", "Right"}, this);
    width_ = MakeSizeRow(this, tr("&Width"), 1055, 1123, 1056, 1103);
    height_ = MakeSizeRow(this, tr("&Height:"), 1003, 1052, 1053, 1104);
    auto *background = WithId(new QCheckBox(tr("Background co&lor:"), this), 1006);
    // The colour choice gets the address of working_, so this must be a member that lives as long
    // as the dialog and not a local of the constructor.
    const ColorChoice color = MakeColorChoice(this, 1008, 1024, tr("&Change"), &working_, ctx.profile);
    scrollAmount_ = MakeCountRow(this, tr("Scroll amount:"), 1113, 1109, 1141);
    scrollDelay_ = MakeCountRow(this, tr("Scroll delay:"), 1114, 1108, 1140);
    loop_ = MakeCountRow(this, tr("&Loop:"), 1115, 1099, 1142);

    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(color.swatch);
    colorRow->addWidget(color.change);
    // The stretch takes up the spare width and keeps the swatch and its button together on the
    // left.
    colorRow->addStretch();

    // The lists on the left, sizes and colour on the right, the counts below.
    auto *grid = new QGridLayout(this);
    grid->addWidget(MakeLabel(tr("&Alignment:"), alignment_), 0, 0);
    grid->addWidget(alignment_, 0, 1);
    grid->addWidget(MakeLabel(tr("&Behavior:"), behavior_), 1, 0);
    grid->addWidget(behavior_, 1, 1);
    grid->addWidget(MakeLabel(tr("&Direction:"), direction_), 2, 0);
    grid->addWidget(direction_, 2, 1);
    grid->addWidget(width_.box, 0, 3);
    grid->addWidget(width_.field, 0, 4);
    grid->addWidget(width_.percent, 0, 5);
    grid->addWidget(height_.box, 1, 3);
    grid->addWidget(height_.field, 1, 4);
    grid->addWidget(height_.percent, 1, 5);
    grid->addWidget(background, 2, 3);
    grid->addLayout(colorRow, 2, 4, 1, 2);
    grid->addWidget(scrollAmount_.box, 3, 0);
    grid->addWidget(scrollAmount_.field, 3, 1);
    grid->addWidget(scrollDelay_.box, 4, 0);
    grid->addWidget(scrollDelay_.field, 4, 1);
    grid->addWidget(loop_.box, 5, 0);
    grid->addWidget(loop_.field, 5, 1);
    grid->addWidget(new QLabel(tr("(0 = infinite)"), this), 5, 2, 1, 2);
    // The note has row 6 to itself, and the buttons stay in row 7 whether it is there or not.
    if (ctx.markup == PageMarkup::Html5)
        grid->addWidget(WithId(new QLabel(tr("The marquee element is obsolete in HTML5: browsers may stop scrolling it."), this), 1210),
                        6, 0, 1, 6);
    grid->addWidget(MakeOkCancelButtons(this), 7, 0, 1, 6);
    // Column 2 is the gap between the two halves; only the loop hint reaches across it.
    grid->setColumnMinimumWidth(2, 12);

    ConnectEnabling(this, 1006, {1024});   // the swatch stays enabled
    SelectListIndex(alignment_, record_->alignment);
    SelectListIndex(behavior_, record_->behavior);
    SelectListIndex(direction_, record_->direction);
    SetNumberField(scrollAmount_.edit, record_->scrollAmount);
    SetNumberField(scrollDelay_.edit, record_->scrollDelay);
    SetNumberField(loop_.edit, record_->loopCount);
    // The handlers run here, so ConnectEnabling has to come before. The two sizes are set
    // afterwards, which leaves the record's numbers as the last ones written, whatever the
    // handlers of the size boxes do to their fields.
    SetCheckFlags(this, record_->flags, kMarqueeFlagTable);
    SetNumberField(width_.edit, record_->width);
    SetNumberField(height_.edit, record_->height);
}

// Nothing is refused here, so each OK replaces the record and closes the dialog.
void CMarqueeDlg::accept()
{
    MarqueeTagInfo info;
    // The lists are stored as zero-based positions: Scroll is behavior 1 and Right is direction 1.
    // Reordering the entries in the constructor would change what a stored number stands for.
    info.alignment = static_cast<uint8_t>(alignment_->currentIndex());
    info.behavior = static_cast<uint8_t>(behavior_->currentIndex());
    info.direction = static_cast<uint8_t>(direction_->currentIndex());
    // Sizes and counts are read whether or not their boxes are ticked, so a number under an
    // unticked box is still there next time; the flags alone record which ones are wanted.
    info.width = ReadNumberField(width_.edit);
    info.height = ReadNumberField(height_.edit);
    info.scrollAmount = ReadNumberField(scrollAmount_.edit);
    info.scrollDelay = ReadNumberField(scrollDelay_.edit);
    info.loopCount = ReadNumberField(loop_.edit);
    // No control is read for the colour: working_ already holds the current choice.
    info.background = working_;
    ReadCheckFlags(this, &info.flags, kMarqueeFlagTable);
    *record_ = info;
    QDialog::accept();
}
