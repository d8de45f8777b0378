#pragma once
#include "core/wizardcontext.h"
#include "wizards/imagefields.h"
#include <QDialog>

class QComboBox;
class QPushButton;

// "Image": moves an ImageTagInfo into its controls when it opens and, when OK
// passes its checks, back out of them, saving the file name's history.
class CImageDlg : public QDialog {
    Q_OBJECT
public:
    CImageDlg(QWidget *parent, ImageTagInfo *record, const WizardContext &ctx);

    void accept() override;

private:
    ImageTagInfo *record_;
    WizardContext ctx_;
    QComboBox *fileName_;
    QPushButton *browse_;
    ImageFields fields_;
};
