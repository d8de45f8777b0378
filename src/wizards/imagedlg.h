#pragma once
#include "wizards/checkflags.h"
#include "wizards/imagetag.h"
#include "wizards/wizardcontext.h"
#include <QDialog>

class QComboBox;
class QLineEdit;

// The image flag bits and their checkboxes, in the order SetCheckFlags runs
// their handlers. The Dynamic Image wizard moves its image flags with it too.
inline constexpr CheckFlagEntry kImageFlagTable[] = {
    {1055, ImageTagInfo::EmitWidth},  {1103, ImageTagInfo::WidthPercent}, {1003, ImageTagInfo::EmitHeight},
    {1104, ImageTagInfo::HeightPercent}, {1094, ImageTagInfo::KeepBorder}, {1091, ImageTagInfo::ServerMap},
    {1092, ImageTagInfo::ClientMap},  {1060, ImageTagInfo::EmitAlign},    {kEndOfFlagTable, 0},
};

// "Image": moves an ImageTagInfo into its controls when it opens and, when OK
// passes its checks, back out of them, saving the file name's history.
class CImageDlg : public QDialog {
    Q_OBJECT
public:
    CImageDlg(QWidget *parent, ImageTagInfo *record, const WizardContext &ctx);

    void accept() override;

private:
    void OnBrowse();

    ImageTagInfo *record_;
    WizardContext ctx_;
    QComboBox *fileName_;
    QLineEdit *alternateText_;
    QLineEdit *width_;
    QLineEdit *height_;
    QComboBox *alignment_;
    QLineEdit *mapName_;
};
