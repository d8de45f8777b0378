#pragma once
#include "core/appsettings.h"
#include "framework/commandrouting.h"
#include "framework/recentfiles.h"
#include <QFont>
#include <QObject>
#include <Qsci/qsciprinter.h>
#include <QStringList>
#include <functional>
#include <memory>

class CMainFrame;
class DiskWatch;
class Recovery;
class SettingsMerger;
class TerminationSignals;
class CHTMLDocument;
class CHTMLView;
class ProfileStore;
class ViewHost;

// The application object: start-up and exit, the settings, the shared display
// font, the documents and the commands that need no window.
class CHTMLApp : public QObject, public CommandTarget {
    Q_OBJECT
public:
    explicit CHTMLApp(ProfileStore &store);
    ~CHTMLApp() override;

    bool InitInstance(const QStringList &files);   // false ends the program
    int ExitInstance();
    // Reads the store again before the exit's first write (the main window's
    // place, as it closes), so that another copy's changes are told from ours.
    void BeginExitWrites();
    // The whole run: start-up, the event loop until the main window closes,
    // exit. Answers the program's exit code.
    int Run(const QStringList &files);
    // From here on SIGTERM, SIGHUP and SIGINT end the run at once: unsaved
    // changes stay as recovery copies for the next start, since no question
    // can be answered; with none, the run ends as an exit does.
    void EndOnTerminationSignals();

    static CHTMLApp *instance();

    AppSettings &settings() { return settings_; }
    ProfileStore &profile() { return store_; }
    RecentFileList &recentFiles() { return recent_; }
    CMainFrame *mainFrame() const { return mainFrame_.get(); }
    const CommandRouter &router() const { return router_; }
    QsciPrinter &printer() { return printer_; }

    // The shared display font and the description it was made from.
    const QFont &displayFont() const { return displayFont_; }
    const LogFont &displayFontDescription() const { return fontDescription_; }
    // The font the user chose with Change Display Font.
    void SetDisplayFont(const LogFont &description);

    // The one document template: documents, their frames and views.
    const QList<CHTMLDocument *> &documents() const { return documents_; }
    CHTMLDocument *NewDocument();
    CHTMLDocument *OpenDocumentFile(const QString &path);   // nullptr: reported, nothing opened
    void CloseDocument(CHTMLDocument *doc);
    // Asks about every modified document in turn; only when none was cancelled
    // are all of them closed. False: something was cancelled, nothing closed.
    bool CloseAllDocuments();
    void OnFileOpen();
    void BroadcastViewOption(ViewOption kind);
    // What a new view of `doc` is handed: this application's services and the document.
    std::unique_ptr<ViewHost> MakeViewHost(CHTMLDocument *doc);

    // Seam for the platform check of start-up.
    std::function<int()> platformMajorVersion = [] { return 10; };
    // Where this run keeps its recovery copies; set before InitInstance.
    QString recoveryRoot;
    Recovery *recovery() const { return recovery_.get(); }
    DiskWatch *diskWatch() const { return diskWatch_.get(); }

signals:
    void documentsChanged();

private:
    void RegisterCommands();
    QList<CommandTarget *> RouteChain() const;
    QString NextUntitledTitle();
    // A file named at start-up; one that does not exist yet becomes a new document for that path.
    bool OpenCommandLineFile(const QString &path);
    CHTMLDocument *AddEmptyDocument(CHTMLDocument *doc);   // with its window
    void CreateDisplayFont(const LogFont &description);

    ProfileStore &store_;
    AppSettings settings_;
    StoredNumbers numbersAsRead_;   // what exit writes back for numbers the run left alone
    RecentFileList recent_{4};
    LogFont fontDescription_;
    QFont displayFont_;
    bool fontCreated_ = false;
    bool fontChosen_ = false;   // by the user in this run
    std::unique_ptr<CMainFrame> mainFrame_;
    std::unique_ptr<DiskWatch> diskWatch_;
    std::unique_ptr<Recovery> recovery_;
    std::unique_ptr<SettingsMerger> merger_;
    std::unique_ptr<TerminationSignals> termination_;
    QList<CHTMLDocument *> documents_;
    CommandRouter router_;
    int untitledCount_ = 0;
    QsciPrinter printer_;   // one printer, so Print Setup's choices reach every print
};
