#pragma once
#include "core/wizardcontext.h"
#include "wizards/linktag.h"
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Link": a destination, with a history of what was typed, and the access
// method that puts its prefix in front; a read-only field shows the result.
// Only the access method is shown again from the record.
class CLinkDlg : public QDialog {
    Q_OBJECT
public:
    CLinkDlg(QWidget *parent, LinkTagInfo *record, const WizardContext &ctx);

    void accept() override;

private:
    void UpdatePreview(const QString &typed);

    LinkTagInfo *record_;
    WizardContext ctx_;
    QComboBox *destination_;
    QComboBox *accessMethod_;
    QLineEdit *preview_;
    QCheckBox *newWindow_ = nullptr;   // only in an HTML5 page
};
