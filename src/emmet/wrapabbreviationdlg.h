#pragma once
#include "emmetengine.h"
#include <QDialog>
#include <functional>

class ProfileStore;
class QComboBox;
class QLabel;
class QPlainTextEdit;

// Wrap with Abbreviation: the abbreviation, from a history, and a preview of
// what it makes of the selection, updated as it is typed. OK is offered only
// while the abbreviation expands.
class CWrapAbbreviationDlg : public QDialog {
public:
    // `preview` expands an abbreviation around the selection.
    using Preview = std::function<EmmetResult(const QString &abbreviation)>;
    // The preview shows tabs `tabSize` blanks wide, as the document does.
    CWrapAbbreviationDlg(ProfileStore &profile, Preview preview, int tabSize, QWidget *parent = nullptr);

    QString abbreviation() const;
    QComboBox *abbreviationField() const { return abbreviation_; }
    QPlainTextEdit *previewText() const { return preview_; }
    QLabel *problem() const { return problem_; }
    void accept() override;

private:
    void UpdatePreview();

    ProfileStore &profile_;
    Preview expand_;
    QComboBox *abbreviation_;
    QPlainTextEdit *preview_;
    QLabel *problem_;
};

// The history of the abbreviations used with OK, most recent first.
inline const QString kAbbreviationHistory = QStringLiteral("Abbreviation MRU");
