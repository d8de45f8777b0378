#pragma once
#include "newdoc/newdocumentinfo.h"
#include <QWizardPage>
#include <array>

class CNewDocumentWizard;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QVBoxLayout;

// What every page of the New Document Wizard shares: the picture in a frame at
// its left, the caption the wizard shows while the page is current, and a
// column for the page's texts and controls.
class CNDWPage : public QWizardPage {
public:
    CNDWPage(CNewDocumentWizard *sheet, const QString &caption, QSize pictureUnits = QSize(80, 140));
    QString caption() const { return caption_; }

protected:
    CNewDocumentWizard &sheet() const { return *sheet_; }
    NewDocumentInfo &info() const;
    QVBoxLayout *column() const { return column_; }
    void AddText(const QString &text);

private:
    CNewDocumentWizard *sheet_;
    QString caption_;
    QVBoxLayout *column_;
};

// The welcome, the document type (with the HTML5 page's language) and, on
// Next, the file name.
class CNDWFirstPage : public CNDWPage {
public:
    explicit CNDWFirstPage(CNewDocumentWizard *sheet);
    void initializePage() override;
    bool validatePage() override;

private:
    QComboBox *type_;
    QLineEdit *language_;
};

class CNDWTitlePage : public CNDWPage {
public:
    explicit CNDWTitlePage(CNewDocumentWizard *sheet);
    void initializePage() override;
    bool validatePage() override;

private:
    QLineEdit *title_;
};

// The Background and Sound pages: a file name with Browse and one checkbox,
// moved to and from the record fields `file` and `flag`.
class CNDWFilePage : public CNDWPage {
public:
    void initializePage() override;
    bool validatePage() override;

protected:
    struct Fields {
        QString caption;
        QString about;
        QString prompt;
        int editId;
        int boxId;
        QString boxText;
        int filterId;
        QString NewDocumentInfo::*file;
        bool NewDocumentInfo::*flag;
    };
    CNDWFilePage(CNewDocumentWizard *sheet, const Fields &fields);

private:
    void OnBrowse();
    QLineEdit *file_;
    QCheckBox *box_;
    int filterId_;
    QString NewDocumentInfo::*fileField_;
    bool NewDocumentInfo::*flagField_;
};

class CNDWBackgroundPage : public CNDWFilePage {
public:
    explicit CNDWBackgroundPage(CNewDocumentWizard *sheet);
};

class CNDWSoundPage : public CNDWFilePage {
public:
    explicit CNDWSoundPage(CNewDocumentWizard *sheet);
};

class CNDWColorPage : public CNDWPage {
public:
    explicit CNDWColorPage(CNewDocumentWizard *sheet);
    void initializePage() override;
    bool validatePage() override;
    // The page's own colours: the record's when the page was made, then as Change leaves them.
    COLORREF color(int entry) const { return colors_[entry]; }

private:
    void PaintSwatches();
    std::array<COLORREF, NewDocumentInfo::ColorEntryCount> colors_;
};

class CNDWFontPage : public CNDWPage {
public:
    explicit CNDWFontPage(CNewDocumentWizard *sheet);
    void initializePage() override;
    bool validatePage() override;

private:
    QListWidget *faces_;
    QComboBox *sizes_;
};

class CNDWAuthorPage : public CNDWPage {
public:
    explicit CNDWAuthorPage(CNewDocumentWizard *sheet);
    void initializePage() override;
    bool validatePage() override;

private:
    QLineEdit *author_;
    QLineEdit *date_;
};

class CNDWLastPage : public CNDWPage {
public:
    explicit CNDWLastPage(CNewDocumentWizard *sheet);
};
