/*
 * Keeps the problems of one editor view and their marks in step with its text. Start takes a
 * snapshot and begins a run, OnFinished passes the result to Show, and Show places marks only if
 * the text still equals the snapshot. From then on each edit goes through OnModified, which moves
 * the stored places and marks those on edited lines stale. Navigation and fixes work on that list.
 * A fix needs text unchanged since the check, so one asked for after an edit starts a new check
 * instead.
 */
#include "pagechecker.h"
#include "pagecheckrun.h"
#include "core/appsettings.h"
#include "editor/chtmlview.h"
#include "editor/undogroup.h"
#include "editor/viewhost.h"
#include <QIcon>
#include <QImage>
#include <algorithm>

using SB = QsciScintillaBase;

namespace {

// The notices before a change: those after it make QScintilla count characters
// from the start of the document on every keystroke.
constexpr int kEditBits = SB::SC_MOD_BEFOREINSERT | SB::SC_MOD_BEFOREDELETE;
constexpr int kMargin = 1;

// How one level is drawn. The marker number is also its bit in the margin's mask, so it has to
// stay free of markers used for other things in the view.
struct LevelLook {
    ProblemLevel level;
    int marker;      // a higher number is drawn over a lower one on the same line
    int indicator;
    const char *icon;
    int colour;      // 0xBBGGRR
};
const LevelLook kLooks[] = {
    {ProblemLevel::Error, 22, 22, ":/icons/problem-error.svg", 0x2f2fd3},
    {ProblemLevel::Warning, 21, 21, ":/icons/problem-warning.svg", 0x007cf5},
    {ProblemLevel::Info, 20, 20, ":/icons/problem-info.svg", 0xd27619},
};

// The search result is used without a test for the end, so each ProblemLevel needs its row in the
// table.
const LevelLook &LookOf(ProblemLevel level)
{
    return *std::find_if(std::begin(kLooks), std::end(kLooks), [level](const LevelLook &l) { return l.level == level; });
}

} // namespace

// Makes the checker on first use and finds it again as a direct child of the view, so a view has
// one checker, which is destroyed with it.
CPageChecker *CPageChecker::For(CHTMLView *view)
{
    if (auto *c = view->findChild<CPageChecker *>(QString(), Qt::FindDirectChildrenOnly)) return c;
    return new CPageChecker(view);
}

CPageChecker::CPageChecker(CHTMLView *view) : QObject(view), view_(view)
{
    for (const LevelLook &l : kLooks) {
        view_->SendScintilla(SB::SCI_INDICSETSTYLE, l.indicator, SB::INDIC_SQUIGGLEPIXMAP);
        view_->SendScintilla(SB::SCI_INDICSETFORE, l.indicator, l.colour);
        view_->markerDefine(QIcon(QString::fromLatin1(l.icon)).pixmap(12, 12).toImage(), l.marker);
    }
    connect(view_, &SB::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int, int) {
                OnModified(position, type, length);
            });
}

int CPageChecker::MarkerFor(ProblemLevel level) { return LookOf(level).marker; }
int CPageChecker::IndicatorFor(ProblemLevel level) { return LookOf(level).indicator; }

// Entries without a byte place have a negative position. They are listed but cannot be gone to.
bool CPageChecker::HasPlaces() const
{
    return std::any_of(problems_.begin(), problems_.end(), [](const PageProblem &p) { return p.position >= 0; });
}

void CPageChecker::Start(bool reveal)
{
    // Dropping an unfinished run first means its result can no longer arrive and overwrite the new
    // one.
    delete run_;
    ClearMarks();
    problems_.clear();
    std::fill(std::begin(counts_), std::end(counts_), 0);
    failure_.clear();
    current_ = -1;
    checked_ = false;
    edited_ = false;
    reveal_ = reveal;
    // Kept until the run ends, so that Show can tell whether the text was edited meanwhile.
    checkedBytes_ = view_->Bytes();
    const TidyCounting counting{view_->encoding() == TextEncoding::Utf8, view_->tabWidth()};
    run_ = new PageCheckRun(checkedBytes_, counting, this);
    connect(run_, &PageCheckRun::finished, this, &CPageChecker::OnFinished);
    emit problemsChanged();
    emit started();
}

void CPageChecker::OnFinished(const PageCheckResult &result)
{
    // This slot runs inside the run's own signal, so the object may only be deleted after control
    // has left it.
    run_->deleteLater();
    run_ = nullptr;
    Show(result, checkedBytes_);
    checkedBytes_.clear();
    emit finished(reveal_);
}

void CPageChecker::Show(const PageCheckResult &result, QByteArrayView checked)
{
    ClearMarks();
    problems_ = result.problems;
    std::copy(std::begin(result.counts), std::end(result.counts), std::begin(counts_));
    failure_ = result.failure;
    checked_ = true;
    current_ = -1;
    // Text edited while the check ran: the places are no longer sure.
    edited_ = Text() != checked;
    // Whole texts are compared, so an edit undone before the check ended does no harm. Otherwise
    // the problems are still listed, but as stale and without marks.
    if (!edited_)
        PlaceMarks(checked);
    else
        for (PageProblem &p : problems_) p.stale = true;
    emit problemsChanged();
}

void CPageChecker::PlaceMarks(QByteArrayView bytes)
{
    bool any = false;
    for (const PageProblem &p : problems_) {
        if (p.position < 0) continue;
        const LevelLook &look = LookOf(p.level);
        const qsizetype length = MarkLength(bytes, p.position);
        // With nothing to underline, the problem still gets its marker in the margin.
        if (length > 0) {
            view_->SendScintilla(SB::SCI_SETINDICATORCURRENT, look.indicator);
            view_->SendScintilla(SB::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(p.position), static_cast<long>(length));
        }
        view_->markerAdd(int(view_->SendScintilla(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(p.position))), look.marker);
        any = true;
    }
    if (!any) return;
    int mask = 0;
    // Bits 20, 21 and 22 together give 0x700000, so the margin shows these three markers and no
    // others.
    for (const LevelLook &l : kLooks) mask |= 1 << l.marker;
    view_->setMarginType(kMargin, QsciScintilla::SymbolMargin);
    view_->setMarginMarkerMask(kMargin, mask);
    view_->setMarginWidth(kMargin, 16);
    marked_ = true;
}

void CPageChecker::ClearMarks()
{
    // Most of the work is skipped when nothing was placed, and the margin's width is left alone.
    if (!marked_) return;
    const long length = view_->SendScintilla(SB::SCI_GETLENGTH);
    for (const LevelLook &l : kLooks) {
        view_->SendScintilla(SB::SCI_SETINDICATORCURRENT, l.indicator);
        view_->SendScintilla(SB::SCI_INDICATORCLEARRANGE, 0, length);
        view_->markerDeleteAll(l.marker);
    }
    view_->setMarginWidth(kMargin, 0);
    marked_ = false;
}

void CPageChecker::OnModified(int position, int type, int length)
{
    // Told before the text changes, while the places still point at it.
    if (!(type & kEditBits)) return;
    // Set even when the page has no marks, because fixes depend on it too.
    edited_ = true;
    if (!marked_) return;
    const bool removing = type & SB::SC_MOD_BEFOREDELETE;
    const auto send = [this](unsigned int msg, long w, long l = 0) {
        return view_->SendScintilla(msg, static_cast<unsigned long>(w), l);
    };
    // Every mark on the lines the edit touches goes, and its entry is stale.
    const long first = send(SB::SCI_LINEFROMPOSITION, position);
    // An insertion touches just the line it starts on. A deletion reaches to the line where the
    // removed text ends, so joining two lines clears the marks of both.
    const long last = send(SB::SCI_LINEFROMPOSITION, position + (removing ? length : 0));
    const long start = send(SB::SCI_POSITIONFROMLINE, first);
    const long end = send(SB::SCI_GETLINEENDPOSITION, last);
    bool changed = false;
    for (PageProblem &p : problems_) {
        // The first test also passes over entries without a place, since a line never starts below
        // 0.
        if (p.position < start || p.position > end || p.stale) continue;
        p.stale = true;
        changed = true;
    }
    // Takes the bytes removed and then the bytes inserted: typing 3 gives 0 and 3, deleting 4
    // gives 4 and 0. It comes before the early return because an edit on a line without problems
    // still moves those after it.
    ShiftPositions(problems_, position, removing ? length : 0, removing ? 0 : length);
    if (!changed) return;
    for (const LevelLook &l : kLooks) {
        send(SB::SCI_SETINDICATORCURRENT, l.indicator);
        // The range was measured in the text as it still is, so it fits although the stored places
        // have already been shifted.
        send(SB::SCI_INDICATORCLEARRANGE, start, end - start);
        for (long line = first; line <= last; ++line) view_->markerDelete(int(line), l.marker);
    }
    emit problemsChanged();
}

void CPageChecker::GoTo(int index)
{
    if (index < 0 || index >= problems_.size() || problems_[index].position < 0) return;
    const long length = view_->SendScintilla(SB::SCI_GETLENGTH);
    // A caret cannot stand past the end of the text, so a place beyond it is brought back to the
    // end.
    const long pos = std::min<long>(problems_[index].position, length);
    // Opens folded lines around the place, which would otherwise leave the caret out of sight.
    view_->SendScintilla(SB::SCI_ENSUREVISIBLEENFORCEPOLICY, view_->SendScintilla(SB::SCI_LINEFROMPOSITION, pos));
    view_->SetSelection(pos, pos);
    view_->setFocus();
    current_ = index;
    currentCaret_ = pos;
    emit currentChanged(index);
}

// Steps to the nearest problem after or before the caret, wrapping at the ends of the list. With
// places 10, 10 and 40 and the caret put on the first entry, going forward visits the second 10,
// then 40, then the first again. With the caret moved to 20 by hand, the next is 40.
void CPageChecker::GoToNext(bool forward)
{
    if (!HasPlaces()) return;
    const long caret = view_->SendScintilla(SB::SCI_GETCURRENTPOS);
    const int n = int(problems_.size());
    // From the entry last gone to while the caret is still on it, so that
    // several problems at one place are each visited.
    const bool onCurrent = current_ >= 0 && current_ < n && problems_[current_].position == caret;
    int found = -1;
    if (forward) {
        // From the current entry the neighbour in the list counts whatever its place. Otherwise
        // only a place strictly past the caret does.
        for (int i = onCurrent ? current_ + 1 : 0; i < n && found < 0; ++i)
            if (problems_[i].position >= 0 && (onCurrent || problems_[i].position > caret)) found = i;
        for (int i = 0; i < n && found < 0; ++i)
            if (problems_[i].position >= 0) found = i;
    } else {
        for (int i = onCurrent ? current_ - 1 : n - 1; i >= 0 && found < 0; --i)
            if (problems_[i].position >= 0 && (onCurrent || problems_[i].position < caret)) found = i;
        for (int i = n - 1; i >= 0 && found < 0; --i)
            if (problems_[i].position >= 0) found = i;
    }
    GoTo(found);
}

// Points into the editor's own buffer without copying, so the view must not be kept across a
// change to the text.
QByteArrayView CPageChecker::Text() const
{
    return {static_cast<const char *>(view_->SendScintillaPtrResult(SB::SCI_GETCHARACTERPOINTER)),
            view_->SendScintilla(SB::SCI_GETLENGTH)};
}

FixStyle CPageChecker::Style() const
{
    return {view_->host().settings().tagCase != 0, view_->encoding() == TextEncoding::Utf8, view_->lineEnd()};
}

// Chooses an entry without moving the caret. The caret's place is noted because the choice holds
// for fixes only until the caret moves.
void CPageChecker::SetCurrent(int index)
{
    current_ = index;
    currentCaret_ = view_->SendScintilla(SB::SCI_GETCURRENTPOS);
}

// The chosen entry wins while the caret has not moved since it was chosen. After that it is the
// first problem exactly at the caret, or -1.
int CPageChecker::FixTarget() const
{
    const long caret = view_->SendScintilla(SB::SCI_GETCURRENTPOS);
    if (current_ >= 0 && current_ < problems_.size() && caret == currentCaret_) return current_;
    for (int i = 0; i < problems_.size(); ++i)
        if (problems_[i].position == caret) return i;
    return -1;
}

// Gives nothing once the text was edited, since a fix worked out from old places could change the
// wrong bytes.
std::optional<PageFix> CPageChecker::FixOf(int index) const
{
    if (!checked_ || busy() || edited_) return std::nullopt;
    return FixFor(Text(), problems_, index, Style());
}

bool CPageChecker::CanFix(int index) const
{
    if (index < 0 || index >= problems_.size() || busy()) return false;
    // An edited page counts as fixable without a look at the problem, because Fix then answers
    // with a new check.
    return edited_ || FixOf(index).has_value();
}

void CPageChecker::Fix(int index, bool allOfKind)
{
    if (!CanFix(index)) {
        emit view_->statusMessage(busy()       ? QStringLiteral("The page is being checked: fix once the check has ended.")
                                  : index < 0 ? QStringLiteral("No problem is chosen, and none is at the caret.")
                                              : QStringLiteral("This problem has no fix the program can make for certain."));
        return;
    }
    if (edited_) {
        emit view_->statusMessage(QStringLiteral("The page was edited since its check, so it is checked again: "
                                                 "choose the fix from the new list."));
        Start(true);
        return;
    }
    // All fixes are worked out on the text before the first change. FixOf has a value here,
    // because CanFix has just asked it for this unedited text.
    const QList<PageFix> fixes = allOfKind ? FixesOfKind(Text(), problems_, index, Style()) : QList<PageFix>{*FixOf(index)};
    {
        UndoGroup group(*view_);
        // From the last to the first, so that a replacement does not move those still to come.
        // With fixes at 10 and 40, the one at 40 goes first and 10 is still right.
        for (auto it = fixes.rbegin(); it != fixes.rend(); ++it) {
            view_->SendScintilla(SB::SCI_SETTARGETRANGE, static_cast<unsigned long>(it->at), static_cast<long>(it->at + it->removed));
            view_->SendScintilla(SB::SCI_REPLACETARGET, static_cast<unsigned long>(it->inserted.size()), it->inserted.constData());
        }
    }
    // The first fix has nothing changed before it, so its place still holds: 7 bytes inserted at
    // 10 put the caret at 17.
    const qsizetype caret = fixes.first().at + fixes.first().inserted.size();
    view_->SetSelection(caret, caret);
    // The replacements were edits like any others, so the list is renewed from the changed text.
    Start(true);
}
