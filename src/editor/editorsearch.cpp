#include "editorsearch.h"
#include "core/textencoding.h"
#include "editor/undogroup.h"
#include <Qsci/qsciscintilla.h>
#include <algorithm>

using SB = QsciScintillaBase;

EditorSearch::EditorSearch(QsciScintilla *editor, const SearchOptions &options)
    : ed_(editor), regex_(options.regex), wholeWordRegex_(options.regex && options.wholeWord),
      wrap_(options.wrapAround), oldFlags_(0)
{
    if (!ed_) return;
    bool exact = true;
    pattern_ = DocumentBytes(ed_, options.findText, &exact);
    if (!exact) {
        // A character reference would search for something the user did not type.
        pattern_.clear();
        result_ = Unencodable;
    }
    int flags = options.matchCase ? SB::SCFIND_MATCHCASE : 0;
    if (regex_)
        flags |= SB::SCFIND_REGEXP | SB::SCFIND_CXX11REGEX;   // Scintilla ignores whole word here: see Search
    else if (options.wholeWord)
        flags |= SB::SCFIND_WHOLEWORD;
    oldFlags_ = static_cast<int>(Send(SB::SCI_GETSEARCHFLAGS));
    Send(SB::SCI_SETSEARCHFLAGS, flags);
}

EditorSearch::~EditorSearch()
{
    if (ed_) Send(SB::SCI_SETSEARCHFLAGS, oldFlags_);
}

QByteArray EditorSearch::DocumentBytes(QsciScintilla *editor, const QString &text, bool *exact)
{
    const bool utf8 = editor->SendScintilla(SB::SCI_GETCODEPAGE) == SB::SC_CP_UTF8;
    return EncodeText(text, utf8 ? TextEncoding::Utf8 : TextEncoding::SingleByte, exact);
}

long EditorSearch::Send(unsigned msg, unsigned long w, long l) const { return ed_->SendScintilla(msg, w, l); }

bool EditorSearch::Usable() const { return ed_ && !pattern_.isEmpty() && result_ != InvalidPattern; }

// One target search. Forward when from <= to; backward (plain text only) finds
// the last match that ends at or before `from`.
EditorSearch::Match EditorSearch::Search(long from, long to)
{
    for (;;) {
        Send(SB::SCI_SETTARGETRANGE, from, to);
        const long found = ed_->SendScintilla(SB::SCI_SEARCHINTARGET, static_cast<unsigned long>(pattern_.size()),
                                              pattern_.constData());
        if (found < 0) {
            if (Send(SB::SCI_GETSTATUS) == SB::SC_STATUS_WARNREGEX) {
                Send(SB::SCI_SETSTATUS, SB::SC_STATUS_OK);
                result_ = InvalidPattern;
            }
            return {};
        }
        const Match m{Send(SB::SCI_GETTARGETSTART), Send(SB::SCI_GETTARGETEND)};
        // Whole word for a regular expression, by the same word rule as plain search.
        if (!wholeWordRegex_ || Send(SB::SCI_ISRANGEWORD, m.start, m.end)) return m;
        if (m.start >= to) return {};
        from = Send(SB::SCI_POSITIONAFTER, m.start);
    }
}

EditorSearch::Match EditorSearch::FirstFrom(long from, Match skip)
{
    const long len = Send(SB::SCI_GETLENGTH);
    Match m = Search(std::min(from, len), len);
    if (m.valid() && m == skip) {
        // An empty match at the caret: step past it, or Find Next would never move.
        if (m.start >= len) return {};
        m = Search(Send(SB::SCI_POSITIONAFTER, m.start), len);
    }
    return m;
}

// Scintilla's backward search finds nothing for a regular expression that can
// match empty text, so a regular expression is searched forwards over blocks of
// whole lines going back from `pos`, each block twice as long as the one before.
EditorSearch::Match EditorSearch::LastBefore(long pos, Match skip)
{
    if (!regex_) return Search(pos, 0);   // plain text is never empty
    const long len = Send(SB::SCI_GETLENGTH);
    const long lines = Send(SB::SCI_GETLINECOUNT);
    long lastLine = Send(SB::SCI_LINEFROMPOSITION, pos);
    long blockEnd = lastLine + 1 < lines ? Send(SB::SCI_POSITIONFROMLINE, lastLine + 1) : len;
    for (long span = 1;; span *= 2) {
        const long firstLine = std::max(0L, lastLine - span + 1);
        const long blockStart = Send(SB::SCI_POSITIONFROMLINE, firstLine);
        const Match m = LastInBlock(blockStart, blockEnd, pos, skip);
        if (m.valid() || firstLine == 0 || result_ == InvalidPattern) return m;
        blockEnd = blockStart;
        lastLine = firstLine - 1;
    }
}

EditorSearch::Match EditorSearch::LastInBlock(long blockStart, long blockEnd, long pos, Match skip)
{
    const long len = Send(SB::SCI_GETLENGTH);
    Match best;
    long from = blockStart;
    while (from <= blockEnd) {
        const Match m = Search(from, blockEnd);
        if (!m.valid() || m.end > pos) break;
        if (m.start >= blockEnd && blockEnd < len) break;   // the next block's, already searched
        if (!(m == skip)) best = m;
        if (!m.empty()) {
            from = m.end;
        } else {
            if (m.start >= len) break;
            from = Send(SB::SCI_POSITIONAFTER, m.start);
        }
    }
    return best;
}

EditorSearch::Match EditorSearch::Selection() const
{
    return {Send(SB::SCI_GETSELECTIONSTART), Send(SB::SCI_GETSELECTIONEND)};
}

void EditorSearch::Select(Match m)
{
    Send(SB::SCI_ENSUREVISIBLEENFORCEPOLICY, Send(SB::SCI_LINEFROMPOSITION, m.start));
    Send(SB::SCI_SETSEL, m.start, m.end);
    Send(SB::SCI_SCROLLRANGE, m.start, m.end);
}

long EditorSearch::ReplaceTarget(const QByteArray &with)
{
    // The target is the match of the last search; the regex form also fills in its groups.
    return ed_->SendScintilla(regex_ ? SB::SCI_REPLACETARGETRE : SB::SCI_REPLACETARGET,
                              static_cast<unsigned long>(with.size()), with.constData());
}

EditorSearch::Result EditorSearch::Find(bool forward)
{
    if (!Usable()) return result_;
    const Match sel = Selection();
    const Match skip = sel.empty() ? sel : Match{};
    Match m = forward ? FirstFrom(sel.end, skip) : LastBefore(sel.start, skip);
    Result found = Found;
    if (!m.valid() && wrap_ && result_ != InvalidPattern) {
        m = forward ? FirstFrom(0, skip) : LastBefore(Send(SB::SCI_GETLENGTH), skip);
        found = Wrapped;
    }
    if (result_ == InvalidPattern) return result_;
    if (!m.valid()) return result_ = NotFound;
    Select(m);
    return result_ = found;
}

EditorSearch::Result EditorSearch::Replace(const QString &with, bool forward, bool *replaced)
{
    if (replaced) *replaced = false;
    if (!Usable()) return result_;
    const Match sel = Selection();
    // Searched from the selection to the end, so look-ahead sees the text after it.
    const Match m = Search(sel.start, Send(SB::SCI_GETLENGTH));
    if (m.valid() && m == sel && !ed_->isReadOnly()) {
        long n = 0;
        {
            UndoGroup group(*ed_);
            n = ReplaceTarget(DocumentBytes(ed_, with));
        }
        const long caret = forward ? m.start + n : m.start;
        Send(SB::SCI_SETSEL, caret, caret);
        if (replaced) *replaced = true;
    }
    if (result_ == InvalidPattern) return result_;
    return Find(forward);
}

int EditorSearch::ReplaceAll(const QString &with)
{
    if (!Usable() || ed_->isReadOnly()) return 0;
    const QByteArray bytes = DocumentBytes(ed_, with);
    int count = 0;
    long pos = 0;
    // One pass from the start: each search begins where the last replacement
    // ended, so replaced text is never searched again.
    UndoGroup group(*ed_);
    for (;;) {
        const long len = Send(SB::SCI_GETLENGTH);
        if (pos > len) break;
        const Match m = Search(pos, len);
        if (!m.valid()) break;
        const long n = ReplaceTarget(bytes);
        ++count;
        pos = m.start + n;
        if (m.empty()) {
            // An empty match never advances by itself: step over one character.
            if (pos >= Send(SB::SCI_GETLENGTH)) break;
            pos = Send(SB::SCI_POSITIONAFTER, pos);
        }
    }
    if (result_ != InvalidPattern) result_ = count ? Found : NotFound;
    return count;
}
