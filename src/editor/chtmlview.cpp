#include "chtmlview.h"
#include "core/commandids.h"
#include "core/pagecharset.h"
#include "editor/autoindent.h"
#include "editor/charcolorcommands.h"
#include "editor/encodingcommands.h"
#include "editor/findreplacedlg.h"
#include "editor/gotolinedlg.h"
#include "editor/htmllexer.h"
#include "editor/lineends.h"
#include "editor/longlinenotice.h"
#include "editor/matchmarks.h"
#include "editor/restyle.h"
#include "editor/stylecolours.h"
#include "editor/tagcommands.h"
#include "editor/tagrule.h"
#include "editor/textcommands.h"
#include "editor/textrange.h"
#include "editor/typingaids.h"
#include "editor/undogroup.h"
#include "framework/commandtable.h"
#include "framework/dialogrunner.h"
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerjson.h>
#include <Qsci/qsciprinter.h>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QWheelEvent>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <algorithm>
#include <cstring>

using SB = QsciScintillaBase;

namespace {

const char *const kByteMime = "application/x-marrowquill-bytes";
const char *const kByteKindMime = "application/x-marrowquill-kind";   // the source's encoding and line end
constexpr qsizetype kLoadChunk = 1 << 20;

CustomTagLookup &customTags()
{
    static CustomTagLookup lookup;
    return lookup;
}

// QScintilla's own accessible interface counts characters from the start of the
// document on every change, which makes editing at the end of a large file slow.
// Without a screen reader running, a plain interface takes its place.
QAccessibleInterface *PlainEditorAccessible(const QString &cls, QObject *o)
{
    if (cls == "QsciScintilla" || cls == "QsciScintillaBase" || cls == "CHTMLView")
        return new QAccessibleWidget(static_cast<QWidget *>(o), QAccessible::EditableText);
    return nullptr;
}

void UsePlainAccessibility()
{
    static bool installed = false;
    if (installed || QAccessible::isActive()) return;
    installed = true;
    QAccessible::installFactory(PlainEditorAccessible);
}

// The line end the editor writes: that of the file's first line end, or "\r\n"
// for a file without one.
QByteArray DetectLineEnd(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') return "\n";
        if (bytes[i] == '\r') return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? "\r\n" : "\r";
    }
    return "\r\n";
}

int EolModeFor(const QByteArray &lineEnd)
{
    if (lineEnd == "\n") return QsciScintillaBase::SC_EOL_LF;
    if (lineEnd == "\r") return QsciScintillaBase::SC_EOL_CR;
    return QsciScintillaBase::SC_EOL_CRLF;
}

// A line end conversion's undo step carries the line ends before and after it.
const QByteArray kLineEnds[] = {"\r\n", "\n", "\r"};
int LineEndIndex(const QByteArray &lineEnd) { return int(std::find(std::begin(kLineEnds), std::end(kLineEnds), lineEnd) - std::begin(kLineEnds)); }
constexpr int kLineEndToken = 0x4c450000;   // "LE": the view's own steps in the control's undo list

} // namespace

CHTMLView::CHTMLView(std::unique_ptr<ViewHost> host, QWidget *parent) : QsciScintilla(parent), host_(std::move(host))
{
    UsePlainAccessibility();
    setFrameShape(QFrame::NoFrame);
    S(SCI_SETMODEVENTMASK, kViewNotices);
    connect(this, &SB::SCN_MODIFIED, this, [this](int position, int type, const char *, int length, int, int, int, int, int token) {
        if (type & SC_MOD_CONTAINER) OnOwnUndoStep(token, type);
        if (!(type & kChangeNotices)) return;
        matchMarks_.Clear();   // marked again once the edit has landed
        BusyWhileLaidOut(position, type & SC_MOD_BEFOREINSERT ? length : 0);
        emit bytesAboutToChange();
    });
    S(SCI_SETPOSITIONCACHE, 65536);   // long lines measure far fewer glyph runs again
    setUtf8(true);
    setEolMode(EolWindows);
    setAutoIndent(false);
    setMarginType(0, NumberMargin);
    connect(this, &SB::SCN_SAVEPOINTLEFT, this, [this] { emit modificationChanged(true); });
    connect(this, &SB::SCN_SAVEPOINTREACHED, this, [this] { emit modificationChanged(false); });
    connect(this, &SB::SCN_UPDATEUI, this, [this](int updated) {
        // The line number margin grows with the number of digits it must show.
        const int digits = QString::number(S(SCI_GETLINECOUNT)).size();
        if (digits != marginDigits_) setMarginWidth(0, QString(digits + 1, '9'));
        marginDigits_ = digits;
        if (updated & (SC_UPDATE_SELECTION | SC_UPDATE_CONTENT)) matchMarks_.Update();
        emit selectionStateChanged();
    });
    restyler_ = new Restyler(this);
    aids_ = new TypingAids(*this);
    ApplyHighlighting();
    ApplyFont();
    ApplyTabStops();
    ApplyWrap();
    ApplyFolding();
    ApplyZoom();
    ApplyCaretLine();
    FreeAcceleratorKeys();
    RegisterCommands();
    host_->AttachView(*this);
}

CHTMLView::~CHTMLView()
{
    EndBusy();
    delete restyler_;   // before the control it follows starts to go
    host_->DetachView(*this);
}

long CHTMLView::S(unsigned int msg, unsigned long w, long l) const
{
    return const_cast<CHTMLView *>(this)->SendScintilla(msg, w, l);
}

QStringList CHTMLView::CompletionEntries() const { return aids_->ShownEntries(); }

void CHTMLView::SetCustomTagLookup(CustomTagLookup lookup) { customTags() = std::move(lookup); }

// ---- bytes in and out ----

WizardContext CHTMLView::wizardContext() const
{
    const AppSettings &s = host_->settings();
    return WizardContext{host_->profile(), host_->documentPath(), s.tagCase, s.relativePaths != 0,
                         s.forceForwardSlashes != 0, encoding_, pageMarkup()};
}

// Read again at each use, so that an edit of the doctype counts at once.
PageMarkup CHTMLView::pageMarkup() const
{
    const qsizetype end = std::min<qsizetype>(S(SCI_GETLENGTH), kDoctypeWindow);
    return PageMarkupOf(RangeBytes(0, end), host_->settings().html5WithoutDoctype != 0);
}

void CHTMLView::SetBytes(const QByteArray &bytes)
{
    BeginLoad(bytes.size());
    for (qsizetype at = 0; at < bytes.size(); at += kLoadChunk)
        AppendLoadBytes(QByteArrayView(bytes.constData() + at, std::min(kLoadChunk, bytes.size() - at)));
    EndLoad();
}

void CHTMLView::BeginLoad(qint64 sizeHint)
{
    restyler_->Stop();
    if (notice_) {
        delete notice_;
        viewport()->show();
    }
    S(SCI_SETMODEVENTMASK, 0);   // notifications would make loading in pieces quadratic
    S(SCI_SETUNDOCOLLECTION, 0);
    S(SCI_CLEARALL);
    // Room beyond the text for the terminator that reading the whole buffer
    // adds, and for the first keystrokes: without it one of them, or any insert
    // of two bytes or more, copies the whole buffer again.
    const qint64 size = std::max<qint64>(sizeHint, 0);
    S(SCI_ALLOCATE, static_cast<unsigned long>(size + std::min<qint64>(size / 16, 1 << 20) + 2));
}

void CHTMLView::AppendLoadBytes(QByteArrayView piece)
{
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(piece.size()), piece.data());
}

void CHTMLView::EndLoad()
{
    // The encoding and the line end come from the loaded bytes themselves; a
    // change of code page keeps them as they are.
    AdoptByteKind(QByteArrayView(static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)),
                                 S(SCI_GETLENGTH)));
    S(SCI_SETUNDOCOLLECTION, 1);
    S(SCI_EMPTYUNDOBUFFER);
    S(SCI_SETSAVEPOINT);
    S(SCI_SETMODEVENTMASK, kViewNotices);
    // The caret is at the start already; moving it there again would lay out
    // the first line at once, which takes seconds when that line is long.
    ApplyWrap();
    ApplyLexing();   // a JSON document may be too large to colour now
    emit selectionStateChanged();   // the status bar shows the encoding and line end found
    if (const qsizetype longest = LineLongerThan(LongLineNotice::kLongLineBytes)) {
        notice_ = new LongLineNotice(this, longest, [this] {
            if (lexer_) restyler_->Start();
        });
        notice_->show();
        return;
    }
    StartStyling();
}

void CHTMLView::AdoptByteKind(QByteArrayView bytes)
{
    encoding_ = PageEncoding(bytes);
    S(SCI_SETCODEPAGE, encoding_ == TextEncoding::Utf8 ? SC_CP_UTF8 : 0);
    UseLineEnd(DetectLineEnd(bytes));
}

void CHTMLView::UseLineEnd(const QByteArray &lineEnd)
{
    lineEnd_ = lineEnd;
    S(SCI_SETEOLMODE, EolModeFor(lineEnd_));
}

void CHTMLView::ConvertLineEnds(const QByteArray &lineEnd)
{
    const QByteArrayView before(static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)), S(SCI_GETLENGTH));
    const QByteArray after = WithLineEnds(before, lineEnd);
    if (after != before) {
        // Each line keeps its number: the caret stays on its line, the view on its lines.
        const long caret = S(SCI_GETCURRENTPOS);
        const long line = S(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
        const long column = caret - S(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long firstShown = S(SCI_GETFIRSTVISIBLELINE);
        {
            UndoGroup step(*this);
            S(SCI_ADDUNDOACTION, kLineEndToken | LineEndIndex(lineEnd_) << 4 | LineEndIndex(lineEnd), 0);
            S(SCI_TARGETWHOLEDOCUMENT);
            SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(after.size()), after.constData());
        }
        const long at = std::min(S(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)) + column,
                                 S(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)));
        S(SCI_SETSEL, static_cast<unsigned long>(at), at);
        S(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(firstShown));
    }
    UseLineEnd(lineEnd);
    emit selectionStateChanged();   // the status bar shows the new line end
}

void CHTMLView::OnOwnUndoStep(int token, int type)
{
    if ((token & ~0xff) != kLineEndToken) return;
    const int index = type & SC_PERFORMED_UNDO ? (token >> 4) & 0xf : token & 0xf;
    if (index < int(std::size(kLineEnds))) UseLineEnd(kLineEnds[index]);
    emit selectionStateChanged();
}

void CHTMLView::ReopenWithEncoding(TextEncoding encoding)
{
    if (encoding == encoding_) return;
    encoding_ = encoding;
    // The control keeps the bytes, the undo steps and the save point.
    S(SCI_SETCODEPAGE, encoding_ == TextEncoding::Utf8 ? SC_CP_UTF8 : 0);
    // A position may now fall inside a character: move it to the character's end.
    const auto whole = [this](long pos) {
        return pos == 0 ? 0L : long(S(SCI_POSITIONAFTER, static_cast<unsigned long>(S(SCI_POSITIONBEFORE, static_cast<unsigned long>(pos)))));
    };
    const long anchor = whole(S(SCI_GETANCHOR)), caret = whole(S(SCI_GETCURRENTPOS));
    S(SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
    // The characters, and so the styles, may differ: styled again from the
    // start, and nothing lexed in the old mode is written.
    restyler_->Stop();
    StartStyling();
    emit selectionStateChanged();
}

QByteArray CHTMLView::declaredCharset() const
{
    return DeclaredCharset(RangeBytes(0, std::min<qsizetype>(S(SCI_GETLENGTH), kCharsetScanBytes)));
}

void CHTMLView::ReplaceAllBytes(const QByteArray &bytes)
{
    {
        UndoGroup step(*this);
        S(SCI_TARGETWHOLEDOCUMENT);
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    }
    AdoptByteKind(bytes);
    S(SCI_SETSAVEPOINT);
    S(SCI_GOTOPOS, 0);
}

QByteArray CHTMLView::Bytes() const
{
    const long len = S(SCI_GETLENGTH);
    return QByteArray(static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)), len);
}

bool CHTMLView::IsModifiedBuffer() const { return S(SCI_GETMODIFY) != 0; }

void CHTMLView::SetSavePoint() { S(SCI_SETSAVEPOINT); }

QByteArray CHTMLView::ToDocumentLineEnds(const QByteArray &crlfText) const
{
    if (lineEnd_ == "\r\n") return crlfText;
    return QByteArray(crlfText).replace("\r\n", lineEnd_);
}

QByteArray CHTMLView::ToDocumentBytes(const QString &text) const
{
    QString t = text;
    if (lineEnd_ != "\r\n") t.replace("\r\n", QString::fromLatin1(lineEnd_));
    return EncodeText(t, encoding_);
}

QString CHTMLView::FromDocumentBytes(const QByteArray &bytes) const
{
    return encoding_ == TextEncoding::Utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

// ---- selection primitives ----

qsizetype CHTMLView::SelectionStart() const { return S(SCI_GETSELECTIONSTART); }
qsizetype CHTMLView::SelectionEnd() const { return S(SCI_GETSELECTIONEND); }
bool CHTMLView::HasSelection() const { return SelectionStart() < SelectionEnd(); }

void CHTMLView::SetSelection(qsizetype start, qsizetype end)
{
    S(SCI_SETSEL, static_cast<unsigned long>(start), static_cast<long>(end));
    S(SCI_SCROLLCARET);
}

QByteArray CHTMLView::GetSelectedBytes() const { return RangeBytes(SelectionStart(), SelectionEnd()); }

QByteArray CHTMLView::RangeBytes(qsizetype start, qsizetype end) const
{
    const qsizetype len = end - start;
    if (len <= 0) return {};
    QByteArray bytes(len + 1, Qt::Uninitialized);   // the range and Scintilla's terminator
    SciTextRange range{{static_cast<long>(start), static_cast<long>(start + len)}, bytes.data()};
    SendScintilla(SCI_GETTEXTRANGE, 0, &range);
    bytes.chop(1);
    return bytes;
}

QString CHTMLView::GetSelectedText() const { return FromDocumentBytes(GetSelectedBytes()); }

void CHTMLView::ReplaceSelectionBytes(const QByteArray &bytes)
{
    // The range the primitives read, even for a rectangular selection, whose
    // rows would otherwise be replaced apart from what was read.
    const qsizetype start = SelectionStart();
    {
        UndoGroup group(*this);
        S(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), static_cast<long>(SelectionEnd()));
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    }
    SetSelection(start + bytes.size(), start + bytes.size());
}

void CHTMLView::ReplaceSelection(const QString &text) { ReplaceSelectionBytes(ToDocumentBytes(text)); }

void CHTMLView::WrapSelection(const QString &start, const QString &end)
{
    const qsizetype oldStart = SelectionStart(), oldEnd = SelectionEnd();
    const QByteArray s = ToDocumentBytes(start), e = ToDocumentBytes(end);
    if (s.isEmpty() && e.isEmpty()) return;   // nothing to add: text and selection stay
    UndoGroup group(*this);
    const QByteArray result = ComposeWrappedText(s, GetSelectedBytes(), e);
    ReplaceSelectionBytes(result);
    const WrapSelectionRange r = WrappedSelection(oldStart, oldEnd, s.size(), e.size(), result.size());
    SetSelection(r.start, r.end);
}

QString CHTMLView::ApplyTagCase(const QString &name) const { return ::ApplyTagCase(name, host_->settings().tagCase); }

void CHTMLView::InsertTag(const QString &name, bool withEnd)
{
    const QString cased = ApplyTagCase(name);
    WrapSelection("<" + cased + ">", withEnd ? "</" + cased + ">" : QString());
}

// ---- options ----

bool CHTMLView::ApplyViewOption(ViewOption kind)
{
    switch (kind) {
    case DisplayFont: ApplyFont(); break;
    case TabStops: ApplyTabStops(); break;
    case WordWrap:
        ApplyWrap();
        S(SCI_SCROLLCARET);
        break;
    case SyntaxHighlighting: ApplyLexing(); break;
    case Folding: ApplyFolding(); break;
    case Zoom: ApplyZoom(); break;
    }
    return true;
}

void CHTMLView::ApplyFont()
{
    QFont f = host_->displayFont();
    // QScintilla sizes fonts in points.
    if (f.pixelSize() > 0) f.setPointSizeF(f.pixelSize() * 72.0 / std::max(1, logicalDpiY()));
    if (lexer_) {
        lexer_->setDefaultFont(f);
        lexer_->setFont(f, -1);
    }
    setFont(f);
    setMarginsFont(f);
    marginDigits_ = 0;   // measured again in the new font
}

void CHTMLView::ApplyTabStops()
{
    // A width below 1 hangs the control's Tab key: keep the setting, give the
    // control the nearest usable width.
    setTabWidth(std::clamp(host_->settings().tabSize, 1, 32767));
}

void CHTMLView::ApplyWrap()
{
    const bool want = host_->settings().wordWrap != 0;
    const bool tooLarge = want && S(SCI_GETLENGTH) > kMaxWrapBytes;
    setWrapMode(want && !tooLarge ? WrapWord : WrapNone);
    // QScintilla keeps only the caret line's layout when unwrapped; every repaint
    // would then lay a long line out whole again. Keep the shown lines'.
    if (wrapMode() == WrapNone) S(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
    if (tooLarge)
        emit statusMessage(QStringLiteral("Word wrap is off in this window: the document is too large to wrap quickly"));
}

bool CHTMLView::ApplyHighlighting()
{
    enum { None, Ours, Json, Xml } want = None;
    if (host_->settings().syntaxHighlighting != 0) {
        switch (fileType_) {
        case FileType::Html:
        case FileType::Css:
        case FileType::JavaScript: want = Ours; break;
        case FileType::Json: want = Json; break;
        case FileType::Xml: want = Xml; break;
        }
    }
    const bool tooLarge = want == Json && S(SCI_GETLENGTH) > kMaxLibraryLexerBytes;
    if (tooLarge) want = None;
    const auto *ours = qobject_cast<CHtmlLexer *>(lexer_);
    const bool same = want == Ours ? ours && !ours->IsXml()
                    : want == Xml  ? ours && ours->IsXml()
                    : want == Json ? qobject_cast<QsciLexerJSON *>(lexer_) != nullptr
                                   : lexer_ == nullptr;
    if (same && lexedType_ == fileType_) return false;
    if (tooLarge)
        emit statusMessage(QStringLiteral("This document is shown without colour: it is too large to colour as %1 quickly")
                               .arg(FileTypeName(fileType_, PageMarkup::Classic)));
    restyler_->Stop();
    lexedType_ = fileType_;
    if (!same) {
        setLexer(nullptr);
        delete lexer_;
        lexer_ = want == Ours ? static_cast<QsciLexer *>(new CHtmlLexer(this))
               : want == Json ? static_cast<QsciLexer *>(new QsciLexerJSON(this))
               : want == Xml  ? static_cast<QsciLexer *>(new CHtmlLexer(this, true))
                              : nullptr;
        if (lexer_) {
            ApplyStyleTable(*lexer_, palette());
            setLexer(lexer_);
        }
    }
    if (want == Ours) {
        // Style sheets inside a page are coloured as CSS; a style sheet or a
        // script file is lexed from its first byte as one.
        SendScintilla(SCI_SETPROPERTY, "lexer.html.css", "1");
        SendScintilla(SCI_SETPROPERTY, "lexer.html.css.file", fileType_ == FileType::Css ? "1" : "0");
        SendScintilla(SCI_SETPROPERTY, "lexer.html.script.file", fileType_ == FileType::JavaScript ? "1" : "0");
    }
    S(SCI_STARTSTYLING, 0, 0);   // nothing styled for another type stays
    StartStyling();
    return true;
}

void CHTMLView::ApplyLexing()
{
    if (!ApplyHighlighting()) return;
    ApplyFont();
    ApplyCaretLine();
    ApplyFolding();
}

void CHTMLView::SetFileType(FileType type)
{
    typeChosen_ = true;
    ApplyFileType(type);
}

void CHTMLView::FollowPath(const QString &path)
{
    if (!typeChosen_) ApplyFileType(FileTypeOfPath(path));
}

void CHTMLView::ApplyFileType(FileType type)
{
    if (type == fileType_) return;
    fileType_ = type;
    ApplyLexing();
    emit selectionStateChanged();   // the status bar shows the type
}

void CHTMLView::StartStyling()
{
    // A line waiting behind the notice is styled once it is shown: styling it
    // in the background would take one slice of seconds.
    if (lexer_ && !notice_) restyler_->Start();
}

QString CHTMLView::WhyNoCommands() const
{
    if (!notice_ || notice_->isHidden()) return {};
    return QStringLiteral("The text of this document is not shown yet: choose Show the Text first.");
}

void CHTMLView::BusyWhileLaidOut(qsizetype position, qsizetype inserted)
{
    // A change on a very long line lays the whole line out again, seconds in
    // which the window cannot answer. The busy cursor says so: set before the
    // control takes the change (Qt's X11 backend sends it to the display at
    // once), and taken down once the paint after the change is done.
    if (busy_) return;
    const long line = S(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    if (S(SCI_LINELENGTH, static_cast<unsigned long>(line)) + inserted <= LongLineNotice::kLongLineBytes) return;
    busy_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QMetaObject::invokeMethod(
        this,
        [this] {
            viewport()->repaint();   // the layout, now rather than in a paint after the cursor is gone
            EndBusy();
        },
        Qt::QueuedConnection);
}

void CHTMLView::EndBusy()
{
    if (!busy_) return;
    busy_ = false;
    QApplication::restoreOverrideCursor();
}

qsizetype CHTMLView::LineLongerThan(qsizetype limit) const
{
    const qsizetype size = S(SCI_GETLENGTH);
    if (size <= limit) return 0;
    // A line holds no line feed but at its end, so only a stretch between two
    // line feeds longer than the limit can hold such a line: the control
    // measures the lines of those alone (a carriage return also ends a line).
    const char *text = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    for (qsizetype at = 0; at < size;) {
        const void *feed = std::memchr(text + at, '\n', size_t(size - at));
        const qsizetype next = feed ? static_cast<const char *>(feed) - text + 1 : size;
        if (next - at > limit)
            for (long line = S(SCI_LINEFROMPOSITION, at); S(SCI_POSITIONFROMLINE, line) < next; ++line)
                if (const qsizetype length = S(SCI_LINELENGTH, line); length > limit) return length;
        at = next;
    }
    return 0;
}

void CHTMLView::ApplyFolding()
{
    // Without highlighting there are no fold points: no margin either.
    if (host_->settings().folding != 0 && lexer_) {
        setFolding(BoxedTreeFoldStyle, 2);
        // Lines folded away come back when an edit removes what folded them.
        S(SCI_SETAUTOMATICFOLD, SC_AUTOMATICFOLD_SHOW | SC_AUTOMATICFOLD_CHANGE);
    } else {
        S(SCI_FOLDALL, SC_FOLDACTION_EXPAND);   // nothing stays hidden without the margin
        setFolding(NoFoldStyle, 2);
    }
}

void CHTMLView::ApplyZoom()
{
    S(SCI_SETZOOM, static_cast<unsigned long>(std::clamp(host_->settings().zoom, kMinZoom, kMaxZoom)));
    marginDigits_ = 0;   // the line number margin is measured again at the new size
}

void CHTMLView::ApplyCaretLine()
{
    // A light tint of the palette's highlight over the text's background, so a
    // dark palette gets a dark tint.
    const QColor paper = lexer_ ? lexer_->paper(0) : palette().color(QPalette::Base);
    const QColor tint = palette().color(QPalette::Highlight);
    const auto mix = [](int p, int t) { return (p * 7 + t) / 8; };
    setCaretLineBackgroundColor(QColor(mix(paper.red(), tint.red()), mix(paper.green(), tint.green()),
                                       mix(paper.blue(), tint.blue())));
    setCaretLineVisible(true);
}

void CHTMLView::changeEvent(QEvent *event)
{
    QsciScintilla::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        if (lexer_) ApplyStyleTable(*lexer_, palette());
        ApplyCaretLine();
    }
}

// ---- indent ----

void CHTMLView::NewLineWithIndent()
{
    // The line end and the blanks and tabs that begin the line, up to the
    // caret, byte for byte: one edit, one undo step.
    const qsizetype start = SelectionStart();
    const long line = S(SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    const QByteArray before = RangeBytes(S(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)), start);
    ReplaceSelectionBytes(lineEnd_ + LeadingBlanks(before).toByteArray());
}

bool CHTMLView::IndentSelectedLines(bool outwards)
{
    const qsizetype start = SelectionStart(), end = SelectionEnd();
    const long first = S(SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    long last = S(SCI_LINEFROMPOSITION, static_cast<unsigned long>(end));
    // A selection that ends at the start of a line leaves that line alone.
    if (last > first && S(SCI_POSITIONFROMLINE, static_cast<unsigned long>(last)) == end) --last;
    if (last == first && !outwards) return false;   // Tab inside one line types a tab
    const qsizetype from = S(SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
    const qsizetype to = S(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(last));
    const QByteArray block = RangeBytes(from, to);
    const QByteArray edited = outwards ? UnindentLines(block, std::clamp(host_->settings().tabSize, 1, 32767))
                                       : IndentLines(block);
    if (edited != block) {
        UndoGroup group(*this);
        S(SCI_SETTARGETRANGE, static_cast<unsigned long>(from), static_cast<long>(to));
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(edited.size()), edited.constData());
    }
    if (last > first) {
        SetSelection(from, from + edited.size());
    } else {
        const qsizetype removed = block.size() - edited.size();
        SetSelection(std::max(from, start - removed), std::max(from, end - removed));
    }
    return true;
}

bool CHTMLView::TabTakenByFeature()
{
    return tab_ && !isReadOnly() && !S(SCI_AUTOCACTIVE) && tab_();
}

// ---- clipboard ----

QByteArray CHTMLView::ByteKind() const
{
    return (encoding_ == TextEncoding::Utf8 ? QByteArray("utf-8 ") : QByteArray("single-byte ")) + lineEnd_;
}

void CHTMLView::CopyBytes()
{
    if (!HasSelection()) return;
    const QByteArray bytes = GetSelectedBytes();
    auto *mime = new QMimeData;
    mime->setData(kByteMime, bytes);
    mime->setData(kByteKindMime, ByteKind());
    mime->setText(FromDocumentBytes(bytes));
    QApplication::clipboard()->setMimeData(mime);
}

void CHTMLView::CutBytes()
{
    if (!HasSelection()) return;
    CopyBytes();
    ReplaceSelectionBytes({});
}

QByteArray CHTMLView::BytesFromMimeData(const QMimeData *mime) const
{
    // Between documents of one kind every byte stays as it was; otherwise the
    // text is converted to this document's encoding and line ends.
    if (mime->hasFormat(kByteMime) && mime->data(kByteKindMime) == ByteKind()) return mime->data(kByteMime);
    // Any line break of text from outside becomes this document's line end.
    return mime->hasText() ? WithLineEnds(EncodeText(mime->text(), encoding_), lineEnd_) : QByteArray();
}

QStringList CHTMLView::DroppedFiles(const QMimeData *mime) const
{
    QStringList paths;
    if (!fileDrop_ || !mime || !mime->hasUrls()) return paths;
    for (const QUrl &url : mime->urls()) {
        if (!url.isLocalFile()) return {};   // a web link stays text, as it always was
        paths << url.toLocalFile();
    }
    return paths;
}

void CHTMLView::PasteBytes()
{
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    if (const QStringList files = DroppedFiles(mime); !files.isEmpty()) {
        fileDrop_(files);   // files copied in a file manager go in as a drop does
        return;
    }
    if (mime && (mime->hasText() || mime->hasFormat(kByteMime))) ReplaceSelectionBytes(BytesFromMimeData(mime));
}

QByteArray CHTMLView::fromMimeData(const QMimeData *source, bool &rectangular) const
{
    rectangular = false;
    return BytesFromMimeData(source);
}

bool CHTMLView::NeedsReferences(const QString &text) const
{
    if (encoding_ == TextEncoding::Utf8) return false;
    for (QChar c : text)
        if (c.unicode() > 0xFF) return true;
    return false;
}

void CHTMLView::keyPressEvent(QKeyEvent *event)
{
    if (KeyForCompletion(event)) return;
    // Tab on lines and Shift+Tab indent and unindent whole lines.
    const bool tab = event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier;
    if ((tab || event->key() == Qt::Key_Backtab) && IndentSelectedLines(!tab)) {
        event->accept();
        return;
    }
    if (tab && TabTakenByFeature()) {
        event->accept();
        return;
    }
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (enter && host_->settings().autoIndent != 0 && !isReadOnly()) {
        NewLineWithIndent();
        event->accept();
        return;
    }
    // The control would type a character a single-byte document cannot hold as "?".
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && NeedsReferences(event->text())) {
        ReplaceSelection(event->text());
        event->accept();
        return;
    }
    const bool overwrite = overwriteMode();
    const QString typed = event->text();
    {
        // The key and the end tag the typing aids may add after it are one undo step.
        std::optional<UndoGroup> group;
        if (TypingAids::MayAddAfter(typed)) group.emplace(*this);
        QsciScintilla::keyPressEvent(event);
        aids_->Typed(typed);
    }
    if (overwrite != overwriteMode()) emit selectionStateChanged();   // the Insert key: INS and OVR
}

// The keys an open completion list takes (Enter and Tab accept its entry) and
// Ctrl+Space, which opens one. Tab without a list goes on to the indenting.
bool CHTMLView::KeyForCompletion(QKeyEvent *event)
{
    if (!aids_->TakesKey(event)) return false;
    event->accept();
    return true;
}

void CHTMLView::inputMethodEvent(QInputMethodEvent *event)
{
    if (NeedsReferences(event->commitString())) {
        ReplaceSelection(event->commitString());
        event->accept();
        return;
    }
    QsciScintilla::inputMethodEvent(event);
}

// ---- commands ----

void CHTMLView::FreeAcceleratorKeys()
{
    // The editor's own key bindings would take these keys before the menu commands.
    for (const Accelerator &a : AcceleratorTable()) {
        const int key = a.key[0].toCombined();
        while (QsciCommand *cmd = standardCommands()->boundTo(key)) {
            if (cmd->key() == key) cmd->setKey(0);
            if (cmd->alternateKey() == key) cmd->setAlternateKey(0);
        }
    }
}

void CHTMLView::RegisterCommands()
{
    CommandMap &m = commands();
    m.On(ID_EDIT_UNDO, [this] { undo(); });
    m.OnUpdate(ID_EDIT_UNDO, [this](CommandState &s) { s.enabled = isUndoAvailable(); });
    m.On(ID_EDIT_REDO, [this] { redo(); });
    m.OnUpdate(ID_EDIT_REDO, [this](CommandState &s) { s.enabled = isRedoAvailable(); });
    m.On(ID_EDIT_CUT, [this] { CutBytes(); });
    m.On(ID_EDIT_COPY, [this] { CopyBytes(); });
    m.OnUpdate(ID_EDIT_CUT, [this](CommandState &s) { s.enabled = HasSelection(); });
    m.OnUpdate(ID_EDIT_COPY, [this](CommandState &s) { s.enabled = HasSelection(); });
    m.On(ID_EDIT_PASTE, [this] { PasteBytes(); });
    m.OnUpdate(ID_EDIT_PASTE, [](CommandState &s) {
        const QMimeData *d = QApplication::clipboard()->mimeData();
        s.enabled = d && (d->hasText() || d->hasFormat(kByteMime));
    });
    m.On(ID_EDIT_SELECT_ALL, [this] { selectAll(); });
    m.On(ID_EDIT_FIND, [this] { CFindReplaceDlg::ForWindow(this)->OpenFind(this); });
    m.On(ID_EDIT_REPLACE, [this] { CFindReplaceDlg::ForWindow(this)->OpenReplace(this); });
    m.On(ID_EDIT_FIND_NEXT, [this] { CFindReplaceDlg::ForWindow(this)->FindAgain(this, true); });
    m.On(ID_EDIT_FIND_PREV, [this] { CFindReplaceDlg::ForWindow(this)->FindAgain(this, false); });
    m.On(ID_FILE_PRINT, [this] { Print(false); });
    m.On(ID_FILE_PRINT_DIRECT, [this] { host_->printer().printRange(this); });
    m.On(ID_FILE_PRINT_PREVIEW, [this] { Print(true); });
    m.OnRange(ID_CUSTOM_FIRST, ID_CUSTOM_LAST, [this](int id) {
        if (!customTags()) return;
        if (const std::optional<CustomTagTexts> tag = customTags()(id)) WrapSelection(tag->start, tag->end);
    });
    m.OnUpdateRange(ID_CUSTOM_FIRST, ID_CUSTOM_LAST, [](int, CommandState &s) { s.enabled = true; });
    RegisterTagCommands();
    RegisterEditingAids();
    RegisterTextCommands(*this);
    RegisterCharColorCommands(*this);
    RegisterEncodingCommands(*this);
}

void CHTMLView::RegisterTagCommands()
{
    for (const TagCommand &t : TagCommands()) {
        commands().On(t.id, [this, t] {
            if (const auto text = TagCommandTexts(t, host_->settings().tagCase, pageMarkup()))
                WrapSelection(text->start, text->end);
        });
    }
    // A command without a conforming form is greyed in an HTML5 page.
    for (const Html5TagForm &f : Html5TagForms())
        if (!f.name) commands().OnUpdate(f.id, [this](CommandState &s) { s.enabled = pageMarkup() != PageMarkup::Html5; });
}

void CHTMLView::RegisterEditingAids()
{
    CommandMap &m = commands();
    m.On(ID_EDIT_GOTO_LINE, [this] { RunGoToLine(*this); });
    m.On(ID_EDIT_GOTO_MATCH, [this] { matchMarks_.GoToMatch(); });
    m.On(ID_VIEW_FOLD_ALL, [this] {
        S(SCI_COLOURISE, 0, -1);   // the fold levels of lines not yet styled
        S(SCI_FOLDALL, SC_FOLDACTION_CONTRACT);
    });
    m.On(ID_VIEW_UNFOLD_ALL, [this] { S(SCI_FOLDALL, SC_FOLDACTION_EXPAND); });
    for (int id : {ID_VIEW_FOLD_ALL, ID_VIEW_UNFOLD_ALL})
        m.OnUpdate(id, [this](CommandState &s) { s.enabled = host_->settings().folding != 0 && lexer_; });
}

void CHTMLView::Print(bool preview)
{
    QsciPrinter &printer = host_->printer();
    if (preview) {
        QPrintPreviewDialog dlg(&printer, this);
        connect(&dlg, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter *p) { static_cast<QsciPrinter *>(p)->printRange(this); });
        RunModal(dlg);
        return;
    }
    QPrintDialog dlg(&printer, this);
    if (RunModal(dlg) == QDialog::Accepted) printer.printRange(this);
}

void CHTMLView::dragEnterEvent(QDragEnterEvent *event)
{
    // Files dropped on the text become tags there; with Shift, or without a
    // handler, the main window opens them.
    if (event->mimeData()->hasUrls()) {
        const bool insert = !(event->modifiers() & Qt::ShiftModifier) && !DroppedFiles(event->mimeData()).isEmpty();
        emit statusMessage(insert ? QStringLiteral("Drop to insert a link to each file here; hold Shift to open the files")
                                  : QStringLiteral("Drop to open the files"));
        if (insert) event->acceptProposedAction();
        else event->ignore();
        return;
    }
    QsciScintilla::dragEnterEvent(event);
}

void CHTMLView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasUrls()) {
        QsciScintilla::dragMoveEvent(event);
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) event->ignore();
    else event->acceptProposedAction();
}

void CHTMLView::dropEvent(QDropEvent *event)
{
    const QStringList files = DroppedFiles(event->mimeData());
    if (!event->mimeData()->hasUrls() || files.isEmpty() || (event->modifiers() & Qt::ShiftModifier)) {
        if (event->mimeData()->hasUrls()) event->ignore();
        else QsciScintilla::dropEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();   // the viewport's, as the scroll area passes it on
    const long pos = S(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(at.x()), at.y());
    SetSelection(pos, pos);
    event->acceptProposedAction();
    fileDrop_(files);
    setFocus();
}

void CHTMLView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (const int dy = event->angleDelta().y()) emit zoomRequested(dy > 0 ? 1 : -1);
        event->accept();
        return;
    }
    QsciScintilla::wheelEvent(event);
}

std::unique_ptr<QMenu> CHTMLView::MakeContextMenu(qsizetype position)
{
    // Our own clipboard commands, so that bytes survive a copy and paste.
    auto menu = std::make_unique<QMenu>(this);
    menu->addAction("&Undo", this, [this] { undo(); })->setEnabled(isUndoAvailable());
    menu->addSeparator();
    menu->addAction("Cu&t", this, [this] { CutBytes(); })->setEnabled(HasSelection());
    menu->addAction("&Copy", this, [this] { CopyBytes(); })->setEnabled(HasSelection());
    menu->addAction("&Paste", this, [this] { PasteBytes(); });
    menu->addSeparator();
    menu->addAction("Select &All", this, [this] { selectAll(); });
    for (const ContextMenuItems &items : contextItems_) items(*menu, position);
    return menu;
}

void CHTMLView::contextMenuEvent(QContextMenuEvent *event)
{
    const qsizetype position = event->reason() == QContextMenuEvent::Mouse
                                   ? S(SCI_POSITIONFROMPOINT, event->pos().x(), event->pos().y())
                                   : S(SCI_GETCURRENTPOS);
    MakeContextMenu(position)->exec(event->globalPos());
}
