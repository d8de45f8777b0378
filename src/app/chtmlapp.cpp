#include "chtmlapp.h"
#include "cchildframe.h"
#include "chtmldocument.h"
#include "cmainframe.h"
#include "core/commandids.h"
#include "core/profilestore.h"
#include "core/settingsmerge.h"
#include "core/stringids.h"
#include "customtags/customtaglist.h"
#include "customtags/customtagmenu.h"
#include "diskwatch.h"
#include "displayfont.h"
#include "recovery.h"
#include "recoverydlg.h"
#include "editor/chtmlview.h"
#include "framework/dialogkeys.h"
#include "framework/dialogrunner.h"
#include "framework/filedialogs.h"
#include "framework/fileio.h"
#include "framework/messages.h"
#include "framework/strings.h"
#include "framework/termsignals.h"
#include "newdocumentcommand.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QPageSetupDialog>
#include <QPointer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
CHTMLApp *theApp = nullptr;
}

CHTMLApp::CHTMLApp(ProfileStore &store)
    : recoveryRoot(Recovery::DefaultRoot()), store_(store), router_([this] { return RouteChain(); })
{
    theApp = this;
    displayFont_ = DisplayFontFor(fontDescription_, false);
    RegisterCommands();
}

CHTMLApp::~CHTMLApp()
{
    diskWatch_.reset();
    recovery_.reset();
    mainFrame_.reset();
    if (theApp == this) theApp = nullptr;
}

CHTMLApp *CHTMLApp::instance() { return theApp; }

bool CHTMLApp::InitInstance(const QStringList &files)
{
    // The platform check comes first: nothing is read or written before it.
    if (platformMajorVersion() < 4) {
        ShowMessage("This program requires Windows 95 or NT 4.0", MessageIcon::Error);
        return false;
    }
    merger_ = std::make_unique<SettingsMerger>(store_);   // what this copy read, for the exit
    InstallDialogKeys(this);
    recent_.Load(store_);
    settings_.Load(store_, &numbersAsRead_);
    merger_->NoteDefaults([this](ProfileStore &s) { settings_.Save(s, &settings_.displayFont); });
    CreateDisplayFont(settings_.displayFont);
    TheCustomTagList().LoadCustomTags(store_);
    UseCustomTagsInViews(TheCustomTagList());
    mainFrame_ = std::make_unique<CMainFrame>(*this);
    mainFrame_->setAcceptDrops(true);
    diskWatch_ = std::make_unique<DiskWatch>(*this);
    recovery_ = std::make_unique<Recovery>(*this, recoveryRoot);
    // Each file that cannot be opened is reported and the others still open;
    // only when none of the named files opened does start-up end.
    bool opened = files.isEmpty();
    for (const QString &f : files)
        if (OpenCommandLineFile(f)) opened = true;
    if (files.isEmpty() && settings_.reopenSession) router_.Execute(ID_FILE_REOPEN_SESSION);
    if (!opened) return false;
    mainFrame_->ShowInitial();
    OfferRecovery(*this, *recovery_);
    return true;
}

int CHTMLApp::ExitInstance()
{
    if (recovery_) recovery_->EndRun();   // a normal end: nothing to recover
    diskWatch_.reset();
    // Every value is written, but one that this copy left alone and another
    // running copy changed keeps the other copy's value.
    BeginExitWrites();
    mainFrame_.reset();   // writes the window placement first
    // A font chosen in this run is stored as it was made, read back from the
    // font itself; otherwise the values go back exactly as they were read.
    const LogFont stored = fontChosen_ ? LogFontFromFont(displayFont_, 96.0, fontDescription_) : settings_.displayFont;
    settings_.Save(store_, fontCreated_ ? &stored : nullptr, numbersAsRead_);
    TheCustomTagList().SaveCustomTagChanges(store_);   // another copy's tags stay too
    if (merger_) recent_.Append(merger_->OtherCopysRecentFiles());
    recent_.Save(store_);
    const WriteResult written = merger_ ? merger_->Finish() : store_.Sync();
    if (!written.ok())
        ShowMessage(QStringLiteral("The settings could not be written to %1:\n%2")
                        .arg(QDir::toNativeSeparators(written.path), written.reason),
                    MessageIcon::Warning);
    return 0;
}

void CHTMLApp::BeginExitWrites()
{
    if (merger_) merger_->Begin();
}

int CHTMLApp::Run(const QStringList &files)
{
    if (!InitInstance(files)) return 1;
    EndOnTerminationSignals();
    QApplication::setQuitOnLastWindowClosed(true);
    QApplication::exec();
    return ExitInstance();
}

void CHTMLApp::EndOnTerminationSignals()
{
    termination_ = std::make_unique<TerminationSignals>();
    connect(termination_.get(), &TerminationSignals::received, this, [this](int signalNumber) {
        const bool unsaved =
            std::any_of(documents_.cbegin(), documents_.cend(), [](CHTMLDocument *d) { return d->IsModified(); });
        if (!unsaved) {
            QApplication::exit(0);   // every event loop, a dialog's too: then the normal exit
            return;
        }
        if (!recovery_ || !recovery_->KeepAllNow()) {
            // The changes could not be kept: ask, as an exit does; a second signal still ends the run.
            router_.Execute(ID_APP_EXIT);
            return;
        }
        std::fprintf(stderr, "Marrowquill: ended by signal %d; its unsaved changes are offered at the next start.\n",
                     signalNumber);
        std::_Exit(128 + signalNumber);
    });
}

void CHTMLApp::SetDisplayFont(const LogFont &description)
{
    settings_.displayFontChosen = 1;   // Courier too is then used as Courier
    CreateDisplayFont(description);
    fontChosen_ = true;
}

void CHTMLApp::CreateDisplayFont(const LogFont &description)
{
    fontDescription_ = description;
    displayFont_ = DisplayFontFor(description, settings_.displayFontChosen != 0);
    fontCreated_ = true;
}

QString CHTMLApp::NextUntitledTitle() { return QStringLiteral("Untitled%1").arg(++untitledCount_); }

CHTMLDocument *CHTMLApp::NewDocument()
{
    auto *doc = new CHTMLDocument(this);
    doc->SetTitle(NextUntitledTitle());
    return AddEmptyDocument(doc);
}

CHTMLDocument *CHTMLApp::AddEmptyDocument(CHTMLDocument *doc)
{
    documents_ << doc;
    mainFrame_->AddDocumentWindow(doc);
    emit documentsChanged();
    return doc;
}

CHTMLDocument *CHTMLApp::OpenDocumentFile(const QString &path)
{
    auto *doc = new CHTMLDocument(this);
    documents_ << doc;
    CChildFrame *frame = mainFrame_->AddDocumentWindow(doc);
    QString error;
    if (!doc->OnOpenDocument(path, &error)) {
        if (!error.isEmpty()) ShowMessage(error, MessageIcon::Warning);   // empty: the user declined
        frame->close();
        return nullptr;
    }
    emit documentsChanged();
    return doc;
}

bool CHTMLApp::OpenCommandLineFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists()) return OpenDocumentFile(path) != nullptr;
    // Naming a file that does not exist yet is how a new page is begun.
    QString error;
    if (!CheckNewDocumentPath(path, &error)) {
        ShowMessage(error, MessageIcon::Warning);
        return false;
    }
    auto *doc = new CHTMLDocument(this);
    doc->SetPathName(path, false);   // into the recent files once it is saved
    AddEmptyDocument(doc);
    return true;
}

void CHTMLApp::CloseDocument(CHTMLDocument *doc)
{
    if (!documents_.removeOne(doc)) return;
    doc->deleteLater();
    emit documentsChanged();
}

bool CHTMLApp::CloseAllDocuments()
{
    for (CHTMLDocument *doc : documents_)
        if (!doc->SaveModified()) return false;
    for (CHTMLDocument *doc : documents_) doc->SetModifiedFlag(false);
    if (mainFrame_)
        for (CChildFrame *c : mainFrame_->childFrames()) c->close();
    return true;
}

void CHTMLApp::OnFileOpen()
{
    FileDialogRequest req;
    req.mode = FileDialogRequest::OpenMany;
    req.parent = mainFrame_.get();
    req.filter = LoadString(IDS_HTML_FILTER);
    // Each chosen file opens in its own window, in the dialog's order; one that
    // cannot be read is reported and the next one is opened.
    for (const QString &path : RunFileDialog(req)) OpenDocumentFile(path);
}

namespace {

// A view's services come from the application; its document may go first when
// a window closes.
class DocumentViewHost : public ViewHost {
public:
    DocumentViewHost(CHTMLApp &app, CHTMLDocument *doc) : app_(app), doc_(doc) {}
    const AppSettings &settings() const override { return app_.settings(); }
    QFont displayFont() const override { return app_.displayFont(); }
    QsciPrinter &printer() override { return app_.printer(); }
    ProfileStore &profile() override { return app_.profile(); }
    QString documentPath() const override { return doc_ ? doc_->pathName() : QString(); }
    void AttachView(CHTMLView &view) override
    {
        if (doc_) doc_->AddView(&view);
    }
    void DetachView(CHTMLView &view) override
    {
        if (doc_) doc_->RemoveView(&view);
    }

private:
    CHTMLApp &app_;
    QPointer<CHTMLDocument> doc_;
};

} // namespace

std::unique_ptr<ViewHost> CHTMLApp::MakeViewHost(CHTMLDocument *doc) { return std::make_unique<DocumentViewHost>(*this, doc); }

void CHTMLApp::BroadcastViewOption(ViewOption kind)
{
    for (CHTMLDocument *doc : documents_)
        for (CHTMLView *v : doc->views())
            if (!v->ApplyViewOption(kind)) break;
}

QList<CommandTarget *> CHTMLApp::RouteChain() const
{
    QList<CommandTarget *> chain;
    if (mainFrame_) {
        if (CChildFrame *child = mainFrame_->activeChild()) {
            if (CHTMLView *v = child->view()) chain << v;
            if (child->document()) chain << child->document();
            chain << child;
        }
        chain << mainFrame_.get();
    }
    chain << const_cast<CHTMLApp *>(this);
    return chain;
}

void CHTMLApp::RegisterCommands()
{
    CommandMap &m = commands();
    m.On(ID_FILE_NEW, [this] { NewDocument(); });
    m.On(ID_FILE_NEW_WIZARD, [this] { RunNewDocumentCommand(*this); });
    m.On(ID_FILE_OPEN, [this] { OnFileOpen(); });
    m.OnRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, [this](int id) {
        const QString path = recent_.files().value(id - ID_FILE_MRU_FILE1);
        if (path.isEmpty()) return;
        if (!OpenDocumentFile(path)) recent_.Remove(recent_.files().indexOf(path));
        emit documentsChanged();
    });
    m.OnUpdateRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4,
                    [this](int id, CommandState &s) { s.enabled = id - ID_FILE_MRU_FILE1 < recent_.files().size(); });
    m.On(ID_FILE_SAVE_ALL, [this] {
        for (CHTMLDocument *d : documents_)
            if (!d->SaveIfModified(false)) return;
    });
    m.On(ID_FILE_CLOSE_ALL, [this] { CloseAllDocuments(); });
    for (int id : {ID_FILE_SAVE_ALL, ID_FILE_CLOSE_ALL})
        m.OnUpdate(id, [this](CommandState &s) { s.enabled = !documents_.isEmpty(); });
    m.On(ID_FILE_PRINT_SETUP, [this] {
        QPageSetupDialog dlg(&printer_, mainFrame_.get());
        RunModal(dlg);
    });
    m.On(ID_APP_EXIT, [this] {
        if (mainFrame_) mainFrame_->close();
    });
}
