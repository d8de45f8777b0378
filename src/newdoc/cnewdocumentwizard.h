#pragma once
#include "core/wizardcontext.h"
#include "newdoc/newdocumentinfo.h"
#include <QStringList>
#include <QWizard>
#include <functional>

// The new document as the wizard sees it; the application's document answers.
class NewDocumentTarget {
public:
    virtual ~NewDocumentTarget() = default;
    virtual QString Title() const = 0;
    virtual QString PathName() const = 0;
    // Names the document after `path` (its title follows) and writes nothing.
    virtual void SetPathName(const QString &path) = 0;
    // Writes the document to its path without a dialog; a failure is reported
    // and leaves it modified. True when the file was written.
    virtual bool Save() = 0;
};

// The New Document Wizard: eight pages, each showing the wizard picture at its
// left. A page fills its controls when it is first reached; its Next moves them
// into the record or keeps the page. Going Back stores nothing, and a page
// reached again keeps what the user left in it.
class CNewDocumentWizard : public QWizard {
    Q_OBJECT
public:
    enum PageId { FirstPage, TitlePage, BackgroundPage, SoundPage, ColorPage, FontPage, AuthorPage, LastPage };

    CNewDocumentWizard(QWidget *parent, NewDocumentInfo &info, NewDocumentTarget &document, const WizardContext &ctx);

    NewDocumentInfo &info() const { return info_; }
    NewDocumentTarget &document() const { return document_; }
    // The options of the run, with the document's path as it is now.
    WizardContext context() const;

    // The font families the Font page lists; tests give their own.
    std::function<QStringList()> fontFamilies;

private:
    NewDocumentInfo &info_;
    NewDocumentTarget &document_;
    WizardContext ctx_;
};
