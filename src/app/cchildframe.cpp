#include "cchildframe.h"
#include "chtmlapp.h"
#include "chtmldocument.h"
#include "core/commandids.h"
#include "core/profilestore.h"
#include "editor/chtmlview.h"
#include "framework/commandtable.h"
#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>

namespace {
const QString kSection = QStringLiteral("Window Position");
const QString kChildState = QStringLiteral("Child window state");

// The keys of the accelerator table belong to the main window's commands: the
// system menu keeps its items, but Qt's Close shortcut there (Ctrl+F4 on some
// platforms) would make the key ambiguous, so that neither fires.
void LeaveAcceleratorsToTheFrame(QMenu *systemMenu)
{
    if (!systemMenu) return;
    for (QAction *a : systemMenu->actions()) {
        QList<QKeySequence> keys = a->shortcuts();
        keys.removeIf([](const QKeySequence &k) {
            for (const Accelerator &acc : AcceleratorTable())
                if (acc.key == k) return true;
            return false;
        });
        a->setShortcuts(keys);
    }
}

int SizeState(Qt::WindowStates s)
{
    if (s & Qt::WindowMinimized) return 1;
    if (s & Qt::WindowMaximized) return 2;
    return 0;
}
} // namespace

CChildFrame::CChildFrame(CHTMLDocument *doc, ProfileStore &store, QWidget *parent)
    : QMdiSubWindow(parent), doc_(doc), store_(store)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(":/icons/file-new.svg"));
    LeaveAcceleratorsToTheFrame(systemMenu());
    stateConnection_ = connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates, Qt::WindowStates now) { OnStateChanged(now); });
    connect(doc_, &CHTMLDocument::titleChanged, this, &CChildFrame::UpdateTitle);
    commands().On(ID_FILE_CLOSE, [this] { close(); });
    connect(doc_, &CHTMLDocument::modifiedChanged, this, &CChildFrame::UpdateTitle);
    UpdateTitle();
}

// QMdiSubWindow's destructor changes the window state of a frame that is no
// longer a CChildFrame, so the handler must not outlive this part.
CChildFrame::~CChildFrame() { disconnect(stateConnection_); }

CHTMLView *CChildFrame::view() const { return qobject_cast<CHTMLView *>(widget()); }

void CChildFrame::SetView(CHTMLView *view) { setWidget(view); }

void CChildFrame::UpdateTitle()
{
    setWindowTitle(doc_->title() + "[*]");
    setWindowModified(doc_->IsModified());
}

void CChildFrame::ShowInitial()
{
    if (store_.GetProfileInt(kSection, kChildState, 0) == 2)
        showMaximized();
    else
        show();
}

void CChildFrame::OnStateChanged(Qt::WindowStates now)
{
    // As a tab the window is always maximized: that is not the user's choice.
    if (mdiArea() && mdiArea()->viewMode() == QMdiArea::TabbedView) return;
    const int state = SizeState(now);
    if (state != lastSizeState_) store_.WriteProfileInt(kSection, kChildState, state);
    lastSizeState_ = state;
}

void CChildFrame::closeEvent(QCloseEvent *event)
{
    // The last window of a modified document asks first; Cancel keeps it open.
    if (doc_ && doc_->views().size() <= 1 && !doc_->SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted() && doc_ && CHTMLApp::instance()) {
        CHTMLDocument *doc = doc_;
        doc_ = nullptr;
        CHTMLApp::instance()->CloseDocument(doc);
    }
}
