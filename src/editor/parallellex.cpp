#include "parallellex.h"
#include "editor/htmllexer.h"
#include "editor/lexeroutput.h"
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

using SB = QsciScintillaBase;

namespace {

constexpr long kApplyBytes = 128 * 1024;  // written at a time, between looks at the clock
constexpr int kMaxWorkers = 6;

QByteArray Property(const QsciScintillaBase *ed, const char *key)
{
    const long n = ed->SendScintilla(SB::SCI_GETPROPERTY, key, static_cast<const char *>(nullptr));
    if (n <= 0) return {};
    QByteArray value(n + 1, '\0');
    ed->SendScintilla(SB::SCI_GETPROPERTY, key, value.data());
    value.truncate(n);
    return value;
}

} // namespace

int ParallelLexer::DefaultWorkers()
{
    // One processor stays with the editor's thread, which writes the results.
    return std::clamp(QThread::idealThreadCount() - 1, 0, kMaxWorkers);
}

ParallelLexer::ParallelLexer(QsciScintillaBase *editor, Tuning tuning, std::function<void()> ready)
    : ed_(editor), tuning_(tuning), ready_(std::move(ready))
{
    if (tuning_.workers <= 0) tuning_.workers = DefaultWorkers();
}

ParallelLexer::~ParallelLexer() { StopWorkers(); }

long ParallelLexer::S(unsigned int msg, unsigned long w, long l) const { return ed_->SendScintilla(msg, w, l); }

PieceLexer::Setup ParallelLexer::SetupOf(const QsciScintillaBase *ed)
{
    // What QScintilla gives the control's lexer: every property set on the
    // control, and the lexer's word lists.
    PieceLexer::Setup setup;
    setup.codePage = int(ed->SendScintilla(SB::SCI_GETCODEPAGE));
    for (const std::string &key : PieceLexer::PropertyNames())
        if (const QByteArray value = Property(ed, key.c_str()); !value.isEmpty())
            setup.properties.emplace_back(key, value.toStdString());
    auto *view = qobject_cast<const QsciScintilla *>(ed);
    if (const CHtmlLexer *html = qobject_cast<const CHtmlLexer *>(view ? view->lexer() : nullptr)) setup.xml = html->IsXml();
    if (QsciLexer *lexer = view ? view->lexer() : nullptr)
        for (int set = 0; set < int(setup.keywords.size()); ++set)
            if (const char *words = lexer->keywords(set + 1)) setup.keywords[set] = words;
    return setup;
}

CHtmlLexer *ParallelLexer::HtmlLexer() const
{
    // The copy outside the control is of the HTML lexer alone.
    return CHtmlLexer::Of(ed_);
}

void ParallelLexer::StartWorkers()
{
    if (tuning_.workers <= 0 || !HtmlLexer()) return;
    setup_ = SetupOf(ed_);
    for (int i = 0; i < tuning_.workers; ++i) workers_.push_back(Worker{std::make_unique<PieceLexer>(setup_), {}});
    for (Worker &w : workers_) w.thread = std::thread([this, lexer = w.lexer.get()] { WorkerLoop(lexer); });
}

void ParallelLexer::WorkerLoop(PieceLexer *lexer)
{
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !tasks_.empty(); });
            if (quit_) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        auto result = std::make_unique<Result>();
        Lex(*lexer, task, *result);
        {
            std::lock_guard lock(mutex_);
            if (task.generation != generation_ || quit_) continue;
            done_.push_back(std::move(result));
        }
        QMetaObject::invokeMethod(&notifier_, [this] { ready_(); }, Qt::QueuedConnection);
    }
}

void ParallelLexer::Lex(PieceLexer &lexer, Task &task, Result &out)
{
    out.generation = task.generation;
    out.index = task.index;
    out.textFrom = task.textFrom;
    out.atDocumentEnd = task.atDocumentEnd;
    out.chunkStart = task.chunkStart;
    out.chunkEnd = task.chunkEnd;
    lexer.Lex(task.text.constData(), long(task.text.size()), out.out);
    task.text = QByteArray();
}

long ParallelLexer::LineStartAfter(long pos) const
{
    const long line = S(SB::SCI_LINEFROMPOSITION, pos) + 1;
    return line < S(SB::SCI_GETLINECOUNT) ? S(SB::SCI_POSITIONFROMLINE, line) : length_;
}

void ParallelLexer::StopWorkers()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    for (Worker &w : workers_) w.thread.join();
    const bool had = !workers_.empty();
    workers_.clear();
    quit_ = false;
#ifdef __GLIBC__
    // The workers' pieces were freed into their threads' own heaps, which keep
    // the memory for threads that are gone.
    if (had) malloc_trim(0);
#else
    (void)had;
#endif
}

void ParallelLexer::Begin(long from, long until)
{
    Cancel();
    // Folding turned on or off, or another code page, since the workers' lexers
    // were made: they would lex as before.
    if (!workers_.empty() && SetupOf(ed_) != setup_) StopWorkers();
    if (workers_.empty()) StartWorkers();
    if (workers_.empty()) return;
    active_ = true;
    stoppedAt_ = -1;
    length_ = S(SB::SCI_GETLENGTH);
    end_ = std::min(until, length_);
    foldOn_ = Property(ed_, "fold").toInt() != 0 && Property(ed_, "fold.html").toInt() != 0;
    nextChunkStart_ = writtenTo_ = from;
    nextSend_ = nextApply_ = inFlight_ = 0;
    Dispatch();
}

void ParallelLexer::Cancel()
{
    {
        std::lock_guard lock(mutex_);
        ++generation_;
        tasks_.clear();
        done_.clear();
    }
    active_ = false;
    current_.reset();
    inFlight_ = 0;
}

void ParallelLexer::Dispatch()
{
    // Enough to keep every worker busy while results wait to be written; more
    // would only hold more memory.
    const long maxInFlight = long(workers_.size()) + 2;
    while (inFlight_ < maxInFlight && nextChunkStart_ < end_) {
        Task t;
        t.generation = generation_;
        t.index = nextSend_++;
        t.chunkStart = nextChunkStart_;
        t.chunkEnd = t.chunkStart + tuning_.chunkBytes >= end_
                         ? end_
                         : std::min(end_, LineStartAfter(t.chunkStart + tuning_.chunkBytes));
        t.textFrom = t.chunkStart <= tuning_.leadBytes
                         ? 0
                         : S(SB::SCI_POSITIONFROMLINE, S(SB::SCI_LINEFROMPOSITION, t.chunkStart - tuning_.leadBytes));
        const long textEnd = t.chunkEnd >= length_ ? length_ : LineStartAfter(std::min(length_, t.chunkEnd + tuning_.tailBytes));
        t.atDocumentEnd = textEnd >= length_;
        const auto *text = reinterpret_cast<const char *>(
            ed_->SendScintilla(SB::SCI_GETRANGEPOINTER, static_cast<unsigned long>(t.textFrom), textEnd - t.textFrom));
        t.text = QByteArray(text, textEnd - t.textFrom);
        nextChunkStart_ = t.chunkEnd;
        ++inFlight_;
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(t));
        }
        wake_.notify_one();
    }
}

bool ParallelLexer::NextReady()
{
    if (current_) return true;
    std::lock_guard lock(mutex_);
    return std::any_of(done_.begin(), done_.end(), [this](const auto &r) { return r->index == nextApply_; });
}

bool ParallelLexer::Align(Result &r)
{
    foldDelta_ = 0;
    applyAt_ = r.chunkStart;
    applyEnd_ = r.chunkEnd;
    if (r.textFrom > 0) {
        // The first line of the lead at whose end the piece's lexer agrees with the control's.
        const long first = S(SB::SCI_LINEFROMPOSITION, r.textFrom);
        const long last = S(SB::SCI_LINEFROMPOSITION, r.chunkStart) - 1;
        long line = first;
        for (; line <= last; ++line) {
            const LineEnd mine = ControlLineEnd(ed_, line);
            const LineEnd piece = PieceLineEnd(r.out, line - first, S(SB::SCI_POSITIONFROMLINE, line) - r.textFrom,
                                               S(SB::SCI_POSITIONFROMLINE, line + 1) - r.textFrom);
            if (!SameLexerState(mine, piece)) continue;
            foldDelta_ = FoldNumber(mine.foldLevel) - FoldNumber(piece.foldLevel);
            break;
        }
        if (line > last) return false;
    }
    // What the editor's thread styled meanwhile (for a paint) is styled already.
    const long styled = S(SB::SCI_GETENDSTYLED);
    if (styled > applyAt_) applyAt_ = std::min(applyEnd_, S(SB::SCI_POSITIONFROMLINE, S(SB::SCI_LINEFROMPOSITION, styled)));
    return true;
}

bool ParallelLexer::StillValid()
{
    // The control's lexer starts again from further up when one of its
    // properties or word lists changes (folding turned on): what the run
    // lexed with the old ones no longer holds.
    if (CHtmlLexer *lexer = HtmlLexer()) lexer->FollowSetup();
    return S(SB::SCI_GETENDSTYLED) >= writtenTo_;
}

bool ParallelLexer::TakeNextPiece()
{
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(done_.begin(), done_.end(), [this](const auto &r) { return r->index == nextApply_; });
        if (it == done_.end()) return false;
        current_ = std::move(*it);
        done_.erase(it);
    }
    if (Align(*current_)) return true;
    stoppedAt_ = current_->chunkStart;
    Cancel();
    return false;
}

long ParallelLexer::WriteSlice(const Result &r)
{
    if (applyAt_ >= applyEnd_) return 0;
    const long to = std::min(applyEnd_, LineStartAfter(std::min(length_, applyAt_ + kApplyBytes)));
    const long first = S(SB::SCI_LINEFROMPOSITION, r.textFrom);
    const long la = S(SB::SCI_LINEFROMPOSITION, applyAt_);
    // Up to the line `to` starts; at the document's end its last line too.
    long lb = S(SB::SCI_LINEFROMPOSITION, to);
    if (to >= length_ && r.atDocumentEnd) lb = std::min<long>(lb + 1, first + r.out.Lines());

    OutputRun run;
    run.from = applyAt_;
    run.length = to - applyAt_;
    run.styles = r.out.StylesAt(applyAt_ - r.textFrom, run.length);
    run.stateLine = run.levelLine = la;
    run.states = lb - la;
    run.lineStates = r.out.LineStatesAt(la - first, run.states);
    // What is written here was not styled yet, so nothing of it can be folded.
    run.followFoldChanges = false;
    std::vector<int> levels;
    if (foldOn_) {
        const auto levelOf = [&](long line) {
            const int level = r.out.FoldLevel(line - first);
            return ((level & SB::SC_FOLDLEVELNUMBERMASK) + foldDelta_) | (level & ~SB::SC_FOLDLEVELNUMBERMASK);
        };
        levels.reserve(size_t(lb - la + 1));
        for (long line = la; line < lb; ++line) levels.push_back(int(levelOf(line)));
        // As the lexer leaves it: the line it stopped at has the level it
        // starts from next time, its flags as they were.
        if (to < length_ && lb - first < r.out.Lines())
            levels.push_back(int((levelOf(lb) & SB::SC_FOLDLEVELNUMBERMASK) |
                                 (S(SB::SCI_GETFOLDLEVEL, lb) & ~SB::SC_FOLDLEVELNUMBERMASK)));
        run.foldLevels = levels.data();
        run.levels = long(levels.size());
    }
    WriteOutput(ed_, run);
    applyAt_ = writtenTo_ = to;
    return run.length;
}

bool ParallelLexer::FinishPiece()
{
    const bool last = applyEnd_ >= end_;
    current_.reset();
    ++nextApply_;
    --inFlight_;
    if (last) {
        active_ = false;
        return false;
    }
    Dispatch();
    return true;
}

long ParallelLexer::Apply(double budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    long written = 0;
    while (active_ && clock.nsecsElapsed() / 1e6 < budgetMs) {
        if (!StillValid()) {
            Cancel();
            break;
        }
        if (!current_ && !TakeNextPiece()) break;
        written += WriteSlice(*current_);
        if (applyAt_ >= applyEnd_ && !FinishPiece()) break;
    }
    return written;
}
