/*
 * Edits a dynamic image record in a dialog and writes it back on OK. The constructor makes the
 * controls, lays them out and then fills them from the caller's record. accept() checks the input,
 * collects the controls into a new record, copies that over the caller's, and saves the histories
 * of the two file names. The caller's record keeps its old values up to that copy, so a refused or
 * cancelled dialog leaves it as it was. The dialog holds only a pointer to the record, which must
 * outlive it.
 */
#include "dynamicimagedlg.h"
#include "core/combohistory.h"
#include "core/stringids.h"
#include "editor/dialogsupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The two file fields come first in the Tab order, so they are made before the
// fields shared with the Image dialog; the loop row follows the sizes.
CDynamicImageDlg::CDynamicImageDlg(QWidget *parent, DynamicImageTagInfo *record, const WizardContext &ctx)
    : QDialog(parent), record_(record), ctx_(ctx), dynamicFile_(MakeHistoryCombo(1120, this)),
      dynamicBrowse_(MakeButton(1121, tr("Browse"), this)), staticImage_(MakeHistoryCombo(1122, this)),
      staticBrowse_(MakeButton(1168, tr("Browse"), this)), fields_(this, 1124),
      loop_(MakeCountRow(this, tr("Loo&p:"), 1115, 1099, 1142))
{
    setWindowTitle(tr("Dynamic Image"));
    auto *start = new QGroupBox(tr("Start:"), this);
    // The ids given here are the ones kVideoFlagTable pairs with the flag bits. A box under a
    // different id would no longer match its bit when the flags are loaded and read.
    auto *onOpen = WithId(new QCheckBox(tr("When the page is first &opened"), start), 1096);
    auto *onMouse = WithId(new QCheckBox(tr("When the &mouse is moved over the image"), start), 1097);
    auto *controls = WithId(new QCheckBox(tr("Show co&ntrols"), this), 1098);

    // Tab order as the dialog reads: loop after the sizes, the start boxes after
    // the alignment, Show controls after the server-side map.
    const ImageFields &f = fields_;
    // setTabOrder(a, b) puts b directly after a, so each chain is linked from front to back. The
    // start boxes and Show controls are made after the shared fields, and without these calls Tab
    // would reach them in that order.
    QWidget::setTabOrder(f.height.percent, loop_.box);
    QWidget::setTabOrder(loop_.box, loop_.edit);
    QWidget::setTabOrder(f.alignment, onOpen);
    QWidget::setTabOrder(onOpen, onMouse);
    QWidget::setTabOrder(onMouse, f.border);
    QWidget::setTabOrder(f.serverMap, controls);
    QWidget::setTabOrder(controls, f.clientMap);

    auto *startRows = new QVBoxLayout(start);
    startRows->addWidget(onOpen);
    startRows->addWidget(onMouse);

    auto *grid = new QGridLayout(this);
    grid->addWidget(MakeLabel(tr("&Dynamic image filename:"), dynamicFile_), 0, 0);
    grid->addWidget(dynamicFile_, 0, 1, 1, 2);
    grid->addWidget(dynamicBrowse_, 0, 3);
    grid->addWidget(MakeLabel(tr("Static &image filename:"), staticImage_), 1, 0);
    grid->addWidget(staticImage_, 1, 1, 1, 2);
    grid->addWidget(staticBrowse_, 1, 3);
    grid->addWidget(f.alternateTextLabel, 2, 0);
    grid->addWidget(f.alternateText, 2, 1, 1, 3);
    grid->addWidget(f.width.box, 3, 0);
    grid->addWidget(f.width.field, 3, 1);
    grid->addWidget(f.width.percent, 3, 2);
    grid->addWidget(f.height.box, 4, 0);
    grid->addWidget(f.height.field, 4, 1);
    grid->addWidget(f.height.percent, 4, 2);
    grid->addWidget(loop_.box, 5, 0);
    grid->addWidget(loop_.field, 5, 1);
    grid->addWidget(new QLabel(tr("(0 = infinite)"), this), 5, 2);
    grid->addWidget(f.alignBox, 6, 0);
    grid->addWidget(f.alignment, 6, 1, 1, 2);
    grid->addWidget(start, 7, 0, 1, 4);
    grid->addWidget(f.border, 8, 0, 1, 4);
    grid->addWidget(f.serverMap, 9, 0, 1, 4);
    grid->addWidget(controls, 10, 0, 1, 4);
    grid->addWidget(f.clientMap, 11, 0);
    grid->addWidget(f.mapName, 11, 1, 1, 3);
    // Row 12 stays empty for other markup, so the buttons keep row 13 either way.
    if (ctx.markup == PageMarkup::Html5)
        grid->addWidget(WithId(new QLabel(tr("The dynsrc attribute is obsolete in HTML5: browsers show only the static image."), this), 1210),
                        12, 0, 1, 4);
    grid->addWidget(MakeOkCancelButtons(this), 13, 0, 1, 4);

    ConnectBrowse(dynamicBrowse_, IDS_VIDEO_FILTER, dynamicFile_, ctx_);
    ConnectBrowse(staticBrowse_, IDS_IMAGE_FILTER, staticImage_, ctx_);

    // The histories go in before the texts: an editable combo box that gets its first item can
    // make it current and show it, which would replace the record's file name.
    LoadComboHistory(ctx_.profile, kDynamicImageHistory, dynamicFile_);
    LoadComboHistory(ctx_.profile, kImageHistory, staticImage_);
    dynamicFile_->setEditText(record_->dynamicFile);
    staticImage_->setEditText(record_->image.fileName);
    fields_.Load(record_->image);
    // The table covers the loop box, 1115, as well as the three made above. For example,
    // videoFlags 0x9 ticks 1096 and 1115. The loop count is filled in whether or not its bit is
    // set.
    SetCheckFlags(this, record_->videoFlags, kVideoFlagTable);
    SetNumberField(loop_.edit, record_->loopCount);
}

void CDynamicImageDlg::accept()
{
    // Only the dynamic file is required. An empty static name is accepted, and
    // BuildDynamicImageTag() then leaves out src. Both early returns skip QDialog::accept(), so
    // the dialog stays open.
    if (dynamicFile_->currentText().isEmpty()) return RefuseField(dynamicFile_, IDS_NEED_FILENAME);
    if (!fields_.CheckMapName()) return;

    DynamicImageTagInfo info;
    info.dynamicFile = dynamicFile_->currentText();
    info.image.fileName = staticImage_->currentText();
    fields_.Store(info.image);
    info.loopCount = ReadNumberField(loop_.edit);
    ReadCheckFlags(this, &info.videoFlags, kVideoFlagTable);
    *record_ = info;

    // Reached only after both checks have passed, so a refused entry is not added to either
    // history.
    AddToComboHistory(dynamicFile_, info.dynamicFile);
    SaveComboHistory(ctx_.profile, kDynamicImageHistory, dynamicFile_);
    AddToComboHistory(staticImage_, info.image.fileName);
    SaveComboHistory(ctx_.profile, kImageHistory, staticImage_);
    QDialog::accept();
}
