#include "restyle.h"
#include <Qsci/qsciscintillabase.h>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <limits>

using SB = QsciScintillaBase;

namespace {

constexpr double kSliceMs = 6;        // of lexing per event pass, leaving room for a paint
constexpr long kCompareBytes = 64;    // style bytes compared at the end of a line
constexpr long kMaxWindowLines = 1 << 16;

// The lexer's state at the end of a line: what lexing the next line starts from.
struct LineEndState {
    long lineState = 0;
    long foldLevel = 0;
    long nextFoldLevel = 0;
    std::array<char, kCompareBytes> styles{};
    bool operator==(const LineEndState &) const = default;
};

} // namespace

Restyler::Restyler(QsciScintillaBase *editor) : QObject(editor), ed_(editor)
{
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &Restyler::Slice);
    connect(ed_, &SB::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length) { OnModified(position, type, length); });
    ed_->viewport()->installEventFilter(this);
}

long Restyler::S(unsigned int msg, unsigned long w, long l) const { return ed_->SendScintilla(msg, w, l); }

void Restyler::Start()
{
    // Scintilla's own idle styling of the whole document would restyle the rest
    // of it after every edit; styling only towards what is shown keeps a scroll
    // from styling more than a few ms. The changes it needs to see arrive before
    // they happen, without a copy of the inserted text.
    S(SB::SCI_SETIDLESTYLING, SB::SC_IDLESTYLING_TOVISIBLE);
    S(SB::SCI_SETMODEVENTMASK, SB::SC_MOD_BEFOREINSERT | SB::SC_MOD_BEFOREDELETE);
    running_ = true;
    changed_ = false;
    lying_ = false;
    lexed_ = 0;
    if (HasWork()) timer_.start();
}

void Restyler::Stop()
{
    running_ = false;
    changed_ = false;
    if (lying_) S(SB::SCI_STARTSTYLING, EndStyled(), 0);
    lying_ = false;
    timer_.stop();
}

bool Restyler::HasWork() const { return running_ && EndStyled() < S(SB::SCI_GETLENGTH); }

long Restyler::EndStyled() const
{
    const long end = S(SB::SCI_GETENDSTYLED);
    return lying_ ? std::min(end, realEnd_) : end;
}

void Restyler::Finish()
{
    while (HasWork()) StyleOneStep(std::numeric_limits<long>::max());
}

void Restyler::OnModified(int position, int type, int length)
{
    if (!running_ || !(type & (SB::SC_MOD_BEFOREINSERT | SB::SC_MOD_BEFOREDELETE))) return;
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
    timer_.start();
}

void Restyler::Slice()
{
    // The paint that needed the control told it was styled is over: tell it the
    // truth again, so that nothing else (a scroll, printing) takes stale styles.
    if (lying_) {
        S(SB::SCI_STARTSTYLING, EndStyled(), 0);
        lying_ = false;
    }
    if (!StyleUntil(S(SB::SCI_GETLENGTH), kSliceMs)) timer_.start();
}

bool Restyler::StyleUntil(long goal, double budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    while (HasWork() && EndStyled() < goal) {
        const double left = budgetMs - clock.nsecsElapsed() / 1e6;
        if (left <= 0) break;
        const auto before = clock.nsecsElapsed();
        const long from = EndStyled();
        const long maxBytes = static_cast<long>(std::clamp(bytesPerMs_ * left, 4096.0, 1e9));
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
    const long byteLimit = start + std::max(1L, maxBytes);
    if (byteLimit < length) line = std::min(line, std::max(startLine, long(S(SB::SCI_LINEFROMPOSITION, byteLimit))));
    const long end = line < lastLine ? S(SB::SCI_POSITIONFROMLINE, line + 1) : length;

    auto stateAt = [this, line, end] {
        LineEndState s;
        s.lineState = S(SB::SCI_GETLINESTATE, line);
        s.foldLevel = S(SB::SCI_GETFOLDLEVEL, line);
        s.nextFoldLevel = S(SB::SCI_GETFOLDLEVEL, line + 1);
        const long from = std::max(S(SB::SCI_POSITIONFROMLINE, line), end - kCompareBytes);
        for (long p = from; p < end; ++p) s.styles[p - from] = static_cast<char>(S(SB::SCI_GETSTYLEAT, p));
        return s;
    };
    // Only a line wholly after every change, whose old styles are still there, tells.
    const bool compare = changed_ && S(SB::SCI_POSITIONFROMLINE, line) >= dirtyEnd_ && end <= validEnd_;
    LineEndState before;
    if (compare) before = stateAt();

    // Styling what is not shown changes nothing on screen, but the control
    // would repaint the whole window after it, a few ms for every slice.
    const long shownFrom = S(SB::SCI_POSITIONFROMLINE, S(SB::SCI_DOCLINEFROMVISIBLE, S(SB::SCI_GETFIRSTVISIBLELINE)));
    const bool offScreen = end <= shownFrom || start >= VisibleEnd();
    QWidget *viewport = ed_->viewport();
    const bool wasDisabled = viewport->testAttribute(Qt::WA_UpdatesDisabled);
    if (offScreen) viewport->setAttribute(Qt::WA_UpdatesDisabled, true);
    S(SB::SCI_COLOURISE, start, end);
    if (offScreen) viewport->setAttribute(Qt::WA_UpdatesDisabled, wasDisabled);
    lying_ = false;   // the control's end of styling is true again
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

long Restyler::VisibleEnd() const
{
    const long bottom = S(SB::SCI_GETFIRSTVISIBLELINE) + S(SB::SCI_LINESONSCREEN) + 2;
    const long line = S(SB::SCI_DOCLINEFROMVISIBLE, bottom);
    return line + 1 < S(SB::SCI_GETLINECOUNT) ? S(SB::SCI_POSITIONFROMLINE, line + 1) : S(SB::SCI_GETLENGTH);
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
        const long goal = VisibleEnd();
        StyleUntil(goal, kSliceMs);
        if (HasWork() && S(SB::SCI_GETENDSTYLED) < goal) {
            realEnd_ = EndStyled();
            lying_ = true;
            S(SB::SCI_STARTSTYLING, goal, 0);
            // A scroll may now style on from there, out of step with what is
            // before it: old styles after this point no longer tell.
            validEnd_ = std::min(validEnd_, goal);
            timer_.start();
        }
    }
    return QObject::eventFilter(watched, event);
}
