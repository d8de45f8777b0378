/*
 * Builds the main window around one QMdiArea and keeps the menus, toolbars, status bar and caption
 * in step with the active document window. A user's choice goes from a QAction through the
 * application's router to a handler, and then UpdateCommandStates asks the router for the state of
 * every action again. The map actions_ holds one action per command id, shared by menus and
 * toolbars, so it is filled before either is built. Switching windows or changing the document
 * list builds the menu bar anew. The window's place is read in the constructor and written once,
 * on closing or at the latest in the destructor.
 */
#include "cmainframe.h"
#include "cchildframe.h"
#include "chtmlapp.h"
#include "chtmldocument.h"
#include "aboutdlg.h"
#include "displayfont.h"
#include "statusindicators.h"
#include "tabsizedlg.h"
#include "testappdlg.h"
#include "toolbars.h"
#include "viewfeatures.h"
#include "windowlistdlg.h"
#include "checkpage/checkpagecommands.h"
#include "checkpage/pagechecker.h"
#include "core/appsettings.h"
#include "core/commandids.h"
#include "core/profilestore.h"
#include "core/stringids.h"
#include "customtags/customtaglist.h"
#include "customtags/customtaglistdlg.h"
#include "customtags/customtagmenu.h"
#include "editor/chtmlview.h"
#include "framework/commandtable.h"
#include "framework/dialogrunner.h"
#include "framework/fontdialog.h"
#include "framework/strings.h"
#include "site/filesearch.h"
#include "site/lastsession.h"
#include "site/sitecommands.h"
#include "site/sitefolder.h"
#include "spelling/spellingcommands.h"
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace {
const QString kPlacement = QStringLiteral("Window Position");
const char *const kWindowListItem = "windowListItem";   // marks the items FillWindowList adds
// Nine, so that each listed window gets a one-digit mnemonic, &1 to &9; the rest are reached
// through the "More Windows" dialog.
constexpr int kListedWindows = 9;

// A window that is no CChildFrame, or has no document, is named by its own window title.
QString WindowName(const QMdiSubWindow *w)
{
    const auto *child = qobject_cast<const CChildFrame *>(w);
    return child && child->document() ? child->document()->title() : w->windowTitle();
}

// A static inside a function is made on first use, so SetExtension may be called before main,
// whatever the order in which static objects are set up.
CMainFrame::Extension &FrameExtension()
{
    static CMainFrame::Extension extend;
    return extend;
}
} // namespace

// Takes effect only for a frame constructed afterwards, since the constructor reads it once; a
// second call replaces the first.
void CMainFrame::SetExtension(Extension extend) { FrameExtension() = std::move(extend); }

// The order of the steps counts: CreateActions fills actions_ before the toolbars and menus look
// actions up, CreateStatusBar makes the panes before an activation signal can write to them, and
// the bars exist before their stored state is restored.
CMainFrame::CMainFrame(CHTMLApp &app) : app_(app), mdi_(new QMdiArea(this))
{
    setObjectName("CMainFrame");
    setWindowIcon(QIcon(":/marrowquill.svg"));
    RestorePlacement();
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    // The viewport is what the document windows lie in, so its resize events, not the main
    // window's, give FollowAreaSize the old and new room.
    mdi_->viewport()->installEventFilter(this);
    ApplyDocumentTabs();
    CreateActions();
    toolbars_ = CreateToolbars(this, [this](int id) { return action(id); });
    CreateStatusBar();
    RebuildCustomToolbar(FindToolbar(this, IDR_CUSTOM_TAGS_BAR), TheCustomTagList(), customTagAction());
    RegisterCommands();
    // The lambdas read the settings and the active view when they are called, so a changed site
    // folder or another active document counts at once. Without a view the document path passed on
    // is empty.
    InstallCheckPage(this, mdi_, commands(), [this] { UpdateCommandStates(); },
                     {[this] {
                          CHTMLView *v = ActiveView(mdi_);
                          return SiteFolder(app_.settings().siteFolder, v ? v->host().documentPath() : QString());
                      },
                      [](const QString &folder) { return SiteSearchFiles(folder, {QStringLiteral("*.html"), QStringLiteral("*.htm")}); },
                      [this](const QString &path) { return OpenOrShow(path); }});
    InstallSpelling(this, commands(), app_.settings(), action(ID_OPTIONS_CHECK_SPELLING));
    InstallSite(this, mdi_, commands(), {app_.settings(), app_.profile(), [this](const QString &path) { return OpenOrShow(path); },
                                   DefaultSessionFile()});
    // The signal also comes with no window when the last one closes: activeChild is then null, the
    // panes are cleared, the menu bar takes the layout without a document and the caption is the
    // bare program title.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] {
        UpdateCaretPane();
        RebuildMenus();
        UpdateCaption();
        UpdateCommandStates();
    });
    // The clipboard can change in another program, without any signal from a view, and the state
    // of a command may depend on what it holds.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::UpdateCommandStates);
    // Queued: a command run from a menu may change the list while that menu is open.
    connect(&app_, &CHTMLApp::documentsChanged, this, &CMainFrame::RebuildMenus, Qt::QueuedConnection);
    RestoreBarState(this, app_.profile());
    // Runs after the commands and bars are in place but before the menus are first built, so a
    // handler it adds to commands() already counts for the optional menu entries.
    if (FrameExtension()) FrameExtension()(*this);
    RebuildMenus();
    UpdateCaption();
}

CMainFrame::~CMainFrame()
{
    // Does nothing after a normal close, which has saved already. It matters when the event loop
    // ends without a closeEvent, as when a termination signal finds no unsaved changes.
    SaveWindowState();
    // The document windows go first, while this frame is whole, and without
    // activation signals reaching a frame that is being torn down.
    mdi_->disconnect(this);
    // Otherwise a resize while the area is being deleted would still come to eventFilter and move
    // windows that are going away.
    mdi_->viewport()->removeEventFilter(this);
    delete mdi_;
}

CChildFrame *CMainFrame::activeChild() const { return qobject_cast<CChildFrame *>(mdi_->activeSubWindow()); }

// The list is a copy in creation order, so a caller may close the windows while going through it,
// as CloseAllDocuments does.
QList<CChildFrame *> CMainFrame::childFrames() const
{
    QList<CChildFrame *> out;
    for (QMdiSubWindow *w : mdi_->subWindowList())
        if (auto *c = qobject_cast<CChildFrame *>(w)) out << c;
    return out;
}

CHTMLView *CMainFrame::OpenOrShow(const QString &path)
{
    // Both sides are made absolute before they are compared, so a relative path finds the window
    // of the same file opened by its full path. Documents without a path are passed over.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (CChildFrame *c : childFrames())
        if (c->document() && !c->document()->pathName().isEmpty()
            && QFileInfo(c->document()->pathName()).absoluteFilePath() == wanted) {
            mdi_->setActiveSubWindow(c);
            return c->view();
        }
    // OpenDocumentFile has already told the user of a failure, so a null result needs no further
    // message.
    if (!app_.OpenDocumentFile(path)) return nullptr;
    // Relies on AddDocumentWindow leaving the new window active.
    CChildFrame *c = activeChild();
    return c ? c->view() : nullptr;
}

// Must run before the file is read: OpenDocumentFile loads the bytes into the document's first
// view, which is the one made here. The frame then belongs to the MDI area.
CChildFrame *CMainFrame::AddDocumentWindow(CHTMLDocument *doc)
{
    auto *frame = new CChildFrame(doc, app_.profile());
    auto *view = new CHTMLView(app_.MakeViewHost(doc));
    RegisterViewFeatures(*view);
    frame->SetView(view);
    mdi_->addSubWindow(frame);
    // Only after addSubWindow, since the placement counts the new window as part of the area's
    // list and subtracts it.
    PlaceNewWindow(frame);
    connect(view, &CHTMLView::selectionStateChanged, this, [this] {
        UpdateCommandStates();
        UpdateCaretPane();
    });
    connect(view, &CHTMLView::statusMessage, this, [this](const QString &text) { statusBar()->showMessage(text); });
    // Only the sign of the steps is used: a request of 3 still runs the zoom-in command once.
    // Going through the router gives the wheel and the menu the same effect, one zoom for all
    // views.
    connect(view, &CHTMLView::zoomRequested, this,
            [this](int steps) { app_.router().Execute(steps > 0 ? ID_VIEW_ZOOM_IN : ID_VIEW_ZOOM_OUT); });
    connect(doc, &CHTMLDocument::titleChanged, this, &CMainFrame::UpdateCaption);
    connect(doc, &CHTMLDocument::modifiedChanged, this, &CMainFrame::UpdateCaption);
    // With the view as the connection's context, a save after the view is gone starts no check.
    // The setting is read at each save, so switching it needs no new connection.
    connect(doc, &CHTMLDocument::saved, view, [this, view] {
        if (app_.settings().checkOnSave) CPageChecker::For(view)->Start(false);
    });
    frame->ShowInitial();
    view->setFocus();
    return frame;
}

// The one place where actions are made, so a command started from a menu, a bar or a shortcut is
// followed by a refresh of the states. Call it once per id: a second action would take the first
// one's place in actions_ while the first lives on as a child of the frame.
QAction *CMainFrame::NewCommandAction(int id, const QString &text)
{
    auto *a = new QAction(text, this);
    a->setData(id);
    connect(a, &QAction::triggered, this, [this, id] {
        app_.router().Execute(id);
        UpdateCommandStates();
    });
    addAction(a);   // accelerators work even for commands on no menu
    actions_.insert(id, a);
    return a;
}

CustomTagActionFor CMainFrame::customTagAction()
{
    // One action per custom tag id, made when a tag first needs it.
    return [this](int id) {
        // Looked up first, so the custom toolbar and the custom menu share an action. A new one
        // joins actions_ and is then kept up to date by UpdateCommandStates like the others.
        QAction *a = actions_.value(id);
        return a ? a : NewCommandAction(id, {});
    };
}

namespace {
// The menu or submenu among `items` that holds `item`.
QMenu *MenuHolding(const QList<QAction *> &items, QAction *item)
{
    for (QAction *a : items) {
        if (!a->menu()) continue;
        // Direct items are tried before submenus, and the result is the innermost menu, not the
        // top one. A null item is held by no menu, so an unknown command id ends in a null result.
        if (a->menu()->actions().contains(item)) return a->menu();
        if (QMenu *m = MenuHolding(a->menu()->actions(), item)) return m;
    }
    return nullptr;
}
} // namespace

void CMainFrame::CreateActions()
{
    for (const CommandInfo &c : CommandTable()) {
        QAction *a = NewCommandAction(c.id, MenuText(c));
        a->setStatusTip(QString::fromUtf8(c.prompt));
        a->setToolTip(QString::fromUtf8(c.tooltip));
        a->setShortcuts(AcceleratorsFor(c.id));
    }
    // After the loop above, because actions_[id] expects the action to be there: for an id missing
    // from the command table it would insert a null pointer and then use it.
    for (const QList<int> &group : RadioGroups()) {
        auto *g = new QActionGroup(this);
        // Lets a group have no checked item. A plain exclusive group would refuse to clear its
        // last mark, yet a stored tag case of 2, say, must mark neither Lower nor Upper.
        g->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (int id : group) {
            actions_[id]->setCheckable(true);
            g->addAction(actions_[id]);
        }
    }
}

void CMainFrame::CreateStatusBar()
{
    messagePane_ = new QLabel(LoadString(IDS_IDLE_MESSAGE));
    // The stretch of 1 gives the message all the width the indicators leave. Qt hides this label
    // while a temporary message from showMessage is up.
    statusBar()->addWidget(messagePane_, 1);
    indicators_ = new StatusIndicators(statusBar());
    // The panes open the menus that change what they show.
    connect(indicators_, &StatusIndicators::encodingClicked, this,
            [this] { PopUpMenuHolding(ID_FILE_REOPEN_UTF8, indicators_->encodingPane()); });
    connect(indicators_, &StatusIndicators::lineEndClicked, this,
            [this] { PopUpMenuHolding(ID_EDIT_LINE_END_CRLF, indicators_->lineEndPane()); });
    connect(indicators_, &StatusIndicators::fileTypeClicked, this,
            [this] { PopUpMenuHolding(ID_VIEW_SYNTAX_HTML, indicators_->fileTypePane()); });
}

void CMainFrame::PopUpMenuHolding(int id, QWidget *pane)
{
    // Found by an item it holds, as RebuildMenus destroys and remakes the menus and a kept pointer
    // would go stale. When no menu in the present layout holds the command, nothing opens.
    QMenu *menu = MenuHolding(menuBar()->actions(), actions_.value(id));
    if (!menu) return;
    // Above the pane, as the status bar sits at the bottom.
    menu->popup(pane->mapToGlobal(QPoint(0, -menu->sizeHint().height())));
}

void CMainFrame::UpdateCaretPane()
{
    CChildFrame *child = activeChild();
    CHTMLView *v = child ? child->view() : nullptr;
    // Both groups of panes are cleared, or the closed document's encoding and position would stay
    // on show.
    if (!v) {
        indicators_->ClearCaretPosition();
        indicators_->ClearDocumentState();
        return;
    }
    indicators_->SetDocumentState(v->encoding(), v->lineEnd(), v->overwriteMode(), v->declaredCharset());
    indicators_->SetFileType(FileTypeName(v->fileType(), v->pageMarkup()));
    const long pos = v->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line = v->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, pos);
    // Scintilla counts lines and columns from 0 and widens tabs here: with a tab size of 4, a
    // caret just after a line's first tab is at column 4 and is shown as 5.
    const long column = v->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, pos);
    indicators_->SetCaretPosition(int(line) + 1, int(column) + 1);
}

QString CMainFrame::messageText() const
{
    // A temporary message covers the label, so it is the text the user really sees; the label's
    // text counts again once the message is gone.
    const QString temp = statusBar()->currentMessage();
    return temp.isEmpty() ? messagePane_->text() : temp;
}

void CMainFrame::RebuildMenus()
{
    documentMenu_ = activeChild() != nullptr;
    // Clearing the bar removes the menus' entries but does not delete the menus. They are deleted
    // later, not now, because a rebuild can start from a command of one of these very menus. The
    // command actions belong to the frame and outlive them.
    for (QAction *a : menuBar()->actions())
        if (a->menu()) a->menu()->deleteLater();
    menuBar()->clear();
    for (const MenuEntry &top : documentMenu_ ? DocumentMenuLayout() : MainMenuLayout()) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(top.text));
        AddMenuEntries(menu, top.items);
    }
}

void CMainFrame::AddMenuEntries(QMenu *menu, const QList<MenuEntry> &entries)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        // Filled on opening, so it shows the tag list as it is now, and before the refresh, so
        // that actions made for new tags get their states too.
        if (IsCustomMenu(menu)) FillCustomMenu(menu, TheCustomTagList(), customTagAction());
        UpdateCommandStates();
    });
    for (const MenuEntry &e : entries) {
        switch (e.kind) {
        case MenuEntry::Command:
            if (QAction *a = actions_.value(e.id)) {
                // The action is shared, so this text also shows wherever else the action is used,
                // until a layout with another text sets it again.
                if (e.text) a->setText(QString::fromUtf8(e.text));
                menu->addAction(a);
            }
            break;
        case MenuEntry::OptionalCommand:
            // Only this frame's own handlers are asked, at each rebuild; without one the entry is
            // left out, not greyed.
            if (commands().HasHandler(e.id)) menu->addAction(actions_.value(e.id));
            break;
        case MenuEntry::Separator: menu->addSeparator(); break;
        case MenuEntry::Popup: AddMenuEntries(menu->addMenu(QString::fromUtf8(e.text)), e.items); break;
        case MenuEntry::RecentFiles: AddRecentFiles(menu); break;
        case MenuEntry::WindowList:
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillWindowList(menu); });
            break;
        }
    }
}

// All the list's items stand in the menu; each opening shows those the list
// fills as it is then (a file saved by a wizard changes no window).
void CMainFrame::AddRecentFiles(QMenu *menu)
{
    for (int id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE4; ++id) menu->addAction(actions_.value(id));
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::ShowRecentFiles);
    ShowRecentFiles();
}

void CMainFrame::ShowRecentFiles()
{
    const QStringList &files = app_.recentFiles().files();
    for (int i = 0; i <= ID_FILE_MRU_FILE4 - ID_FILE_MRU_FILE1; ++i) {
        QAction *a = actions_.value(ID_FILE_MRU_FILE1 + i);
        QString shown = QDir::toNativeSeparators(files.value(i));
        // An ampersand in a path is doubled, or the menu would take it as a mnemonic: "R&D.html"
        // in the first place becomes "&1 R&&D.html" and is read as "1 R&D.html". The path is put
        // in last, so a "%1" inside it is not replaced by the number.
        a->setText(i < files.size() ? QStringLiteral("&%1 %2").arg(i + 1).arg(shown.replace('&', "&&"))
                                    : QStringLiteral("Recent File"));
        a->setVisible(i < files.size() || i == 0);   // an empty list shows one disabled item
    }
}

void CMainFrame::FillWindowList(QMenu *menu)
{
    // Takes away what the last opening added, known by its property, and leaves the menu's fixed
    // commands. The loop goes over a copy of the list, so removing items does not disturb it.
    for (QAction *a : menu->actions()) {
        if (!a->property(kWindowListItem).toBool()) continue;
        menu->removeAction(a);
        a->deleteLater();
    }
    const QList<QMdiSubWindow *> windows = mdi_->subWindowList();
    if (windows.isEmpty()) return;
    auto add = [menu](QAction *a) {
        a->setProperty(kWindowListItem, true);
        return a;
    };
    // The separator is marked as well; unmarked, one more would pile up at each opening.
    add(menu->addSeparator());
    for (int i = 0; i < std::min<int>(windows.size(), kListedWindows); ++i) {
        QMdiSubWindow *w = windows[i];
        QAction *a = add(menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(WindowName(w).replace('&', "&&"))));
        a->setCheckable(true);
        a->setChecked(w == mdi_->activeSubWindow());
        // The window may be destroyed before the item is chosen. The QPointer is then null and
        // ActivateWindow does nothing.
        connect(a, &QAction::triggered, this, [this, w = QPointer<QMdiSubWindow>(w)] { ActivateWindow(w); });
    }
    if (windows.size() > kListedWindows)
        connect(add(menu->addAction("&More Windows...")), &QAction::triggered, this, &CMainFrame::ChooseFromAllWindows);
}

void CMainFrame::ChooseFromAllWindows()
{
    // One list serves the titles, the preselected row and the answer, so the indexes agree. With
    // no active window the index passed is -1, and an answer out of range gives a null window.
    const QList<QMdiSubWindow *> windows = mdi_->subWindowList();
    QStringList titles;
    for (QMdiSubWindow *w : windows) titles << WindowName(w);
    CWindowListDlg dlg(titles, int(windows.indexOf(mdi_->activeSubWindow())), this);
    if (RunModal(dlg) == QDialog::Accepted) ActivateWindow(windows.value(dlg.chosen()));
}

void CMainFrame::ActivateWindow(QMdiSubWindow *window)
{
    // A window can close while the dialog runs and leave a stale pointer behind. It is only
    // compared with the present windows here, never followed, before it is known to be alive.
    if (!window || !mdi_->subWindowList().contains(window)) return;
    if (window->isMinimized()) window->showNormal();
    mdi_->setActiveSubWindow(window);
    if (window->widget()) window->widget()->setFocus();
}

void CMainFrame::PlaceNewWindow(QMdiSubWindow *window)
{
    // Qt would size the window from its editor's size hint, a few lines of a
    // few columns. Before the main window is first shown its layout has not run.
    if (!isVisible()) layout()->activate();
    // The title bar's height is the cascade step, so the title of the window beneath stays
    // readable.
    const int offset = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    // The new window is already in the list: the first one gets 0 and so the first place, the
    // third gets 2.
    const int others = int(mdi_->subWindowList().size()) - 1;
    window->setGeometry(CascadePlacement(mdi_->contentsRect().size(), others, offset));
}

bool CMainFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mdi_->viewport() && event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        FollowAreaSize(resize->oldSize(), resize->size());
    }
    // The event is only watched, not consumed, so the MDI area still lays itself out.
    return QMainWindow::eventFilter(watched, event);
}

// Called from eventFilter at each resize. A widget's first resize event carries an invalid old
// size, which gives no scale to follow, so the windows then stay where they are.
void CMainFrame::FollowAreaSize(const QSize &before, const QSize &after)
{
    // Maximized windows and tabs follow the area by themselves.
    if (!before.isValid() || mdi_->viewMode() == QMdiArea::TabbedView) return;
    for (QMdiSubWindow *w : mdi_->subWindowList()) {
        if (w->isMaximized() || w->isMinimized() || w->isHidden()) continue;
        const QRect fitted = FollowArea(w->geometry(), before, after, after / 2);
        if (fitted != w->geometry()) w->setGeometry(fitted);
    }
}

void CMainFrame::Tile(Tiling tiling)
{
    // Minimized windows keep their row at the bottom; the others share the rest.
    QList<QMdiSubWindow *> tiled;
    // The tallest minimized window sets the height kept free, and 0 leaves the whole area to the
    // tiles.
    int minimizedRow = 0;
    for (QMdiSubWindow *w : mdi_->subWindowList()) {
        if (w->isMinimized())
            minimizedRow = std::max(minimizedRow, w->height());
        else
            tiled << w;
    }
    // A window must leave the maximized state first, or it would not take the place of a tile.
    for (QMdiSubWindow *w : tiled)
        if (w->isMaximized()) w->showNormal();
    QRect area = mdi_->viewport()->rect();
    // With a viewport 600 high, the bottom edge is 599; a minimized row of 30 moves it to 569 and
    // leaves 570 for the tiles.
    area.setBottom(area.bottom() - minimizedRow);
    // One rectangle is needed for each window in tiled, since both lists are read by the same
    // index below.
    const QList<QRect> rects = TileRects(area, int(tiled.size()), tiling);
    for (int i = 0; i < tiled.size(); ++i) tiled[i]->setGeometry(rects[i]);
}

// Run after each command, on a switch of windows, a change of selection or clipboard, and as a
// menu opens. Setting a mark here starts no command, since setChecked emits toggled and not
// triggered.
void CMainFrame::UpdateCommandStates()
{
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
        const CommandState s = app_.router().State(it.key());
        QAction *a = it.value();
        a->setEnabled(s.enabled);
        // A state without a value leaves the mark alone, so a plain command does not become
        // checkable.
        if (s.checked.has_value()) {
            a->setCheckable(true);
            a->setChecked(*s.checked);
        }
    }
}

void CMainFrame::UpdateCaption()
{
    const QString title = LoadString(IDS_APP_TITLE_MAIN);
    CChildFrame *child = activeChild();
    CHTMLDocument *doc = child ? child->document() : nullptr;
    // Both notes are taken before the window is touched: setWindowTitle sends a change event at
    // once, and changeEvent would put the old caption back if caption_ still held it. Qt shows the
    // "[*]" as a mark only while the window is flagged as modified.
    caption_ = doc ? title + " - " + doc->title() + "[*]" : title;
    captionModified_ = doc && doc->IsModified();
    setWindowTitle(caption_);
    setWindowModified(captionModified_);
}

// Each correction sends another change event from within this one; the values then agree, so it
// goes no deeper.
void CMainFrame::changeEvent(QEvent *event)
{
    // A maximized document window writes "title - [document]" into the main
    // window's caption and clears its modified mark when restored; the
    // caption stays "title - document" in every state.
    if (event->type() == QEvent::WindowTitleChange && !caption_.isEmpty() && windowTitle() != caption_)
        setWindowTitle(caption_);
    // From what UpdateCaption noted: this also runs while the document windows
    // are being destroyed, when the area can no longer be asked.
    if (event->type() == QEvent::ModifiedChange && isWindowModified() != captionModified_)
        setWindowModified(captionModified_);
    QMainWindow::changeEvent(event);
}

void CMainFrame::ActivateRelative(bool next)
{
    if (next)
        mdi_->activateNextSubWindow();
    else
        mdi_->activatePreviousSubWindow();
}

void CMainFrame::RegisterCommands()
{
    CommandMap &m = commands();
    // Arranging windows asks for windows: the tabs give way first.
    m.On(ID_WINDOW_CASCADE, [this] {
        LeaveDocumentTabs();
        mdi_->cascadeSubWindows();
    });
    m.On(ID_WINDOW_TILE_HORZ, [this] {
        LeaveDocumentTabs();
        Tile(Tiling::Horizontal);
    });
    m.On(ID_WINDOW_TILE_VERT, [this] {
        LeaveDocumentTabs();
        Tile(Tiling::Vertical);
    });
    m.On(ID_NEXT_PANE, [this] { ActivateRelative(true); });
    m.On(ID_PREV_PANE, [this] { ActivateRelative(false); });
    RegisterOptionCommands();
    m.On(ID_OPTIONS_TEST_APP, [this] {
        CTestAppDlg dlg(app_.settings(), this);
        RunModal(dlg);
    });
    // isHidden tells of the bar's own state, while isVisible would also be false whenever the main
    // window itself is not shown.
    m.On(ID_VIEW_STATUS_BAR, [this] { statusBar()->setHidden(!statusBar()->isHidden()); });
    m.OnUpdate(ID_VIEW_STATUS_BAR, [this](CommandState &s) { s.checked = !statusBar()->isHidden(); });
    RegisterToolbarCommands(m, this);
    m.On(ID_OPTIONS_TAB_SIZE, [this] {
        CTabSizeDlg dlg(app_.settings().tabSize, this);
        if (RunModal(dlg) == QDialog::Accepted) app_.BroadcastViewOption(TabStops);
    });
    m.On(ID_OPTIONS_DISPLAY_FONT, [this] {
        // The dialog starts on the font the editors really show, in points, so
        // that OK without a change keeps it.
        const QFontInfo shown(app_.displayFont());
        QFont initial(shown.family());
        // Pixels to points, at 72 points to the inch: 16 pixels at 96 dpi make 12 points. The
        // lower bound of 1 keeps a screen reporting 0 dpi from dividing by zero.
        initial.setPointSizeF(shown.pixelSize() * 72.0 / std::max(1, logicalDpiY()));
        initial.setWeight(static_cast<QFont::Weight>(shown.weight()));
        initial.setItalic(shown.italic());
        if (const std::optional<QFont> f = ChooseFont(initial, this)) {
            // The application's font is replaced before the broadcast, because the views fetch it
            // from there through their host.
            app_.SetDisplayFont(LogFontFromFont(*f, logicalDpiY()));
            app_.BroadcastViewOption(DisplayFont);
        }
    });
    m.On(ID_CUSTOM_EDIT_LIST, [this] {
        CCustomTagListDlg dlg(this, TheCustomTagList(), &app_.displayFont());
        RunModal(dlg);
        // Whatever closed the dialog, the bar shows the list as it is now.
        RebuildCustomToolbar(FindToolbar(this, IDR_CUSTOM_TAGS_BAR), TheCustomTagList(), customTagAction());
    });
    m.On(ID_APP_ABOUT, [this] {
        CAboutDlg dlg(this);
        RunModal(dlg);
    });
}

void CMainFrame::RegisterOptionCommands()
{
    CommandMap &m = commands();
    AppSettings &s = app_.settings();
    // On/off options: the flag becomes 1 if it was 0, else 0. Those that change
    // the editors reach every open view, and the topmost window stays active.
    const struct {
        int id;
        // A pointer to the member lets one pair of handlers serve every flag in the table.
        int AppSettings::*flag;
        // Empty for an option that needs no change in the open views when it is switched.
        std::optional<ViewOption> applies;
    } toggles[] = {
        {ID_OPTIONS_AUTOSAVE, &AppSettings::autoSave, {}},
        {ID_OPTIONS_SLASHES, &AppSettings::forceForwardSlashes, {}},
        {ID_OPTIONS_RELATIVE_PATHS, &AppSettings::relativePaths, {}},
        {ID_OPTIONS_WORD_WRAP, &AppSettings::wordWrap, WordWrap},
        {ID_OPTIONS_SYNTAX_HIGHLIGHTING, &AppSettings::syntaxHighlighting, SyntaxHighlighting},
        {ID_OPTIONS_CHECK_ON_SAVE, &AppSettings::checkOnSave, {}},
        {ID_OPTIONS_AUTO_INDENT, &AppSettings::autoIndent, {}},
        {ID_OPTIONS_CLOSE_TAGS, &AppSettings::closeTags, {}},
        {ID_OPTIONS_FINISH_END_TAGS, &AppSettings::finishEndTags, {}},
        {ID_OPTIONS_COMPLETION, &AppSettings::completion, {}},
        {ID_OPTIONS_HTML5_WITHOUT_DOCTYPE, &AppSettings::html5WithoutDoctype, {}},
        {ID_OPTIONS_EXPAND_WITH_TAB, &AppSettings::expandAbbreviationsWithTab, {}},
        {ID_VIEW_FOLDING, &AppSettings::folding, Folding},
    };
    for (const auto &t : toggles) {
        // Copied out of the table, which is local to this function while the handlers live as long
        // as the frame. The settings can be held by reference, as the application owns both them
        // and this frame.
        int AppSettings::*flag = t.flag;
        const std::optional<ViewOption> applies = t.applies;
        m.On(t.id, [this, &s, flag, applies] {
            // Noted before the broadcast, which goes through the views of every document and could
            // leave another window in front.
            QMdiSubWindow *top = mdi_->activeSubWindow();
            s.*flag = s.*flag == 0 ? 1 : 0;
            if (!applies) return;
            app_.BroadcastViewOption(*applies);
            if (top) {
                mdi_->setActiveSubWindow(top);
                top->widget()->setFocus();
            }
        });
        m.OnUpdate(t.id, [&s, flag](CommandState &st) { st.checked = s.*flag != 0; });
    }
    m.On(ID_OPTIONS_TAGCASE_LOWER, [&s] { s.tagCase = Lower; });
    m.On(ID_OPTIONS_TAGCASE_UPPER, [&s] { s.tagCase = Upper; });
    m.OnUpdate(ID_OPTIONS_TAGCASE_LOWER, [&s](CommandState &st) {
        st.radio = true;
        st.checked = s.tagCase == 0;
    });
    m.OnUpdate(ID_OPTIONS_TAGCASE_UPPER, [&s](CommandState &st) {
        st.radio = true;
        st.checked = s.tagCase == 1;   // another stored value marks neither
    });
    RegisterEditingAidCommands();
}

void CMainFrame::RegisterEditingAidCommands()
{
    CommandMap &m = commands();
    AppSettings &s = app_.settings();
    m.On(ID_VIEW_DOCUMENT_TABS, [this, &s] {
        s.documentTabs = s.documentTabs == 0 ? 1 : 0;
        ApplyDocumentTabs();
    });
    m.OnUpdate(ID_VIEW_DOCUMENT_TABS, [&s](CommandState &st) { st.checked = s.documentTabs != 0; });
    // One zoom for every view; a stored value out of range counts as its nearest step.
    const struct {
        int id;
        int (*next)(int);
    } zooms[] = {
        {ID_VIEW_ZOOM_IN, [](int z) { return std::min(z + 1, kMaxZoom); }},
        {ID_VIEW_ZOOM_OUT, [](int z) { return std::max(z - 1, kMinZoom); }},
        {ID_VIEW_ZOOM_RESET, [](int) { return 0; }},
    };
    for (const auto &z : zooms) {
        m.On(z.id, [this, &s, next = z.next] {
            // Clamped before the step, so a stored value far above the range zooms out to kMaxZoom
            // - 1 at the first command instead of seeming stuck at the top.
            s.zoom = next(std::clamp(s.zoom, kMinZoom, kMaxZoom));
            app_.BroadcastViewOption(Zoom);
        });
    }
}

// The setting itself is cleared, so the menu's mark goes off and the exit stores the choice. When
// the area already shows windows, nothing else changes.
void CMainFrame::LeaveDocumentTabs()
{
    // Arranging windows asks for windows: tabs would show them overlapping the tab bar.
    app_.settings().documentTabs = 0;
    ApplyDocumentTabs();
}

void CMainFrame::ApplyDocumentTabs()
{
    const bool tabs = app_.settings().documentTabs != 0;
    // Nothing to do when the area is already in the wanted mode, which also keeps repeated calls
    // from maximizing windows the user has restored.
    if (tabs == (mdi_->viewMode() == QMdiArea::TabbedView)) return;
    // Tabs show every window maximized; back as windows, they take the state
    // the last document window had.
    const bool maximized = app_.profile().GetProfileInt(kPlacement, "Child window state", 0) == 2;
    mdi_->setViewMode(tabs ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
    // These three concern the tab bar alone and have no effect while the area shows windows.
    mdi_->setTabsClosable(true);
    mdi_->setTabsMovable(true);
    mdi_->setDocumentMode(true);
    if (!tabs && maximized)
        for (QMdiSubWindow *w : mdi_->subWindowList()) w->showMaximized();
}

void CMainFrame::RestorePlacement()
{
    ProfileStore &p = app_.profile();
    // CW_USEDEFAULT stands for "nothing stored". Size and place are judged apart, so a stored size
    // is used even when the place is missing.
    const int32_t left = p.GetProfileInt(kPlacement, "Left", CW_USEDEFAULT);
    const int32_t top = p.GetProfileInt(kPlacement, "Top", CW_USEDEFAULT);
    const int32_t width = p.GetProfileInt(kPlacement, "Width", CW_USEDEFAULT);
    const int32_t height = p.GetProfileInt(kPlacement, "Height", CW_USEDEFAULT);
    const bool sized = width != CW_USEDEFAULT && height != CW_USEDEFAULT && width > 0 && height > 0;
    // Without a stored size, three quarters of the screen's free area, as a
    // desktop sizes a new main window.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    // A stored width of 20000 is cut to 16384. With nothing stored, a free area of 1920 by 1040
    // gives a window of 1440 by 780.
    resize(sized ? QSize(std::min(width, 16384), std::min(height, 16384)) : free.size() * 3 / 4);
    // After the resize, as it takes the size just set.
    const QRect wanted(QPoint(left, top), size());
    // Without a stored place, or with one on no screen any more, centred.
    const bool placed = left != CW_USEDEFAULT && top != CW_USEDEFAULT;
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (placed && screen->availableGeometry().intersects(wanted)) {
            // Any overlap with one screen's free area is enough to keep the stored place, even if
            // part of the window lies outside.
            setGeometry(wanted);
            return;
        }
    }
    // On a free area of 1920 by 1040 from the corner, a window of 1440 by 780 goes to 240, 130.
    move(free.center() - rect().center());
}

void CMainFrame::SaveWindowState()
{
    // Once, and only for a window the user saw: a start that ended before
    // showing it must not pin the next one to the screen's corner.
    if (!shown_ || stateSaved_) return;
    // closeEvent comes first and the destructor later; without this the second call would store
    // the floating bars as closed.
    stateSaved_ = true;
    app_.BeginExitWrites();
    SavePlacement();
    SaveBarState(this, app_.profile());
}

void CMainFrame::SavePlacement()
{
    // The normal (restored) rectangle, whatever the state at exit.
    ProfileStore &p = app_.profile();
    // geometry and the setGeometry of RestorePlacement both leave out the window's frame, so the
    // place does not creep by a title bar's height from run to run.
    const QRect r = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    p.WriteProfileInt(kPlacement, "Left", r.left());
    p.WriteProfileInt(kPlacement, "Top", r.top());
    p.WriteProfileInt(kPlacement, "Width", r.width());
    p.WriteProfileInt(kPlacement, "Height", r.height());
    // 1 is normal, 2 minimized, 3 maximized. ShowInitial acts on 3 alone, so a window closed while
    // minimized opens at its normal size.
    p.WriteProfileInt(kPlacement, "Main window state", isMinimized() ? 2 : isMaximized() ? 3 : 1);
}

void CMainFrame::ShowInitial()
{
    // Floating bars restored before the main window is shown would open
    // beneath it; they are shown again once it is there.
    QList<QToolBar *> floating;
    for (QToolBar *bar : toolbars_) {
        // Docked bars need no such care, and one the user had hidden stays out of the list, so it
        // is not shown at the end.
        if (!bar->isFloating() || bar->isHidden()) continue;
        floating << bar;
        bar->hide();
    }
    if (app_.profile().GetProfileInt(kPlacement, "Main window state", 0) == 3)
        showMaximized();
    else
        show();
    for (QToolBar *bar : floating) bar->show();
}

// The exit command comes through here too, as it only closes this window. Once the close is
// accepted and no other window is left, the event loop in Run ends.
void CMainFrame::closeEvent(QCloseEvent *event)
{
    // Every modified document is asked about; one Cancel keeps everything open.
    if (!app_.CloseAllDocuments()) {
        event->ignore();
        return;
    }
    // Now, while every bar is as the user left it: once the main window is
    // gone, quitting closes the floating bars before the destructor would run.
    SaveWindowState();
    event->accept();
}

void CMainFrame::showEvent(QShowEvent *event)
{
    // From here on SaveWindowState may write.
    shown_ = true;
    QMainWindow::showEvent(event);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag that is not accepted here never reaches dropEvent, so text without URLs is refused at
    // the window's edge.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent *event)
{
    // Each local file opens in a window of its own; web addresses are passed over, and a file that
    // cannot be opened does not stop the next.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile()) app_.OpenDocumentFile(url.toLocalFile());
    event->acceptProposedAction();
}
