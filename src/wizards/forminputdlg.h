#pragma once
#include "core/wizardcontext.h"
#include "wizards/forminputtag.h"
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Form Input": moves a FormInputTagInfo into its controls when it opens and,
// when the name is not empty, back out on OK, saving the source's history.
// Only the fields the chosen type uses are enabled; the others keep their text.
class CFormInputDlg : public QDialog {
    Q_OBJECT
public:
    CFormInputDlg(QWidget *parent, FormInputTagInfo *record, const WizardContext &ctx);

    void accept() override;

private:
    void OnTypeChanged();

    FormInputTagInfo *record_;
    WizardContext ctx_;
    QComboBox *type_;
    QLineEdit *name_;
    QComboBox *alignment_;
    QLineEdit *width_;
    QLineEdit *height_;
    QLineEdit *maxLength_;
    QComboBox *source_;
    QLineEdit *value_;
    QCheckBox *checked_;
};
