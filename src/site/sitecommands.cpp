/*
 * Connects the site features to the main window: the Files pane, Find and Replace in Files, and
 * the session of open documents. Handlers look up the active document and the site folder when
 * they run, so they follow what the user does. They keep pointers to the host's settings and
 * profile, which must therefore outlive the window. A search goes from the dialog through
 * CSiteSearch to the results pane; a replacement goes from the pane's ticked matches to
 * ReplaceInFiles. The session is noted when the window is asked to close and written when
 * SessionKeeper is destroyed.
 */
#include "sitecommands.h"
#include "filespane.h"
#include "findinfilesdlg.h"
#include "searchresultspane.h"
#include "sitesearch.h"
#include "sitereplace.h"
#include "lastsession.h"
#include "fileinsert.h"
#include "sitefolder.h"
#include "core/appsettings.h"
#include "core/commandids.h"
#include "editor/chtmlview.h"
#include "framework/commandrouting.h"
#include "framework/dialogrunner.h"
#include "framework/placelists.h"
#include "framework/filedialogs.h"
#include "framework/launcher.h"
#include "framework/messages.h"
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QEvent>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <memory>

void RegisterSiteCommands(CHTMLView &view)
{
    CHTMLView *v = &view;
    // The window is asked for at the time of the drop, as the view may have been placed in another
    // one since this call.
    view.SetFileDropHandler([v](const QStringList &paths) { InsertFileTags(*v, paths, v->window()); });
}

// Subwindows holding some other widget are passed over. The order is that of QMdiArea's list, and
// CurrentSession saves the documents in it.
QList<CHTMLView *> OpenViews(const QMdiArea *mdi)
{
    QList<CHTMLView *> views;
    for (QMdiSubWindow *w : mdi->subWindowList())
        if (auto *v = qobject_cast<CHTMLView *>(w->widget())) views << v;
    return views;
}

// Null when no window is active or the active one holds something else, so callers must test the
// result.
CHTMLView *ActiveView(const QMdiArea *mdi)
{
    QMdiSubWindow *w = mdi->activeSubWindow();
    return w ? qobject_cast<CHTMLView *>(w->widget()) : nullptr;
}

namespace {

QString ActiveDocumentPath(const QMdiArea *mdi)
{
    CHTMLView *v = ActiveView(mdi);
    return v ? v->host().documentPath() : QString();
}

void ConnectFilesPane(CFilesPane *pane, QMdiArea *mdi, const SiteHost &host)
{
    // The connections live longer than this call, so the function is copied and the settings are
    // held by address, which lets a later change of site folder be seen.
    const auto open = host.openFile;
    const AppSettings *settings = &host.settings;
    QObject::connect(pane, &CFilesPane::openRequested, pane, [open](const QString &path) { open(path); });
    QObject::connect(pane, &CFilesPane::openWithDesktopRequested, pane, [](const QString &path) {
        QString error;
        if (!OpenFileWithAssociation(path, &error)) ShowMessage(error, MessageIcon::Warning);
    });
    QObject::connect(pane, &CFilesPane::insertLinkRequested, pane, [mdi, pane](const QString &path) {
        // With no document active there is nowhere to put the link, and the request is dropped.
        if (CHTMLView *v = ActiveView(mdi)) {
            InsertFileTags(*v, {path}, pane->window());
            v->setFocus();
        }
    });
    QObject::connect(pane, &CFilesPane::copyRelativePathRequested, pane, [mdi, settings](const QString &path) {
        // The site folder is worked out at each request, because it can depend on which document
        // is active.
        const QString site = SiteFolder(settings->siteFolder, ActiveDocumentPath(mdi));
        QApplication::clipboard()->setText(SiteRelativePath(path, ActiveDocumentPath(mdi), site));
    });
}

void OpenAt(const SiteHost &host, const SiteSearchHit &hit)
{
    CHTMLView *v = host.openFile(hit.path);
    // Null means that the file could not be opened, and there is then nothing to select.
    if (!v) return;
    // The match is given as a start and a length, the selection as two ends: start 120 and length
    // 5 select from 120 to 125.
    v->SetSelection(hit.start, hit.start + hit.length);
    v->setFocus();
}

// Gives the search the bytes the open documents hold now, which can differ from those on disk.
// Untitled ones are left out, having no path to list a match under.
QList<OpenDocumentText> OpenTexts(const QMdiArea *mdi)
{
    QList<OpenDocumentText> texts;
    for (CHTMLView *v : OpenViews(mdi))
        if (!v->host().documentPath().isEmpty()) texts << OpenDocumentText{v->host().documentPath(), v->Bytes()};
    return texts;
}

void InstallFindInFiles(QMainWindow *win, QMdiArea *mdi, CommandMap &commands, const SiteHost &host)
{
    auto *pane = new CSearchResultsPane(win);
    win->addDockWidget(Qt::BottomDockWidgetArea, pane);
    pane->hide();
    QObject::connect(pane, &CSearchResultsPane::openRequested, pane, [host](const SiteSearchHit &hit) { OpenAt(host, hit); });
    // Both the Stop button and the find command need the search now running. The shared pointer
    // keeps this one slot alive after the function returns, and the QPointer in it turns null when
    // the search is deleted.
    auto current = std::make_shared<QPointer<CSiteSearch>>();
    QObject::connect(pane, &CSearchResultsPane::stopRequested, pane, [current] {
        if (*current) (*current)->Stop();
    });

    AppSettings *settings = &host.settings;
    ProfileStore *profile = &host.profile;
    commands.On(ID_EDIT_FIND_IN_FILES, [win, mdi, pane, current, settings, profile] {
        CHTMLView *v = ActiveView(mdi);
        // Matches lie within one line, so a selection running over several lines could not be
        // found and is not offered.
        const QString selected = v && !v->GetSelectedText().contains(u'\n') ? v->GetSelectedText() : QString();
        CFindInFilesDlg dlg(*profile, selected, SiteFolder(settings->siteFolder, ActiveDocumentPath(mdi)), win);
        if (RunModal(dlg) != QDialog::Accepted) return;
        // A run still going is stopped and left to end on its own; its matches are not listed.
        if (CSiteSearch *old = *current) {
            // Disconnected first, since the old search's last matches and its finished signal
            // would otherwise land in the list of the new one.
            old->disconnect(pane);
            old->Stop();
            // A search still at work deletes itself when it finishes. An idle one has no finish to
            // wait for and is deleted at once.
            if (old->busy()) QObject::connect(old, &CSiteSearch::finished, old, &QObject::deleteLater);
            else delete old;
        }
        auto *search = new CSiteSearch(pane);
        *current = search;
        QObject::connect(search, &CSiteSearch::hitsFound, pane, &CSearchResultsPane::Add);
        QObject::connect(search, &CSiteSearch::progress, pane, &CSearchResultsPane::ShowProgress);
        QObject::connect(search, &CSiteSearch::finished, pane, &CSearchResultsPane::End);
        // Begin empties the list and must come before Start, or it could wipe out matches already
        // delivered.
        pane->Begin(dlg.options().folder, dlg.options().replacing);
        QString error;
        if (!search->Start(dlg.options(), OpenTexts(mdi), &error)) {
            // A search that did not start has no end to report, so the progress bar and Stop
            // button put up by Begin are taken down here.
            pane->End(false, false, 0);
            ShowMessage(error, MessageIcon::Warning);
        }
    });
    QObject::connect(pane, &CSearchResultsPane::replaceRequested, pane, [pane, mdi] {
        const QList<SiteSearchHit> hits = pane->CheckedHits();
        QSet<QString> files;
        for (const SiteSearchHit &h : hits) files.insert(h.path);
        // With every box cleared there is nothing to ask about.
        if (hits.isEmpty()) return;
        const QString question = QStringLiteral("Replace %1 matches in %2 files?").arg(hits.size()).arg(files.size());
        if (ShowMessage(question, MessageIcon::Question, MessageButtons::YesNo, pane->window()) != MessageAnswer::Yes)
            return;
        const SiteReplaceReport report = ReplaceInFiles(hits, OpenViews(mdi));
        QString text = QStringLiteral("Replaced %1 matches in %2 files.").arg(report.replaced).arg(report.changed.size());
        // The list is emptied even when some files were skipped; those are named in the message
        // that follows, and replacing in them takes a new search.
        pane->ShowReplaced(text);
        if (!report.skipped.isEmpty())
            ShowMessage(text + QStringLiteral("\n\nThese files were left as they were:\n") + report.skipped.join(u'\n'),
                        MessageIcon::Warning, MessageButtons::Ok, pane->window());
    });
    // isHidden asks about the pane itself, whereas isVisible would also be false while the main
    // window is not shown.
    commands.On(ID_VIEW_SEARCH_RESULTS, [pane] { pane->setVisible(pane->isHidden()); });
    commands.OnUpdate(ID_VIEW_SEARCH_RESULTS, [pane](CommandState &s) { s.checked = !pane->isHidden(); });
    // Without a document window the keys step through the matches alone.
    for (bool next : {true, false}) {
        const int id = next ? ID_PROBLEM_NEXT : ID_PROBLEM_PREV;
        commands.On(id, [next] {
            // The step function is fetched at each key press, so the keys go to whichever list
            // claimed them last. It may be empty, hence the test.
            if (CurrentPlaceStep()) CurrentPlaceStep()(next);
        });
        commands.OnUpdate(id, [](CommandState &s) { s.enabled = bool(CurrentPlaceStep()); });
    }
}

LastSession CurrentSession(const QMdiArea *mdi)
{
    LastSession s;
    for (CHTMLView *v : OpenViews(mdi)) {
        if (v->host().documentPath().isEmpty()) continue;   // untitled text is the recovery's
        int line = 0, index = 0;
        v->getCursorPosition(&line, &index);
        // Taken before the document is appended, so the size is the index it is about to get. With
        // an untitled window, a.html and an active b.html, the first is skipped and active becomes
        // 1. An active untitled window leaves it at -1.
        if (v == ActiveView(mdi)) s.active = int(s.documents.size());
        s.documents << LastSession::Document{v->host().documentPath(), line};
    }
    return s;
}

void ReopenSession(const SiteHost &host, QWidget *parent)
{
    const LastSession s = LoadLastSession(host.sessionFile);
    QStringList gone;
    CHTMLView *active = nullptr;
    for (int i = 0; i < s.documents.size(); ++i) {
        const LastSession::Document &d = s.documents[i];
        if (!QFileInfo(d.path).isFile()) {
            // Collected and reported in one message at the end, rather than one for each file.
            gone << QDir::toNativeSeparators(d.path);
            continue;
        }
        CHTMLView *v = host.openFile(d.path);
        if (!v) continue;
        v->setCursorPosition(std::min(d.line, std::max(0, v->lines() - 1)), 0);
        v->ensureCursorVisible();
        // Compared with the index in the saved list, so files skipped above do not shift it.
        if (i == s.active) active = v;
    }
    if (active) host.openFile(s.documents[s.active].path);   // brought forward again
    if (!gone.isEmpty())
        ShowMessage(QStringLiteral("These files of the last session are gone:\n") + gone.join(u'\n'), MessageIcon::Warning,
                    MessageButtons::Ok, parent);
}

// The session as the main window closes, while its documents are open; written
// once the window is gone, so that a close the user cancels writes nothing.
class SessionKeeper : public QObject {
public:
    // Being a child of the window, the keeper is destroyed along with it, and that is what
    // triggers the write.
    SessionKeeper(QMainWindow *win, QMdiArea *mdi, QString file) : QObject(win), mdi_(mdi), file_(std::move(file))
    {
        win->installEventFilter(this);
    }
    ~SessionKeeper() override
    {
        QString error;
        // Uses only what was stored at the close event, since the documents may be gone by now. If
        // the window never got such an event, the earlier session file is left untouched.
        if (kept_ && !SaveLastSession(file_, session_, &error)) ShowMessage(error, MessageIcon::Warning);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            // The filter sees the event before the window does, while the documents are still
            // open. After a cancelled close, the next attempt replaces this copy with a fresh one.
            session_ = CurrentSession(mdi_);
            kept_ = true;
        }
        // The event is only observed; returning true would keep the window from closing.
        return false;
    }

private:
    QMdiArea *mdi_;
    QString file_;
    LastSession session_;
    bool kept_ = false;
};

} // namespace

void InstallSite(QMainWindow *win, QMdiArea *mdi, CommandMap &commands, const SiteHost &host)
{
    auto *pane = new CFilesPane(win);
    win->addDockWidget(Qt::LeftDockWidgetArea, pane);
    pane->hide();
    AppSettings *settings = &host.settings;
    // Used at the start, on each change of window and when the folder is opened or closed.
    // Frequent calls cost little, since SetRoot returns at once for a folder it already shows.
    auto follow = [pane, mdi, settings] { pane->SetRoot(SiteFolder(settings->siteFolder, ActiveDocumentPath(mdi))); };
    follow();
    ConnectFilesPane(pane, mdi, host);
    // Queued: a window is activated before its document has read its file.
    QObject::connect(mdi, &QMdiArea::subWindowActivated, pane, follow, Qt::QueuedConnection);

    commands.On(ID_FILE_OPEN_FOLDER, [win, settings, follow, pane] {
        FileDialogRequest request;
        request.mode = FileDialogRequest::Folder;
        request.parent = win;
        request.caption = QStringLiteral("Open Folder");
        request.initialPath = settings->siteFolder;
        const QStringList chosen = RunFileDialog(request);
        if (chosen.isEmpty()) return;
        // Cleaned of doubled and trailing separators, so that one folder has one spelling when
        // SetRoot compares it.
        settings->siteFolder = QDir::cleanPath(chosen.first());
        follow();
        pane->show();
    });
    commands.On(ID_FILE_CLOSE_FOLDER, [settings, follow] {
        // With no folder chosen, SiteFolder has just the active document's path to go by, so the
        // pane need not become empty.
        settings->siteFolder.clear();
        follow();
    });
    commands.OnUpdate(ID_FILE_CLOSE_FOLDER, [settings](CommandState &s) { s.enabled = !settings->siteFolder.isEmpty(); });
    commands.On(ID_VIEW_FILES, [pane] { pane->setVisible(pane->isHidden()); });
    commands.OnUpdate(ID_VIEW_FILES, [pane](CommandState &s) { s.checked = !pane->isHidden(); });
    InstallFindInFiles(win, mdi, commands, host);

    // Not kept in a variable because the window owns it; it must be created with the window still
    // open to see the close event.
    new SessionKeeper(win, mdi, host.sessionFile);
    // The host is captured by value because the command runs long after this function has
    // returned.
    commands.On(ID_FILE_REOPEN_SESSION, [host, win] { ReopenSession(host, win); });
    // Switches between 0 and 1; any other stored value counts as on and goes to 0.
    commands.On(ID_OPTIONS_REOPEN_SESSION, [settings] { settings->reopenSession = settings->reopenSession ? 0 : 1; });
    commands.OnUpdate(ID_OPTIONS_REOPEN_SESSION, [settings](CommandState &s) { s.checked = settings->reopenSession != 0; });
}
