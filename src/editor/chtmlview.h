#pragma once
#include "core/appsettings.h"
#include "core/filetype.h"
#include "core/textencoding.h"
#include "core/wizardcontext.h"
#include "editor/matchmarks.h"
#include "editor/viewhost.h"
#include "framework/commandrouting.h"
#include <Qsci/qsciscintilla.h>
#include <functional>
#include <memory>
#include <vector>
#include <optional>

class QMenu;
class QsciLexer;
class Restyler;
class LongLineNotice;
class TypingAids;

// The start and end texts of a custom tag, found by its command id.
struct CustomTagTexts {
    QString start;
    QString end;
};
using CustomTagLookup = std::function<std::optional<CustomTagTexts>(int id)>;

// The editor window of a document: a QScintilla control holding the document's
// exact bytes, with the selection primitives every HTML command is built on.
// Offsets are Scintilla byte positions; texts from the program are Unicode and
// are converted to the document's encoding and line ends on the way in.
class CHTMLView : public QsciScintilla, public CommandTarget {
    Q_OBJECT
public:
    explicit CHTMLView(std::unique_ptr<ViewHost> host, QWidget *parent = nullptr);
    // The only change notices the control sends, outside a load: those before a
    // change, which carry no copy of the text. The others would make editing at
    // the end of a large file slow.
    static constexpr int kChangeNotices = SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE;
    // ...and the undo and redo of the view's own steps (a line end conversion).
    static constexpr int kViewNotices = kChangeNotices | SC_MOD_CONTAINER;
    ~CHTMLView() override;

    ViewHost &host() const { return *host_; }
    // While the long-line notice stands in for the text, no command reaches the control.
    QString WhyNoCommands() const override;

    // Whole-buffer bytes: loading sets no modified flag and leaves no undo step,
    // and picks the encoding and line end from the bytes.
    void SetBytes(const QByteArray &bytes);
    // The same in pieces, so that a file is never held twice in memory.
    void BeginLoad(qint64 sizeHint);
    void AppendLoadBytes(QByteArrayView piece);
    void EndLoad();
    QByteArray Bytes() const;
    // Puts `bytes` in place of the whole text as one undo step (a reload from
    // disk that the user may undo), picks the encoding and line end from them
    // again, and marks the result unmodified.
    void ReplaceAllBytes(const QByteArray &bytes);
    bool IsModifiedBuffer() const;
    void SetSavePoint();
    TextEncoding encoding() const { return encoding_; }
    // What a wizard run from this view needs: the options and the document.
    WizardContext wizardContext() const;
    // The markup of this page as its start says now, with the HTML5 option.
    PageMarkup pageMarkup() const;
    QByteArray lineEnd() const { return lineEnd_; }
    // Every line end of the document becomes `lineEnd`, as one undo step, and
    // the editor writes it from then on; undoing the step brings the old one back.
    void ConvertLineEnds(const QByteArray &lineEnd);
    // The same bytes read again as `encoding`: no byte changes, and the undo
    // steps and the modified flag stay.
    void ReopenWithEncoding(TextEncoding encoding);
    // The editor writes `lineEnd` for the line breaks it makes from now on; no byte changes.
    void UseLineEnd(const QByteArray &lineEnd);
    // The charset the page names near its start, for the status bar; empty for none.
    QByteArray declaredCharset() const;

    // Selection primitives.
    qsizetype SelectionStart() const;
    qsizetype SelectionEnd() const;
    void SetSelection(qsizetype start, qsizetype end);
    bool HasSelection() const;
    QString GetSelectedText() const;
    QByteArray GetSelectedBytes() const;
    void ReplaceSelection(const QString &text);
    void ReplaceSelectionBytes(const QByteArray &bytes);   // exactly these bytes, one undo step
    void WrapSelection(const QString &start, const QString &end);
    void InsertTag(const QString &name, bool withEnd);
    QString ApplyTagCase(const QString &name) const;
    // The entries of the completion list shown now; empty when none is open.
    QStringList CompletionEntries() const;

    // Program text in this document's encoding and line ends: "\r\n" becomes the
    // document's line end; a character a single-byte document cannot hold
    // becomes a numeric character reference.
    QByteArray ToDocumentBytes(const QString &text) const;
    QString FromDocumentBytes(const QByteArray &bytes) const;
    QByteArray ToDocumentLineEnds(const QByteArray &crlfText) const;

    bool ApplyViewOption(ViewOption kind);

    // What the text is coloured as. The type follows the document's file name
    // (FollowPath) until the user chooses one (SetFileType), which then stays
    // while the document is open, whatever name it is saved under.
    FileType fileType() const { return fileType_; }
    void SetFileType(FileType type);
    void FollowPath(const QString &path);
    // JSON is coloured by the library's lexer, which styles on this thread as
    // the control paints: a larger JSON document is shown without colour.
    static constexpr qsizetype kMaxLibraryLexerBytes = 10 << 20;

    // Clipboard that keeps every byte between our own views.
    void CopyBytes();
    void CutBytes();
    void PasteBytes();

    // What files dropped onto the text or pasted (text/uri-list) become; set by a
    // feature. Without one, or with Shift held over the text, a drop goes on to
    // the main window, which opens the files.
    using FileDropHandler = std::function<void(const QStringList &paths)>;
    void SetFileDropHandler(FileDropHandler handler) { fileDrop_ = std::move(handler); }

    // Items a feature puts at the top of the context menu for the byte the
    // menu is for (the one clicked, or the caret's from the keyboard).
    using ContextMenuItems = std::function<void(QMenu &menu, qsizetype position)>;
    void AddContextMenuItems(ContextMenuItems items) { contextItems_.push_back(std::move(items)); }
    // The context menu for `position`, as it opens there.
    std::unique_ptr<QMenu> MakeContextMenu(qsizetype position);
    // What Tab in one line does before it types a tab, set by a feature: the
    // handler returns whether it used the key. It is not asked while a
    // completion list is open.
    using TabHandler = std::function<bool()>;
    void SetTabHandler(TabHandler handler) { tab_ = std::move(handler); }

    // The custom tag commands find their texts here; set by the custom tag list.
    static void SetCustomTagLookup(CustomTagLookup lookup);
    // Documents larger than this keep their lines unwrapped.
    static constexpr qsizetype kMaxWrapBytes = 3 << 20;   // wrapping costs ~0.3 s per MB

signals:
    void modificationChanged(bool modified);
    // Any change to the bytes, sent just before it is made.
    void bytesAboutToChange();
    void selectionStateChanged();
    void statusMessage(const QString &text);
    // Ctrl and the mouse wheel: the zoom of every view, one step in or out.
    void zoomRequested(int steps);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void ApplyFont();
    void ApplyTabStops();
    void ApplyWrap();
    bool ApplyHighlighting();   // whether the lexer or its setup changed
    void ApplyLexing();
    void ApplyFileType(FileType type);
    void StartStyling();
    void BusyWhileLaidOut(qsizetype position, qsizetype inserted);
    void EndBusy();
    qsizetype LineLongerThan(qsizetype limit) const;
    void ApplyFolding();
    void ApplyZoom();
    void ApplyCaretLine();
    void NewLineWithIndent();
    bool KeyForCompletion(QKeyEvent *event);
    bool IndentSelectedLines(bool outwards);
    bool TabTakenByFeature();
    void RegisterEditingAids();
    QByteArray RangeBytes(qsizetype start, qsizetype end) const;
    void FreeAcceleratorKeys();
    void RegisterCommands();
    void RegisterTagCommands();
    void Print(bool preview);
    QByteArray ByteKind() const;
    void AdoptByteKind(QByteArrayView bytes);
    void OnOwnUndoStep(int token, int type);
    QByteArray BytesFromMimeData(const QMimeData *mime) const;
    bool NeedsReferences(const QString &text) const;
    long S(unsigned int msg, unsigned long w = 0, long l = 0) const;

    QStringList DroppedFiles(const QMimeData *mime) const;

    std::unique_ptr<ViewHost> host_;
    FileDropHandler fileDrop_;
    TabHandler tab_;
    QsciLexer *lexer_ = nullptr;
    FileType fileType_ = FileType::Html;
    FileType lexedType_ = FileType::Html;   // what the lexer was last set up for
    bool typeChosen_ = false;
    std::vector<ContextMenuItems> contextItems_;
    Restyler *restyler_ = nullptr;
    TypingAids *aids_ = nullptr;
    QPointer<LongLineNotice> notice_;   // in place of the text while a long line waits
    TextEncoding encoding_ = TextEncoding::Utf8;
    QByteArray lineEnd_ = "\r\n";
    int marginDigits_ = 0;
    bool busy_ = false;   // the busy cursor is up for an edit on a long line
    MatchMarks matchMarks_{*this};
};
