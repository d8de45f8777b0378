/*
 * Lets the user edit an image record, with the file name handled here and the other controls left
 * to ImageFields. The constructor loads the history, then the record; accept() checks, stores the
 * record and updates the history, in that order. The caller's record changes only once both checks
 * have passed.
 */
#include "imagedlg.h"
#include "core/combohistory.h"
#include "core/stringids.h"
#include "editor/dialogsupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The file name and its Browse button come first in the Tab order, so they are
// made before the fields.
CImageDlg::CImageDlg(QWidget *parent, ImageTagInfo *record, const WizardContext &ctx)
    : QDialog(parent), record_(record), ctx_(ctx), fileName_(MakeHistoryCombo(1011, this)),
      browse_(MakeButton(1166, tr("&Browse"), this)), fields_(this, 1090)
{
    setWindowTitle(tr("Image"));
    const ImageFields &f = fields_;
    auto *grid = new QGridLayout(this);
    grid->addWidget(MakeLabel(tr("&Image filename:"), fileName_), 0, 0);
    grid->addWidget(fileName_, 0, 1, 1, 2);
    grid->addWidget(browse_, 0, 3);
    grid->addWidget(f.alternateTextLabel, 1, 0);
    grid->addWidget(f.alternateText, 1, 1, 1, 3);
    grid->addWidget(f.width.box, 2, 0);
    grid->addWidget(f.width.field, 2, 1);
    grid->addWidget(f.width.percent, 2, 2);
    grid->addWidget(f.height.box, 3, 0);
    grid->addWidget(f.height.field, 3, 1);
    grid->addWidget(f.height.percent, 3, 2);
    grid->addWidget(f.alignBox, 4, 0);
    grid->addWidget(f.alignment, 4, 1, 1, 2);
    grid->addWidget(f.border, 5, 0, 1, 4);
    grid->addWidget(f.serverMap, 6, 0, 1, 4);
    grid->addWidget(f.clientMap, 7, 0);
    grid->addWidget(f.mapName, 7, 1, 1, 3);
    grid->addWidget(MakeOkCancelButtons(this), 8, 0, 1, 4);

    ConnectBrowse(browse_, IDS_IMAGE_FILTER, fileName_, ctx_);

    LoadComboHistory(ctx_.profile, kImageHistory, fileName_);
    // Set after the history is loaded, because filling an empty combo box can put its first entry
    // into the edit field; the record's name has to win.
    fileName_->setEditText(record_->fileName);
    fields_.Load(*record_);
}

void CImageDlg::accept()
{
    if (fileName_->currentText().isEmpty()) return RefuseField(fileName_, IDS_NEED_FILENAME);
    // CheckMapName has already shown the refusal when it gives false, so leaving is enough and the
    // dialog stays open.
    if (!fields_.CheckMapName()) return;

    ImageTagInfo info;
    info.fileName = fileName_->currentText();
    // Store fills every field except the file name, which is why that one is set by hand just
    // above.
    fields_.Store(info);
    *record_ = info;

    // Reached only with an accepted name, so refused or cancelled input never enters the history.
    AddToComboHistory(fileName_, info.fileName);
    SaveComboHistory(ctx_.profile, kImageHistory, fileName_);
    QDialog::accept();
}
