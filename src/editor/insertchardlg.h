#pragma once
#include "core/textencoding.h"
#include "editor/charentity.h"
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Insert Character": the user picks or types one character and sees its
// reference; OK stores the reference in the record. Each run starts empty.
class CInsertCharDlg : public QDialog {
    Q_OBJECT
public:
    CInsertCharDlg(QWidget *parent, CharEntityInfo *record, TextEncoding encoding);

    void accept() override;

private:
    void OnEditChange(const QString &text);
    QString ReferenceFor(const QString &text) const;

    CharEntityInfo *record_;
    TextEncoding encoding_;
    QComboBox *character_;
    QLineEdit *reference_;
    QPushButton *ok_;
};
