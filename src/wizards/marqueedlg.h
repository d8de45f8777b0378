#pragma once
#include "core/checkflags.h"
#include "core/wizardcontext.h"
#include "wizards/marqueetag.h"
#include "wizards/numberfield.h"
#include <QDialog>

class QComboBox;

// The marquee flag bits and their checkboxes, in the order SetCheckFlags runs
// their handlers.
inline constexpr CheckFlagEntry kMarqueeFlagTable[] = {
    {1055, MarqueeTagInfo::EmitWidth},        {1003, MarqueeTagInfo::EmitHeight},
    {1006, MarqueeTagInfo::EmitBackground},   {1115, MarqueeTagInfo::EmitLoop},
    {1103, MarqueeTagInfo::WidthPercent},     {1104, MarqueeTagInfo::HeightPercent},
    {1113, MarqueeTagInfo::EmitScrollAmount}, {1114, MarqueeTagInfo::EmitScrollDelay},
    {kEndOfFlagTable, 0},
};

// "Marquee": alignment, behaviour and direction lists, sizes, a background
// colour chosen with the colour chooser, scroll amount, delay and loop count.
// The colour is a working copy until OK.
class CMarqueeDlg : public QDialog {
    Q_OBJECT
public:
    CMarqueeDlg(QWidget *parent, MarqueeTagInfo *record, const WizardContext &ctx);

    void accept() override;

private:
    MarqueeTagInfo *record_;
    COLORREF working_;
    QComboBox *alignment_;
    QComboBox *behavior_;
    QComboBox *direction_;
    NumberRow width_;
    NumberRow height_;
    NumberRow scrollAmount_;
    NumberRow scrollDelay_;
    NumberRow loop_;
};
