#include "restyle.h"
#include "editor/htmllexer.h"
#include "editor/lexeroutput.h"
#include "editor/shownrange.h"
#include <Qsci/qsciscintillabase.h>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <limits>

using SB = QsciScintillaBase;

namespace {

constexpr double kSliceMs = 6;        // of lexing per event pass, leaving room for a paint
// A view on screen styles in the background after its first paint, so that the
// window is drawn first; one that is not painted by then starts anyway.
constexpr int kFirstPaintWaitMs = 100;
constexpr long kMaxWindowLines = 1 << 16;
// Our lexer's output is held whole until it is written: a step of bounded
// size bounds that memory.
constexpr long kMaxStepBytes = 4L << 20;

// What lexing after a line starts from: its end, and the level the next line starts at.
struct AfterLine {
    LineEnd end;
    long nextFoldLevel = 0;
    bool operator==(const AfterLine &o) const
    {
        return SameLexerState(end, o.end) && end.foldLevel == o.end.foldLevel && nextFoldLevel == o.nextFoldLevel;
    }
};

} // namespace

Restyler::Restyler(QsciScintillaBase *editor) : QObject(editor), ed_(editor)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Restyler::Slice);
    connect(ed_, &SB::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length) { OnModified(position, type, length); });
    ed_->viewport()->installEventFilter(this);
    parallelSetup_.tuning.workers = ParallelLexer::DefaultWorkers();
}

Restyler::~Restyler() = default;

void Restyler::SetParallel(const Parallel &p)
{
    StopParallel();
    parallelSetup_ = p;
}

void Restyler::StopParallel()
{
    parallel_.reset();   // waits for a piece being lexed, at most a few ms
}

void Restyler::MaybeStyleInParallel()
{
    if (parallelSetup_.tuning.workers <= 0 || paintAhead_) return;
    if (parallel_ && parallel_->Active()) return;
    const long from = S(SB::SCI_POSITIONFROMLINE, S(SB::SCI_LINEFROMPOSITION, EndStyled()));
    // After a change (a large paste), up to where the old styles can tell again.
    const long lastLine = S(SB::SCI_GETLINECOUNT) - 1;
    const long dirtyLine = S(SB::SCI_LINEFROMPOSITION, dirtyEnd_);
    const long until = !changed_ ? S(SB::SCI_GETLENGTH)
                       : dirtyLine < lastLine ? S(SB::SCI_POSITIONFROMLINE, dirtyLine + 1)
                                              : S(SB::SCI_GETLENGTH);
    if (from < noParallelBefore_ || until - from < parallelSetup_.minBytes) return;
    if (!parallel_)
        parallel_ = std::make_unique<ParallelLexer>(ed_, parallelSetup_.tuning, [this] {
            if (running_ && !awaitingPaint_) timer_.start(0);
        });
    parallel_->Begin(from, until);
}

long Restyler::S(unsigned int msg, unsigned long w, long l) const { return ed_->SendScintilla(msg, w, l); }

void Restyler::Start()
{
    // Scintilla's own idle styling of the whole document would restyle the rest
    // of it after every edit; styling only towards what is shown keeps a scroll
    // from styling more than a few ms. The changes it needs to see arrive before
    // they happen, without a copy of the inserted text; what else the control's
    // owner listens to stays on.
    S(SB::SCI_SETIDLESTYLING, SB::SC_IDLESTYLING_TOVISIBLE);
    S(SB::SCI_SETMODEVENTMASK, S(SB::SCI_GETMODEVENTMASK) | SB::SC_MOD_BEFOREINSERT | SB::SC_MOD_BEFOREDELETE);
    running_ = true;
    changed_ = false;
    paintAhead_ = false;
    lexed_ = lexedElsewhere_ = 0;
    // The lexer stores a state for each line as it goes, in storage that grows
    // in steps, each a copy; making it as long as the document at once keeps
    // two copies of it from ever being held together.
    const long lastLine = S(SB::SCI_GETLINECOUNT) - 1;
    S(SB::SCI_SETLINESTATE, lastLine, S(SB::SCI_GETLINESTATE, lastLine));
    noParallelBefore_ = 0;
    failures_ = 0;
    awaitingPaint_ = false;
    if (HasWork()) {
        MaybeStyleInParallel();
        awaitingPaint_ = ed_->viewport()->isVisible();
        timer_.start(awaitingPaint_ ? kFirstPaintWaitMs : 0);
    }
}

void Restyler::Stop()
{
    running_ = false;
    changed_ = false;
    awaitingPaint_ = false;
    EndPaintAheadOfStyling();
    timer_.stop();
    StopParallel();
}

bool Restyler::HasWork() const { return running_ && EndStyled() < S(SB::SCI_GETLENGTH); }

long Restyler::EndStyled() const
{
    const long end = S(SB::SCI_GETENDSTYLED);
    return paintAhead_ ? std::min(end, trueEnd_) : end;
}

void Restyler::Finish()
{
    if (parallel_) parallel_->Cancel();
    while (HasWork()) StyleOneStep(std::numeric_limits<long>::max());
}

void Restyler::OnModified(int position, int type, int length)
{
    if (!running_ || !(type & (SB::SC_MOD_BEFOREINSERT | SB::SC_MOD_BEFOREDELETE))) return;
    if (parallel_) parallel_->Cancel();   // its results are for the text before the change
    if (!changed_) {
        changed_ = true;
        validEnd_ = EndStyled();
        dirtyEnd_ = position;
        window_ = 8;
    }
    if (type & SB::SC_MOD_BEFOREINSERT) {
        for (long *p : {&validEnd_, &dirtyEnd_})
            if (*p > position) *p += length;
        dirtyEnd_ = std::max<long>(dirtyEnd_, position + length);
    } else {
        for (long *p : {&validEnd_, &dirtyEnd_})
            *p = *p >= position + length ? *p - length : std::min<long>(*p, position);
        dirtyEnd_ = std::max<long>(dirtyEnd_, position);
    }
    awaitingPaint_ = false;
    timer_.start(0);
}

void Restyler::Slice()
{
    // The paint that needed the control told it was styled is over: give it the
    // true end again, so that nothing else (a scroll, printing) takes stale styles.
    EndPaintAheadOfStyling();
    awaitingPaint_ = false;
    if (parallel_ && parallel_->Active()) {
        ApplyParallel(kSliceMs);
        // Otherwise the workers call again when the next piece is ready.
        if (parallel_->Active()) {
            if (parallel_->NextReady()) timer_.start(0);
            return;
        }
    }
    // A piece that agreed with the control nowhere (a script block longer
    // than its lead, server code whose language was named far above) is lexed here;
    // each time that happens, more of it before the threads try again.
    if (const long stopped = parallel_ ? parallel_->TakeStoppedAt() : -1; stopped >= 0)
        noParallelBefore_ = stopped + (parallelSetup_.tuning.chunkBytes << std::min(failures_++, 16));
    if (!HasWork()) {
        StopParallel();   // the threads are idle now: nothing to wait for
        return;
    }
    MaybeStyleInParallel();
    if (parallel_ && parallel_->Active()) return;
    if (!StyleUntil(S(SB::SCI_GETLENGTH), kSliceMs)) timer_.start(0);
}

void Restyler::EndPaintAheadOfStyling()
{
    if (paintAhead_) S(SB::SCI_STARTSTYLING, EndStyled(), 0);
    paintAhead_ = false;
}

long Restyler::ApplyParallel(double budgetMs)
{
    const long written = parallel_->Apply(budgetMs);
    lexed_ += written;
    lexedElsewhere_ += written;
    return written;
}

bool Restyler::StyleUntil(long goal, double budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    EndPaintAheadOfStyling();   // what is written next starts from the true end
    while (HasWork() && EndStyled() < goal) {
        const double left = budgetMs - clock.nsecsElapsed() / 1e6;
        if (left <= 0) break;
        // What the other threads have ready first; a paint that needs more
        // lexes it here, and the results for it are skipped later.
        if (parallel_ && parallel_->Active() && ApplyParallel(left) > 0) continue;
        const auto before = clock.nsecsElapsed();
        const long from = EndStyled();
        long maxBytes = static_cast<long>(std::clamp(bytesPerMs_ * left, 4096.0, 1e9));
        // A paint waits only for what it shows: the rest is lexed in the
        // background, here or on the other threads.
        maxBytes = std::min(maxBytes, std::max(1L, goal - from));
        StyleOneStep(maxBytes);
        const double ms = (clock.nsecsElapsed() - before) / 1e6;
        const long done = EndStyled() - from;
        if (ms > 0.5 && done > 0) bytesPerMs_ = std::clamp(0.5 * bytesPerMs_ + 0.5 * done / ms, 1024.0, 1e6);
    }
    return !HasWork();
}

bool Restyler::StyleOneStep(long maxBytes)
{
    const long length = S(SB::SCI_GETLENGTH);
    const long startLine = S(SB::SCI_LINEFROMPOSITION, EndStyled());
    const long start = S(SB::SCI_POSITIONFROMLINE, startLine);
    const long lastLine = S(SB::SCI_GETLINECOUNT) - 1;
    if (changed_ && start >= validEnd_) changed_ = false;   // nothing old left to compare with

    // Lines up to `line`, bounded by the bytes allowed (but at least one line).
    long line = changed_ ? std::min(startLine + window_ - 1, lastLine) : lastLine;
    const long byteLimit = start + std::clamp(maxBytes, 1L, kMaxStepBytes);
    if (byteLimit < length) line = std::min(line, std::max(startLine, long(S(SB::SCI_LINEFROMPOSITION, byteLimit))));
    const long end = line < lastLine ? S(SB::SCI_POSITIONFROMLINE, line + 1) : length;

    auto stateAt = [this, line] { return AfterLine{ControlLineEnd(ed_, line), S(SB::SCI_GETFOLDLEVEL, line + 1)}; };
    // Only a line wholly after every change, whose old styles are still there, tells.
    const bool compare = changed_ && S(SB::SCI_POSITIONFROMLINE, line) >= dirtyEnd_ && end <= validEnd_;
    AfterLine before;
    if (compare) before = stateAt();

    // Styling what is not shown changes nothing on screen, but the control
    // would repaint the whole window after it, a few ms for every slice.
    const ShownRange shown = ShownBytes(ed_);
    const bool offScreen = end <= shown.from || start >= shown.to;
    QWidget *viewport = ed_->viewport();
    const bool wasDisabled = viewport->testAttribute(Qt::WA_UpdatesDisabled);
    if (offScreen) viewport->setAttribute(Qt::WA_UpdatesDisabled, true);
    // Our lexer is called here and writes in bulk; another is the control's own.
    if (CHtmlLexer *lexer = CHtmlLexer::Of(ed_))
        lexer->Style(start, end);
    else
        S(SB::SCI_COLOURISE, start, end);
    if (offScreen) viewport->setAttribute(Qt::WA_UpdatesDisabled, wasDisabled);
    paintAhead_ = false;   // the control's end of styling is true again
    lexed_ += end - start;

    if (compare && stateAt() == before) {
        // The rest would come out as it was: it is styled already.
        S(SB::SCI_STARTSTYLING, validEnd_, 0);
        changed_ = false;
    } else if (changed_) {
        window_ = std::min(window_ * 2, kMaxWindowLines);
    }
    if (EndStyled() >= length) changed_ = false;
    return !HasWork();
}

bool Restyler::eventFilter(QObject *watched, QEvent *event)
{
    // A paint styles everything from the first unstyled byte to the bottom of
    // the window in one go, seconds on a large document, and after an edit
    // without asking whether the old styles still hold. Style a slice towards
    // there ourselves; if that does not reach it, let the paint draw what is
    // there (old or no styles) by telling the control it is styled, and carry
    // on from the true end in the background.
    if (event->type() == QEvent::Paint && HasWork()) {
        awaitingPaint_ = false;
        const long goal = ShownBytes(ed_).to;
        StyleUntil(goal, kSliceMs);
        if (HasWork() && S(SB::SCI_GETENDSTYLED) < goal) {
            trueEnd_ = EndStyled();
            paintAhead_ = true;
            S(SB::SCI_STARTSTYLING, goal, 0);
            // A scroll may now style on from there, from a state that is not
            // the one before it: old styles after this point no longer tell.
            validEnd_ = std::min(validEnd_, goal);
        }
        // The rest in the background, also when the threads' run ended in
        // this paint (a piece that agreed nowhere, a lexer property changed): no
        // piece of theirs calls again then.
        if (HasWork()) timer_.start(0);
    }
    return QObject::eventFilter(watched, event);
}
