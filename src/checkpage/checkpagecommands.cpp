/*
 * Connects the check, problem and fix commands to the code that carries them out. Commands
 * registered on a view look up that view's checker each time they run, while the main window's
 * commands share one Problems pane. The pane follows the active document window and drives the
 * busy indicator through its signals. A site check gathers the pages and the text of the open
 * documents, starts a run and hands it to the pane, and a problem activated there comes back as a
 * path, line and column to open.
 */
#include "checkpagecommands.h"
#include "pagechecker.h"
#include "problemspane.h"
#include "sitecheck.h"
#include "core/commandids.h"
#include "editor/chtmlview.h"
#include "editor/viewhost.h"
#include "framework/commandrouting.h"
#include "framework/placelists.h"
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPointer>
#include <QStatusBar>
#include <memory>

void RegisterCheckPageCommands(CHTMLView &view)
{
    CommandMap &m = view.commands();
    CHTMLView *v = &view;
    m.On(ID_FILE_CHECK_PAGE, [v] { CPageChecker::For(v)->Start(true); });
    // The keys step through another list when that was filled or focused last.
    for (bool next : {true, false})
        m.On(next ? ID_PROBLEM_NEXT : ID_PROBLEM_PREV, [v, next] {
            // An empty step function means no other list has claimed the keys. It is asked for at
            // each key press, because the list in charge can change between two presses.
            if (CurrentPlaceStep()) CurrentPlaceStep()(next);
            else CPageChecker::For(v)->GoToNext(next);
        });
    for (int id : {ID_PROBLEM_NEXT, ID_PROBLEM_PREV})
        m.OnUpdate(id, [v](CommandState &s) { s.enabled = CurrentPlaceStep() || CPageChecker::For(v)->HasPlaces(); });
    // The fixes are always on and say why when there is nothing to fix: the
    // caret's place updates no state, and a disabled Ctrl+. would type its "."
    // into the page.
    m.On(ID_PROBLEM_FIX, [v] { CPageChecker::For(v)->Fix(CPageChecker::For(v)->FixTarget(), false); });
    // The target is the same as for the single fix. Only the last argument differs, and it widens
    // the fix to all problems of the target's kind.
    m.On(ID_PROBLEM_FIX_ALL, [v] { CPageChecker::For(v)->Fix(CPageChecker::For(v)->FixTarget(), true); });
}

namespace {

// Starts hidden and takes no part in the check: the pane's busyChanged signal alone shows and
// hides it.
QWidget *MakeBusyIndicator(QWidget *parent)
{
    auto *busy = new QWidget(parent);
    busy->setObjectName("CheckPageBusy");
    auto *layout = new QHBoxLayout(busy);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Checking page..."), busy));
    auto *bar = new QProgressBar(busy);
    bar->setRange(0, 0);   // no end known: it only shows that work goes on
    bar->setMaximumSize(80, 14);
    bar->setTextVisible(false);
    layout->addWidget(bar);
    busy->hide();
    return busy;
}

CHTMLView *ViewOf(QMdiSubWindow *w) { return w ? qobject_cast<CHTMLView *>(w->widget()) : nullptr; }

// The open documents' text, checked in place of their files.
QHash<QString, QByteArray> OpenTexts(const QMdiArea *mdi)
{
    // Keyed by absolute path, the same form the page list gets before a site check starts, so that
    // the two can be matched. A document without a path has no file to stand in for and is left
    // out.
    QHash<QString, QByteArray> texts;
    for (QMdiSubWindow *w : mdi->subWindowList())
        if (CHTMLView *v = ViewOf(w); v && !v->host().documentPath().isEmpty())
            texts.insert(QFileInfo(v->host().documentPath()).absoluteFilePath(), v->Bytes());
    return texts;
}

// A line of 0 or less stands for the page as a whole: the file is opened, but its caret stays
// where it was.
void OpenAtPlace(const SiteCheckHost &site, const QString &path, int line, int column)
{
    CHTMLView *v = site.openFile(path);
    if (!v || line <= 0) return;
    const QByteArray bytes = v->Bytes();
    // Counts with the site check's tab size, not the view's own, because the column was counted
    // that way. Another tab size would put the caret off on a line with tabs before the problem.
    const qsizetype at = TidyPositionToOffset(bytes, {v->encoding() == TextEncoding::Utf8, CSiteCheck::kCounting.tabSize}, line, column);
    v->SetSelection(at, at);
    v->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    v->setFocus();
}

void InstallCheckSite(QMainWindow *win, QMdiArea *mdi, CommandMap &commands, CProblemsPane *pane, const SiteCheckHost &site)
{
    // Shared by all runs of the command, so that each finds the check before it. The QPointer
    // turns null when that check is destroyed elsewhere, and deleting null does nothing.
    auto current = std::make_shared<QPointer<CSiteCheck>>();
    commands.On(ID_FILE_CHECK_SITE, [win, mdi, pane, site, current] {
        const QString folder = site.siteFolder();
        if (folder.isEmpty()) return;
        delete current->data();   // a run still going ends with its workers
        auto *check = new CSiteCheck(win);
        *current = check;
        QStringList pages;
        for (const QString &page : site.pagesOf(folder)) pages << QFileInfo(page).absoluteFilePath();
        check->Start(pages, OpenTexts(mdi));
        pane->ShowSite(check, folder);
    });
    commands.OnUpdate(ID_FILE_CHECK_SITE, [site](CommandState &s) { s.enabled = !site.siteFolder().isEmpty(); });
    QObject::connect(pane, &CProblemsPane::siteProblemActivated, pane,
                     [site](const QString &path, int line, int column) { OpenAtPlace(site, path, line, column); });
}

} // namespace

void InstallCheckPage(QMainWindow *win, QMdiArea *mdi, CommandMap &commands, std::function<void()> updateStates,
                      const SiteCheckHost &site)
{
    auto *pane = new CProblemsPane(win);
    win->addDockWidget(Qt::BottomDockWidgetArea, pane);
    pane->hide();
    QWidget *busy = MakeBusyIndicator(win->statusBar());
    win->statusBar()->addPermanentWidget(busy);

    QObject::connect(pane, &CProblemsPane::busyChanged, busy, &QWidget::setVisible);
    QObject::connect(pane, &CProblemsPane::stateChanged, pane, std::move(updateStates));
    QObject::connect(mdi, &QMdiArea::subWindowActivated, pane, [mdi, pane](QMdiSubWindow *w) {
        // No active window also while a floating pane has the focus: the list stays.
        if (CHTMLView *v = ViewOf(w))
            pane->ShowChecker(CPageChecker::For(v));
        else if (mdi->subWindowList().isEmpty())
            pane->ShowChecker(nullptr);
    });
    // isHidden() tells whether the pane itself was closed. isVisible() would also be false while
    // the main window is not shown, and the command would then do the wrong thing.
    commands.On(ID_VIEW_PROBLEMS, [pane] { pane->setVisible(pane->isHidden()); });
    commands.OnUpdate(ID_VIEW_PROBLEMS, [pane](CommandState &s) { s.checked = !pane->isHidden(); });
    InstallCheckSite(win, mdi, commands, pane, site);
}
