#include "imagedlg.h"
#include "core/stringids.h"
#include "framework/updowncontrol.h"
#include "wizards/combohistory.h"
#include "wizards/dialogsupport.h"
#include "wizards/numberfield.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The alignment list, by alignment index.
static const char *const kAlignmentNames[] = {"Bottom", "Left", "Middle", "Right", "Top"};

CImageDlg::CImageDlg(QWidget *parent, ImageTagInfo *record, const WizardContext &ctx)
    : QDialog(parent), record_(record), ctx_(ctx)
{
    setWindowTitle(tr("Image"));

    fileName_ = MakeHistoryCombo(1011, this);
    auto *browse = WithId(new QPushButton(tr("&Browse"), this), 1166);
    browse->setAutoDefault(false);
    alternateText_ = WithId(new QLineEdit(this), 1090);
    auto *widthBox = WithId(new QCheckBox(tr("&Width:"), this), 1055);
    width_ = MakeNumberEdit(1123, this);
    auto *widthSpin = WithId(new UpDownControl(width_, this), 1056);
    auto *widthPercent = WithId(new QCheckBox(tr("Percent"), this), 1103);
    auto *heightBox = WithId(new QCheckBox(tr("&Height:"), this), 1003);
    height_ = MakeNumberEdit(1052, this);
    auto *heightSpin = WithId(new UpDownControl(height_, this), 1053);
    auto *heightPercent = WithId(new QCheckBox(tr("Percent"), this), 1104);
    auto *alignBox = WithId(new QCheckBox(tr("&Alignment:"), this), 1060);
    alignment_ = WithId(new QComboBox(this), 1021);
    auto *border = WithId(new QCheckBox(tr("Border image when used as a &link"), this), 1094);
    auto *serverMap = WithId(new QCheckBox(tr("&Server-side image map"), this), 1091);
    auto *clientMap = WithId(new QCheckBox(tr("&Client-side image map:"), this), 1092);
    mapName_ = WithId(new QLineEdit(this), 1093);

    auto *fileLabel = new QLabel(tr("&Image filename:"), this);
    fileLabel->setBuddy(fileName_);
    auto *altLabel = new QLabel(tr("Alternate &text:"), this);
    altLabel->setBuddy(alternateText_);

    auto *grid = new QGridLayout(this);
    grid->addWidget(fileLabel, 0, 0);
    grid->addWidget(fileName_, 0, 1, 1, 2);
    grid->addWidget(browse, 0, 3);
    grid->addWidget(altLabel, 1, 0);
    grid->addWidget(alternateText_, 1, 1, 1, 3);
    grid->addWidget(widthBox, 2, 0);
    grid->addWidget(NumberFieldBox(width_, widthSpin), 2, 1);
    grid->addWidget(widthPercent, 2, 2);
    grid->addWidget(heightBox, 3, 0);
    grid->addWidget(NumberFieldBox(height_, heightSpin), 3, 1);
    grid->addWidget(heightPercent, 3, 2);
    grid->addWidget(alignBox, 4, 0);
    grid->addWidget(alignment_, 4, 1, 1, 2);
    grid->addWidget(border, 5, 0, 1, 4);
    grid->addWidget(serverMap, 6, 0, 1, 4);
    grid->addWidget(clientMap, 7, 0);
    grid->addWidget(mapName_, 7, 1, 1, 3);
    grid->addWidget(MakeOkCancelButtons(this), 8, 0, 1, 4);

    // Click handlers; SetCheckFlags below runs them once for every box.
    ConnectEnabling(this, 1055, {1123, 1056, 1103});
    ConnectEnabling(this, 1003, {1052, 1053, 1104});
    ConnectEnabling(this, 1060, {1021});
    ConnectEnabling(this, 1092, {1093});
    ConnectPercentBox(this, 1103, 1056);
    ConnectPercentBox(this, 1104, 1053);
    connect(browse, &QPushButton::clicked, this, &CImageDlg::OnBrowse);

    for (const char *name : kAlignmentNames) alignment_->addItem(tr(name));
    alignment_->setCurrentIndex(record_->alignment < alignment_->count() ? record_->alignment : -1);
    LoadComboHistory(ctx_.profile, kImageHistory, fileName_);
    fileName_->setEditText(record_->fileName);
    alternateText_->setText(record_->alternateText);
    mapName_->setText(record_->mapName);
    SetCheckFlags(this, record_->flags, kImageFlagTable);
    SetNumberField(width_, record_->width);
    SetNumberField(height_, record_->height);
}

void CImageDlg::OnBrowse()
{
    QString path;
    if (BrowseForFile(IDS_IMAGE_FILTER, &path, this, ctx_)) fileName_->setEditText(path);
}

void CImageDlg::accept()
{
    if (fileName_->currentText().isEmpty()) return RefuseField(fileName_, IDS_NEED_FILENAME);
    if (DialogItem<QCheckBox>(this, 1092)->isChecked() && mapName_->text().isEmpty())
        return RefuseField(mapName_, IDS_NEED_MAP_NAME);

    ImageTagInfo info;
    info.fileName = fileName_->currentText();
    info.alternateText = alternateText_->text();
    info.mapName = mapName_->text();
    info.alignment = static_cast<uint8_t>(alignment_->currentIndex());
    info.width = ReadNumberField(width_);
    info.height = ReadNumberField(height_);
    ReadCheckFlags(this, &info.flags, kImageFlagTable);
    *record_ = info;

    AddToComboHistory(fileName_, info.fileName);
    SaveComboHistory(ctx_.profile, kImageHistory, fileName_);
    QDialog::accept();
}
