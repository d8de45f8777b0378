#pragma once
#include "filesearch.h"
#include <QDialog>

class ProfileStore;
class QCheckBox;
class QComboBox;

// "Find in Files": the text or expression, its options, the file patterns and
// the folder, each text a history field.
class CFindInFilesDlg : public QDialog {
    Q_OBJECT
public:
    CFindInFilesDlg(ProfileStore &profile, const QString &text, const QString &folder, QWidget *parent = nullptr);

    SiteSearchOptions options() const;
    void SetOptions(const SiteSearchOptions &o);   // what a test fills in
    void accept() override;                        // keeps the histories

    QComboBox *textField() const { return text_; }

private:
    ProfileStore &profile_;
    QComboBox *text_;
    QComboBox *patterns_;
    QComboBox *folder_;
    QCheckBox *replacing_;
    QComboBox *replacement_;
    QCheckBox *regex_;
    QCheckBox *case_;
    QCheckBox *word_;
};
