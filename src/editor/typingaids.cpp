/*
 * Follows each key typed in a view and adds end tags or offers completions. TakesKey sees the key
 * first and notes whether a list is open; Typed runs after the text is in the document, inserts
 * what belongs to it, then shows or cancels the list. Around reads the text by the caret for both
 * jobs, and Context narrows it for ShowList and Accept. The entries kept in shown_ link a list to
 * its tips and to the entry chosen, so they are set before the list is shown and cleared when it
 * is cancelled or accepted.
 */
#include "typingaids.h"
#include "editor/chtmlview.h"
#include "editor/closetag.h"
#include "editor/undogroup.h"
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <algorithm>

using SB = QsciScintillaBase;

namespace {

// How far before the caret the context is read; a tag or a CSS rule is shorter.
constexpr qsizetype kContextReach = 64 << 10;
// How far after the caret the rest of a tag, or an end tag already there, is read.
constexpr qsizetype kAfterReach = 4 << 10;
// The most text the styles may lag behind the caret and still be brought up to it.
constexpr qsizetype kStyleLag = 64 << 10;

bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == '-' || c == '_' || c == ':' || c == '.'; }

// The list's id for Scintilla (user lists need one above 0) is the context's kind.
int ListId(CaretContext::Kind kind) { return int(kind) + 1; }

// The lists that open without Ctrl+Space.
bool OpensByItself(CaretContext::Kind kind)
{
    // Plain text and end tag names are left out, so typing in them opens no list; ShowList(false)
    // still offers one there.
    return kind != CaretContext::None && kind != CaretContext::Text && kind != CaretContext::EndTagName;
}

// Whether typing `ch` in context `c` opens a list there: a name's character,
// or the mark that begins what a list offers.
bool Opens(QChar ch, const CaretContext &c)
{
    if (IsNameChar(ch) || ch == '<' || ch == '&' || ch == ':') return true;
    if (ch.isSpace()) return c.kind == CaretContext::AttributeName;
    // These marks open a list only at the start of a word, as when a value begins; with part of a
    // word before the caret they do not.
    if (ch == '"' || ch == '\'' || ch == '(') return c.word.isEmpty();
    return ch == '/' && c.kind == CaretContext::Path;
}

} // namespace

TypingAids::TypingAids(CHTMLView &view) : QObject(&view), view_(view)
{
    // ShowList joins the entries with this same character. Scintilla's default, a space, would
    // split an entry that contains one, such as a file name.
    S(SB::SCI_AUTOCSETSEPARATOR, '\n');
    S(SB::SCI_AUTOCSETORDER, SB::SC_ORDER_CUSTOM);   // folders before files, as the lists come
    S(SB::SCI_AUTOCSETIGNORECASE, 1);
    S(SB::SCI_AUTOCSETMAXHEIGHT, 10);
    // For a user list Scintilla only reports the choice and inserts nothing, so Accept makes the
    // whole edit.
    connect(&view_, qOverload<const char *, int>(&SB::SCN_USERLISTSELECTION), this,
            [this](const char *text, int) { Accept(QByteArray(text)); });
    connect(&view_, &SB::SCN_AUTOCSELECTIONCHANGE, this,
            [this](const char *text, int, int) { ShowTip(view_.FromDocumentBytes(text)); });
    connect(&view_, &SB::SCN_AUTOCCANCELLED, this, [this] {
        shown_.clear();
        if (tip_) tip_->hide();
    });
}

long TypingAids::S(unsigned int msg, unsigned long w, long l) const { return view_.SendScintilla(msg, w, l); }

bool TypingAids::TakesKey(const QKeyEvent *event)
{
    // Noted before the control handles the key, because Backspace closes the list and Typed must
    // still know that one was open.
    listBeforeKey_ = view_.isListActive();
    // The keypad flag is ignored, so Enter on the keypad accepts an entry too, while Shift+Enter
    // or Ctrl+Enter does not.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    const int key = event->key();
    if (plain && view_.isListActive() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab)) {
        // Completing makes Scintilla send the selection notice, and that is what runs Accept.
        S(SB::SCI_AUTOCCOMPLETE);
        return true;
    }
    if (key == Qt::Key_Space && event->modifiers() == Qt::ControlModifier && !view_.isReadOnly()) {
        ShowList(false);
        return true;
    }
    return false;
}

// These are the two characters for which Typed may insert an end tag or its rest; a new aid that
// inserts text on another character must be added here, or its insertion becomes a separate undo
// step.
bool TypingAids::MayAddAfter(const QString &text) { return text == ">" || text == "/"; }

void TypingAids::Typed(const QString &text)
{
    if (text.size() != 1 || view_.isReadOnly()) return;
    const QChar ch = text[0];
    const bool backspace = ch == '\b';
    // Backspace is not a printable character, so it needs its own exception to get past this test.
    if (!backspace && !ch.isPrint()) return;
    const AppSettings &s = view_.host().settings();
    // Both insertions come before the context is read, so the list is chosen for the document as
    // they leave it, with the caret where FinishEndTag may have moved it.
    if (ch == '>' && s.closeTags) CloseStartTag();
    if (ch == '/' && s.finishEndTags) FinishEndTag();
    if (!s.completion) return;
    // Backspace closes Scintilla's list; it comes back for what is left of the word.
    const CaretContext c = Context();
    // An open list is carried on for whatever was typed, Backspace included; a new one needs a
    // character that Opens accepts. Either way the context must be one that lists open in by
    // themselves.
    const bool show = OpensByItself(c.kind) && (listBeforeKey_ || (!backspace && Opens(ch, c)));
    if (show) ShowList(true);
    else if (view_.isListActive()) view_.cancelList();
}

QStringList TypingAids::ShownEntries() const
{
    QStringList list;
    if (view_.isListActive())
        for (const CompletionEntry &e : shown_) list << e.text;
    return list;
}

// The result does not own its text: `before` points into Scintilla's buffer and `after` views the
// caller's array. Use both before changing the document, and keep the array alive as long as the
// result.
CaretText TypingAids::Around(QByteArray &after) const
{
    const qsizetype caret = S(SB::SCI_GETCURRENTPOS);
    const qsizetype length = S(SB::SCI_GETLENGTH);
    // The longer of the two reaches, so one reading serves both the context and the search for the
    // open element.
    const qsizetype origin = std::max<qsizetype>(0, caret - std::max(kContextReach, kOpenElementReach));
    bool styled = view_.lexer() != nullptr;
    if (styled) {
        const qsizetype end = S(SB::SCI_GETENDSTYLED);
        // Styling can lag behind typing. A lag of up to 65536 bytes is made up here; with a longer
        // one, or without a lexer, the style function stays unset and callers have to test for it.
        if (end < caret && caret - end <= kStyleLag) S(SB::SCI_COLOURISE, static_cast<unsigned long>(end), caret);
        styled = S(SB::SCI_GETENDSTYLED) >= caret;
    }
    // Copied first: reading after the caret may move Scintilla's gap, which the pointer before it must not see.
    const qsizetype afterLength = std::min(kAfterReach, length - caret);
    after = QByteArray(reinterpret_cast<const char *>(S(SB::SCI_GETRANGEPOINTER, caret, afterLength)), afterLength);
    CaretText t;
    t.origin = origin;
    t.before = QByteArrayView(reinterpret_cast<const char *>(S(SB::SCI_GETRANGEPOINTER, origin, caret - origin)),
                              caret - origin);
    t.after = after;
    // The mask keeps the style number within 0 to 255, even where the byte comes back as a
    // negative value.
    if (styled) t.style = [this](qsizetype pos) { return int(S(SB::SCI_GETSTYLEAT, pos) & 0xff); };
    return t;
}

CaretContext TypingAids::Context() const
{
    QByteArray after;
    CaretText t = Around(after);
    // Around may have read further back than a context needs. The origin has to move with the cut:
    // with the caret at 100000, the last 65536 bytes start at 34464.
    t.before = t.before.last(std::min(kContextReach, t.before.size()));
    t.origin = S(SB::SCI_GETCURRENTPOS) - t.before.size();
    return ContextAt(t);
}

CompletionOptions TypingAids::Options() const
{
    const AppSettings &s = view_.host().settings();
    CompletionOptions o;
    o.markup = view_.pageMarkup();
    o.tagCase = s.tagCase;
    const QString path = view_.host().documentPath();
    // For a document never saved the folder stays empty.
    if (!path.isEmpty()) o.documentFolder = QFileInfo(path).absolutePath();
    o.forwardSlashes = s.forceForwardSlashes != 0;
    return o;
}

void TypingAids::ShowList(bool byItself)
{
    const CaretContext c = Context();
    QList<CompletionEntry> entries;
    if (c.kind == CaretContext::EndTagName) {
        QByteArray after;
        const CaretText t = Around(after);
        // The 2 is the length of "</", which is cut off together with the word so that the
        // unfinished end tag is not part of the search. In "<b>x</b" the word is "b", and 7 - 1 -
        // 2 leaves the 4 bytes "<b>x".
        const QByteArray open = InnermostOpenElement(t.before.first(t.before.size() - c.word.size() - 2));
        if (!open.isEmpty() && open.startsWith(c.word)) entries.append({QString::fromLatin1(open), {}});
    } else if (!byItself || OpensByItself(c.kind)) {
        entries = CompletionsFor(c, Options());
    }
    // A word typed out in full needs no list, and Enter then makes a line as usual.
    const bool done = byItself && entries.size() == 1 && entries[0].text.toUtf8() == c.word;
    // Nothing to offer also closes a list left from the previous key, whose entries no longer fit.
    if (entries.isEmpty() || done) {
        if (view_.isListActive()) view_.cancelList();
        return;
    }
    QByteArray list;
    for (const CompletionEntry &e : entries) list += view_.ToDocumentBytes(e.text) + '\n';
    // Drops the last separator, which would otherwise add an empty entry at the end.
    list.chop(1);
    shownFor_ = c;
    shown_ = entries;
    view_.SendScintilla(SB::SCI_USERLISTSHOW, ListId(c.kind), list.constData());
    ShowTip(entries[0].text);
}

void TypingAids::ShowTip(const QString &entry)
{
    // Not Scintilla's call tip: showing one closes the list.
    const auto it = std::find_if(shown_.begin(), shown_.end(), [&](const auto &e) { return e.text == entry; });
    const QListWidget *list = nullptr;
    // Scintilla gives no handle to its list window, so it is looked for among the view's children;
    // only a visible one counts.
    for (const QListWidget *w : view_.findChildren<QListWidget *>())
        if (w->isVisible()) list = w;
    if (it == shown_.end() || it->description.isEmpty() || !list) {
        if (tip_) tip_->hide();
        return;
    }
    // Made when first needed and then reused; as a child of the view it is deleted with it.
    if (!tip_) {
        tip_ = new QLabel(&view_, Qt::ToolTip | Qt::FramelessWindowHint);
        tip_->setObjectName("completionTip");
        tip_->setForegroundRole(QPalette::ToolTipText);
        tip_->setBackgroundRole(QPalette::ToolTipBase);
        tip_->setAutoFillBackground(true);
        tip_->setFrameShape(QFrame::Box);
        tip_->setMargin(4);
        tip_->setWordWrap(true);
        tip_->setMaximumWidth(420);
    }
    tip_->setText(it->description);
    tip_->adjustSize();
    const QRect frame = list->frameGeometry();
    // A tooltip is a top-level window, so it is placed in screen coordinates, 2 pixels to the
    // right of the list.
    tip_->move(list->mapToGlobal(QPoint(0, 0)) + QPoint(frame.width() + 2, 0));
    tip_->show();
}

// Positions are in bytes, and the caret offset counts from `from` in the new text: with `from` 10,
// "<p>" and an offset of 3, the caret lands at 13. Replacing a target does not place the caret, so
// that is done separately.
void TypingAids::Replace(qsizetype from, qsizetype to, const QByteArray &bytes, qsizetype caretAfterFrom)
{
    S(SB::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
    view_.SendScintilla(SB::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    S(SB::SCI_GOTOPOS, static_cast<unsigned long>(from + caretAfterFrom));
}

void TypingAids::Accept(const QByteArray &text)
{
    const QString chosen = view_.FromDocumentBytes(text);
    const auto it = std::find_if(shown_.begin(), shown_.end(), [&](const auto &e) { return e.text == chosen; });
    if (it == shown_.end()) return;
    // A copy, because clearing shown_ on the next line leaves the iterator invalid.
    const CompletionEntry entry = *it;
    shown_.clear();
    if (tip_) tip_->hide();
    // Read afresh, so the word's start fits the document as it is now and the replacement covers
    // all that has been typed of the word.
    const CaretContext c = Context();
    const qsizetype caret = S(SB::SCI_GETCURRENTPOS);
    const QByteArray name = view_.ToDocumentBytes(entry.text);
    bool listAgain = false;
    {
        UndoGroup group(view_);
        switch (c.kind) {
        case CaretContext::Text:
            Replace(c.wordStart, caret, "<" + name + ">", name.size() + 2);
            // Relies on Replace having left the caret just after the ">", where CloseStartTag
            // looks and inserts.
            if (view_.host().settings().closeTags) CloseStartTag();
            break;
        case CaretContext::EndTagName: Replace(c.wordStart, caret, name + ">", name.size() + 1); break;
        case CaretContext::AttributeName:
            // The caret goes between the quotes: for "class" the offset is 5 + 2 = 7, the length
            // of class=" with its opening quote. The value's own list can then open.
            Replace(c.wordStart, caret, name + "=\"\"", name.size() + 2);
            listAgain = true;
            break;
        case CaretContext::CssProperty:
            Replace(c.wordStart, caret, name + ": ", name.size() + 2);
            listAgain = true;
            break;
        case CaretContext::Reference: {
            // A semicolon already after the caret is taken into the replaced range, so the
            // reference does not end in two.
            const bool semicolon = S(SB::SCI_GETCHARAT, static_cast<unsigned long>(caret)) == ';';
            Replace(c.wordStart, semicolon ? caret + 1 : caret, name + ";", name.size() + 1);
            break;
        }
        case CaretContext::Path:
            Replace(c.wordStart, caret, name, name.size());
            // A chosen folder is only part of a path, so its contents are offered next; a file
            // ends it.
            listAgain = entry.folder;
            break;
        default: Replace(c.wordStart, caret, name, name.size()); break;
        }
    }
    // Scintilla closes the list after this notice returns, so the next one opens later.
    if (listAgain) QTimer::singleShot(0, this, [this] { ShowList(true); });
}

void TypingAids::CloseStartTag()
{
    QByteArray after;
    const CaretText t = Around(after);
    const QByteArray end = EndTagFor(t, view_.pageMarkup());
    if (end.isEmpty()) return;
    const qsizetype caret = S(SB::SCI_GETCURRENTPOS);
    // Inserting at the caret leaves the caret in front of the new text, so typing goes on between
    // the two tags.
    view_.SendScintilla(SB::SCI_INSERTTEXT, static_cast<unsigned long>(caret), end.constData());
}

void TypingAids::FinishEndTag()
{
    QByteArray after;
    const CaretText t = Around(after);
    const qsizetype n = t.before.size();
    // The "/" just typed is the last byte before the caret, so the "<" has to be at n - 2; the
    // length test keeps that index in range.
    if (n < 2 || t.before[n - 2] != '<') return;
    // The "<" must begin a tag in text, or end the script or style text it is in.
    if (t.style) {
        const StyleKind k = KindOfStyle(t.style(t.origin + n - 2));
        if (k != StyleKind::Tag && k != StyleKind::Script && k != StyleKind::Css) return;
    }
    const QByteArray open = InnermostOpenElement(t.before.first(n - 2));
    if (open.isEmpty()) return;
    const QByteArray rest = open + ">";
    const qsizetype caret = S(SB::SCI_GETCURRENTPOS);
    view_.SendScintilla(SB::SCI_INSERTTEXT, static_cast<unsigned long>(caret), rest.constData());
    // Here the caret must pass the insertion: for an open "div" the rest is "div>", and the caret
    // moves on by 4.
    S(SB::SCI_GOTOPOS, static_cast<unsigned long>(caret + rest.size()));
}
