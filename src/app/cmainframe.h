#pragma once
#include "customtags/customtagmenu.h"
#include "framework/commandrouting.h"
#include "windowlayout.h"
#include <QHash>
#include <QMainWindow>
#include <functional>

class CChildFrame;
class CHTMLApp;
class CHTMLDocument;
class CHTMLView;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class StatusIndicators;
struct MenuEntry;

// The main window: the MDI area, the menus built from the command table, the
// status bar, and its own placement on the screen.
class CMainFrame : public QMainWindow, public CommandTarget {
    Q_OBJECT
public:
    explicit CMainFrame(CHTMLApp &app);
    ~CMainFrame() override;   // writes the window state unless closing did

    CHTMLApp &app() const { return app_; }
    QMdiArea *mdiArea() const { return mdi_; }
    CChildFrame *activeChild() const;
    QList<CChildFrame *> childFrames() const;
    CChildFrame *AddDocumentWindow(CHTMLDocument *doc);
    // The view of the file's document, brought forward, or opened; null when it could not be.
    CHTMLView *OpenOrShow(const QString &path);

    QAction *action(int id) const { return actions_.value(id); }
    // Sets every command's enabled, check and radio state from the update handlers.
    void UpdateCommandStates();
    // Shows menu 129 while a document window is active, menu 128 otherwise.
    void RebuildMenus();
    bool showsDocumentMenu() const { return documentMenu_; }
    QString messageText() const;   // what the status bar's message pane shows

    // Parts built outside this library (the preview), added to every main frame
    // as it is made, before its menus are built.
    using Extension = std::function<void(CMainFrame &)>;
    static void SetExtension(Extension extend);

    // Placement as the window is shown at start-up: "Main window state" 3 maximizes.
    void ShowInitial();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *NewCommandAction(int id, const QString &text);
    CustomTagActionFor customTagAction();
    void CreateActions();
    void CreateStatusBar();
    void RegisterCommands();
    void RegisterOptionCommands();
    void RestorePlacement();
    // The placement and the bar layout, written once, and only after the window was shown.
    void SaveWindowState();
    void SavePlacement();
    void AddMenuEntries(QMenu *menu, const QList<MenuEntry> &entries);
    void AddRecentFiles(QMenu *menu);
    void ShowRecentFiles();
    void FillWindowList(QMenu *menu);
    void ChooseFromAllWindows();
    void ActivateWindow(QMdiSubWindow *window);
    void PlaceNewWindow(QMdiSubWindow *window);
    void FollowAreaSize(const QSize &before, const QSize &after);
    void Tile(Tiling tiling);
    void UpdateCaption();
    void ActivateRelative(bool next);
    void UpdateCaretPane();
    void PopUpMenuHolding(int id, QWidget *pane);
    void ApplyDocumentTabs();
    void LeaveDocumentTabs();
    void RegisterEditingAidCommands();

    CHTMLApp &app_;
    QMdiArea *mdi_;
    QLabel *messagePane_ = nullptr;
    StatusIndicators *indicators_ = nullptr;
    QList<QToolBar *> toolbars_;
    QHash<int, QAction *> actions_;
    bool documentMenu_ = false;
    bool shown_ = false;
    bool stateSaved_ = false;
    QString caption_;   // the title kept whatever a maximized document window sets
    bool captionModified_ = false;
};
