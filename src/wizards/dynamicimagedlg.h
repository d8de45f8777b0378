#pragma once
#include "core/checkflags.h"
#include "core/wizardcontext.h"
#include "wizards/dynamicimagetag.h"
#include "wizards/imagefields.h"
#include <QDialog>

class QComboBox;
class QPushButton;

// The video flag bits and their checkboxes, in the order SetCheckFlags runs
// their handlers.
inline constexpr CheckFlagEntry kVideoFlagTable[] = {
    {1096, DynamicImageTagInfo::StartOnOpen},  {1097, DynamicImageTagInfo::StartOnMouse},
    {1098, DynamicImageTagInfo::ShowControls}, {1115, DynamicImageTagInfo::EmitLoop},
    {kEndOfFlagTable, 0},
};

// "Dynamic Image": the Image dialog's fields with a video clip, a static image
// and the clip's options; both file names have a history.
class CDynamicImageDlg : public QDialog {
    Q_OBJECT
public:
    CDynamicImageDlg(QWidget *parent, DynamicImageTagInfo *record, const WizardContext &ctx);

    void accept() override;

private:
    DynamicImageTagInfo *record_;
    WizardContext ctx_;
    QComboBox *dynamicFile_;
    QPushButton *dynamicBrowse_;
    QComboBox *staticImage_;
    QPushButton *staticBrowse_;
    ImageFields fields_;
    NumberRow loop_;
};
