#pragma once
#include "core/checkflags.h"
#include "core/wizardcontext.h"
#include "wizards/frametag.h"
#include "wizards/numberfield.h"
#include <QDialog>

class QComboBox;
class QLineEdit;

// The frame flag bits and their checkboxes, in the order SetCheckFlags runs
// their handlers.
inline constexpr CheckFlagEntry kFrameFlagTable[] = {
    {1055, FrameTagInfo::EmitWidth},     {1103, FrameTagInfo::WidthPercent}, {1003, FrameTagInfo::EmitHeight},
    {1104, FrameTagInfo::HeightPercent}, {1099, FrameTagInfo::EmitAlign},    {1094, FrameTagInfo::KeepBorder},
    {1093, FrameTagInfo::AllowResize},   {1095, FrameTagInfo::Scroll},       {kEndOfFlagTable, 0},
};

// "Frame": the frame's name and source file, its size, alignment, border,
// resizing and scrolling.
class CFrameDlg : public QDialog {
    Q_OBJECT
public:
    CFrameDlg(QWidget *parent, FrameTagInfo *record, const WizardContext &ctx);

    void accept() override;

private:
    FrameTagInfo *record_;
    WizardContext ctx_;
    QLineEdit *name_;
    QLineEdit *source_;
    NumberRow width_;
    NumberRow height_;
    QComboBox *alignment_;
};
