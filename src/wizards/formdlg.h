#pragma once
#include "core/wizardcontext.h"
#include "wizards/formtag.h"
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// "Form": moves a FormTagInfo into its controls when it opens and, when the
// action is not empty, back out on OK, saving the action's history.
class CFormDlg : public QDialog {
    Q_OBJECT
public:
    CFormDlg(QWidget *parent, FormTagInfo *record, const WizardContext &ctx);

    void accept() override;

private:
    FormTagInfo *record_;
    WizardContext ctx_;
    QComboBox *action_;
    QRadioButton *get_;
};

// "Form Select": the name, height and multiple flag of a selection list and
// the items to offer in it, collected one by one with Add.
class CFormSelectDlg : public QDialog {
    Q_OBJECT
public:
    CFormSelectDlg(QWidget *parent, FormSelectTagInfo *record, const WizardContext &ctx);

    void accept() override;

private:
    void OnAdd();
    void OnRemove();

    FormSelectTagInfo *record_;
    QListWidget *items_;
    QLineEdit *item_;
    QPushButton *add_;
    QPushButton *remove_;
    QLineEdit *name_;
    QLineEdit *size_;
    QCheckBox *multiple_;
};
