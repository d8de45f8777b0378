#pragma once
#include "core/checkflags.h"
#include "core/wizardcontext.h"
#include "wizards/tabletag.h"
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The table flag bits and their checkboxes, in the order SetCheckFlags runs
// their handlers.
inline constexpr CheckFlagEntry kTableFlagTable[] = {
    {1055, TableTagInfo::EmitWidth},       {1003, TableTagInfo::EmitHeight},
    {1057, TableTagInfo::EmitBorder},      {1059, TableTagInfo::EmitBackground},
    {1060, TableTagInfo::EmitAlign},       {1058, TableTagInfo::EmitVAlign},
    {1006, TableTagInfo::EmitBgColor},     {1063, TableTagInfo::EmitBorderColor},
    {1064, TableTagInfo::EmitRaisedColor}, {1067, TableTagInfo::EmitDepressedColor},
    {1103, TableTagInfo::WidthPercent},    {1104, TableTagInfo::HeightPercent},
    {kEndOfFlagTable, 0},
};

// "Table": moves a TableTagInfo into its controls when it opens and back out on
// OK. The four colours are changed on working copies, so Cancel keeps them.
class CTableDlg : public QDialog {
    Q_OBJECT
public:
    CTableDlg(QWidget *parent, TableTagInfo *record, const WizardContext &ctx);

    void accept() override;

private:
    TableTagInfo *record_;
    WizardContext ctx_;
    COLORREF backgroundColor_;
    COLORREF borderColor_;
    COLORREF raisedBorderColor_;
    COLORREF depressedBorderColor_;
    QLineEdit *width_;
    QLineEdit *height_;
    QLineEdit *border_;
    QComboBox *backgroundImage_;
    QComboBox *alignment_;
    QComboBox *verticalAlignment_;
    QLineEdit *rows_;
    QLineEdit *columns_;
    QCheckBox *headerRow_;
};
