#include "newdocumentcommand.h"
#include "cchildframe.h"
#include "chtmlapp.h"
#include "chtmldocument.h"
#include "cmainframe.h"
#include "editor/chtmlview.h"
#include "framework/fileio.h"
#include "newdoc/cnewdocumentwizard.h"
#include "newdoc/newdocumentrun.h"
#include <QPointer>

namespace {

// The wizard's view of the document. The recent-file list gets the name only
// when the file is written, on Finish.
class DocumentTarget : public NewDocumentTarget {
public:
    explicit DocumentTarget(CHTMLDocument &doc) : doc_(doc) {}
    QString Title() const override { return doc_.title(); }
    QString PathName() const override { return doc_.pathName(); }
    void SetPathName(const QString &path) override
    {
        doc_.SetPathName(path, false);
        // The Save dialog asked about replacing the file as it is now.
        FileStamp asked = FileStamp::Of(path);
        asked.hash = HashFile(path);
        doc_.disk().read = asked;
    }
    bool Save() override { return doc_.DoFileSave(); }

private:
    CHTMLDocument &doc_;
};

} // namespace

void RunNewDocumentCommand(CHTMLApp &app)
{
    QPointer<CHTMLDocument> doc = app.NewDocument();
    CHTMLView *view = doc->firstView();
    if (!view) return;
    const AppSettings &s = app.settings();
    const WizardContext ctx{app.profile(), QString(), s.tagCase, s.relativePaths != 0, s.forceForwardSlashes != 0,
                            view->encoding()};
    DocumentTarget target(*doc);
    if (RunNewDocumentWizard(*view, target, ctx) || !doc) return;
    doc->SetModifiedFlag(false);
    for (CChildFrame *c : app.mainFrame()->childFrames())
        if (c->document() == doc) c->close();
}
