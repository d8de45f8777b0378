#pragma once
#include "core/colorcode.h"
#include <QDialog>

class ProfileStore;
class QListWidget;

// "Generate Color Code": picks a colour from the named list or, through Custom,
// from the full colour dialog. On OK the caller's colour becomes the chosen
// one; on Cancel it stays. The custom colours persist in `store`.
class CColorCodeDlg : public QDialog {
    Q_OBJECT
public:
    CColorCodeDlg(QWidget *parent, COLORREF &color, ProfileStore &store);

    COLORREF workingColor() const { return working_; }
    void accept() override;

private:
    void OnSelectionChanged();
    void OnCustom();
    void SetWorkingColor(COLORREF color);

    COLORREF &color_;
    COLORREF working_;
    ProfileStore &store_;
    QWidget *swatch_;
    QListWidget *list_;
};
