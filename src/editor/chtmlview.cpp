#include "chtmlview.h"
#include "app/chtmlapp.h"
#include "app/chtmldocument.h"
#include "core/commandids.h"
#include <algorithm>

using SB = QsciScintillaBase;

CHTMLView::CHTMLView(CHTMLDocument *doc, QWidget *parent) : QsciScintilla(parent), doc_(doc)
{
    setFrameShape(QFrame::NoFrame);
    SendScintilla(SCI_SETMODEVENTMASK, 0);   // see SetBytes: keeps load and edits linear
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, [this] { emit modificationChanged(true); });
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, [this] { emit modificationChanged(false); });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { emit selectionStateChanged(); });
    ApplyFont();
    ApplyTabStops();
    ApplyWrap();
    RegisterCommands();
    if (doc_) doc_->AddView(this);
}

CHTMLView::~CHTMLView()
{
    if (doc_) doc_->RemoveView(this);
}

void CHTMLView::SetBytes(const QByteArray &bytes)
{
    SendScintilla(SCI_SETUNDOCOLLECTION, 0);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(bytes.size() + 1));
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    SendScintilla(SCI_SETUNDOCOLLECTION, 1);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0);
}

QByteArray CHTMLView::Bytes() const
{
    auto *self = const_cast<CHTMLView *>(this);
    const long len = self->SendScintilla(SCI_GETLENGTH);
    const char *p = reinterpret_cast<const char *>(self->SendScintilla(SCI_GETCHARACTERPOINTER));
    return QByteArray(p, len);
}

bool CHTMLView::IsModifiedBuffer() const { return const_cast<CHTMLView *>(this)->SendScintilla(SCI_GETMODIFY) != 0; }

void CHTMLView::SetSavePoint() { SendScintilla(SCI_SETSAVEPOINT); }

bool CHTMLView::ApplyViewOption(ViewOption kind)
{
    switch (kind) {
    case DisplayFont: ApplyFont(); break;
    case TabStops: ApplyTabStops(); break;
    case WordWrap: ApplyWrap(); break;
    }
    return true;
}

void CHTMLView::ApplyFont()
{
    CHTMLApp *app = CHTMLApp::instance();
    QFont f = app ? app->displayFont() : QFont();
    if (f.pixelSize() > 0) f.setPointSizeF(f.pixelSize() * 72.0 / std::max(1, logicalDpiY()));
    setFont(f);
}

void CHTMLView::ApplyTabStops()
{
    CHTMLApp *app = CHTMLApp::instance();
    const int tab = app ? app->settings().tabSize : 4;
    // A width below 1 hangs the control's Tab key; keep the setting, give the control a usable width.
    setTabWidth(std::clamp(tab, 1, 32767));
}

void CHTMLView::ApplyWrap()
{
    CHTMLApp *app = CHTMLApp::instance();
    setWrapMode(app && app->settings().wordWrap ? WrapWord : WrapNone);
}

void CHTMLView::RegisterCommands()
{
    CommandMap &m = commands();
    m.On(ID_EDIT_UNDO, [this] { undo(); });
    m.OnUpdate(ID_EDIT_UNDO, [this](CommandState &s) { s.enabled = isUndoAvailable(); });
    m.On(ID_EDIT_SELECT_ALL, [this] { selectAll(); });
}
