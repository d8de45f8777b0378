#pragma once
#include "core/wizardcontext.h"
#include "wizards/forminputtag.h"
#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;

// "Form Input": moves a FormInputTagInfo into its controls when it opens and,
// when the name is not empty, back out on OK, saving the source's history.
// Only the fields the chosen type uses are enabled; the others keep their text.
// In an HTML5 page it lists the HTML5 types too and has their attributes' fields.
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
    // An HTML5 page's fields; null in a classic page.
    struct Html5Fields {
        QLineEdit *id, *label, *placeholder, *autocomplete, *min, *max, *step, *pattern;
        QCheckBox *withLabel, *required, *multiple;
    };
    std::optional<Html5Fields> html5_;
    void MakeHtml5Fields(QGridLayout *grid, int &row);
};
