#include "parallellex.h"
#include "editor/textrange.h"
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <QAccessible>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QThread>
#include <QWidget>
#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

using SB = QsciScintillaBase;

namespace {

constexpr long kCompareBytes = 64;        // style bytes compared at the end of a line
constexpr long kApplyBytes = 128 * 1024;  // written at a time, between looks at the clock
constexpr int kMaxWorkers = 6;

// The properties the HTML lexer reads; the controls the pieces are lexed in
// must have the editor's values to write its styles and fold levels.
const char *const kLexerProperties[] = {
    "asp.default.language", "fold", "fold.html", "fold.html.preprocessor", "fold.compact", "fold.hypertext.comment",
    "fold.hypertext.heredoc", "fold.xml.at.tag.open", "html.tags.case.sensitive", "lexer.xml.allow.scripts",
    "lexer.html.mako", "lexer.html.django",
};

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

void ParallelLexer::StartWorkers()
{
    auto *view = qobject_cast<QsciScintilla *>(ed_);
    QsciLexer *lexer = view ? view->lexer() : nullptr;
    // A screen reader follows every control's text, on the thread that changes it.
    if (!lexer || tuning_.workers <= 0 || QAccessible::isActive()) return;
    for (int i = 0; i < tuning_.workers; ++i) {
        // A control without a parent, never shown: nothing paints it or types
        // into it, so while a piece is lexed its worker is the only one to use
        // it. With the event mask at 0 its changes reach no one else either.
        auto *c = new QsciScintillaBase();
        // Scroll bars would be sized for every text, on the worker's thread,
        // and a first text would lay out the control's fonts: nearly 1 MB.
        c->SendScintilla(SB::SCI_SETVSCROLLBAR, 0L);
        c->SendScintilla(SB::SCI_SETHSCROLLBAR, 0L);
        // Nor may what the worker does to them come back to this thread.
        c->verticalScrollBar()->blockSignals(true);
        c->horizontalScrollBar()->blockSignals(true);
        c->blockSignals(true);
        c->SendScintilla(SB::SCI_SETMODEVENTMASK, 0L);
        c->SendScintilla(SB::SCI_SETUNDOCOLLECTION, 0L);
        c->SendScintilla(SB::SCI_SETIDLESTYLING, SB::SC_IDLESTYLING_NONE);
        c->SendScintilla(SB::SCI_SETCODEPAGE, S(SB::SCI_GETCODEPAGE));
        if (lexer->lexer())
            c->SendScintilla(SB::SCI_SETLEXERLANGUAGE, 0UL, lexer->lexer());
        else
            c->SendScintilla(SB::SCI_SETLEXER, static_cast<unsigned long>(lexer->lexerId()));
        for (int set = 0; set < 9; ++set)
            if (const char *words = lexer->keywords(set + 1)) c->SendScintilla(SB::SCI_SETKEYWORDS, set, words);
        for (const char *key : kLexerProperties) {
            const QByteArray value = Property(ed_, key);
            if (!value.isEmpty()) c->SendScintilla(SB::SCI_SETPROPERTY, key, value.constData());
        }
        workers_.push_back(Worker{c, {}});
    }
    config_ = Config();
    for (Worker &w : workers_) w.thread = std::thread([this, c = w.control] { WorkerLoop(c); });
}

void ParallelLexer::WorkerLoop(QsciScintillaBase *control)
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
        Lex(control, task, *result);
        {
            std::lock_guard lock(mutex_);
            if (task.generation != generation_ || quit_) continue;
            done_.push_back(std::move(result));
        }
        QMetaObject::invokeMethod(&notifier_, [this] { ready_(); }, Qt::QueuedConnection);
    }
}

void ParallelLexer::Lex(QsciScintillaBase *c, Task &task, Result &out) const
{
    out.generation = task.generation;
    out.index = task.index;
    out.textFrom = task.textFrom;
    out.atDocumentEnd = task.atDocumentEnd;
    out.chunkStart = task.chunkStart;
    out.chunkEnd = task.chunkEnd;
    if (c->SendScintilla(SB::SCI_GETCODEPAGE) != task.codePage) c->SendScintilla(SB::SCI_SETCODEPAGE, task.codePage);
    c->SendScintilla(SB::SCI_CLEARALL);
    c->SendScintilla(SB::SCI_ADDTEXT, static_cast<unsigned long>(task.text.size()), task.text.constData());
    task.text = QByteArray();   // the control holds it now
    c->SendScintilla(SB::SCI_COLOURISE, 0L, -1L);

    const long length = c->SendScintilla(SB::SCI_GETLENGTH);
    out.styles.resize(length);
    std::vector<char> pairs;
    for (long at = 0; at < length;) {
        const long n = std::min<long>(length - at, 16 * 1024);
        pairs.resize(2 * n + 2);
        SciTextRange range{{at, at + n}, pairs.data()};
        c->SendScintilla(SB::SCI_GETSTYLEDTEXT, 0UL, &range);
        for (long i = 0; i < n; ++i) out.styles[at + i] = pairs[2 * i + 1];
        at += n;
    }
    const long lines = c->SendScintilla(SB::SCI_GETLINECOUNT);
    out.lineStates.resize(lines);
    out.foldLevels.resize(lines);
    for (long l = 0; l < lines; ++l) {
        out.lineStates[l] = int(c->SendScintilla(SB::SCI_GETLINESTATE, l));
        out.foldLevels[l] = int(c->SendScintilla(SB::SCI_GETFOLDLEVEL, l));
    }
}

long ParallelLexer::LineStartAfter(long pos) const
{
    const long line = S(SB::SCI_LINEFROMPOSITION, pos) + 1;
    return line < S(SB::SCI_GETLINECOUNT) ? S(SB::SCI_POSITIONFROMLINE, line) : length_;
}

QByteArray ParallelLexer::Config() const
{
    QByteArray config;
    for (const char *key : kLexerProperties) config += Property(ed_, key) + '\n';
    return config;
}

void ParallelLexer::StopWorkers()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    for (Worker &w : workers_) {
        w.thread.join();
        delete w.control;
    }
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
    // Folding turned on or off since the controls were set up: they lex as before.
    if (!workers_.empty() && Config() != config_) StopWorkers();
    if (workers_.empty()) StartWorkers();
    if (workers_.empty()) return;
    active_ = true;
    stoppedAt_ = -1;
    length_ = S(SB::SCI_GETLENGTH);
    end_ = std::min(until, length_);
    foldOn_ = Property(ed_, "fold").toInt() != 0 && Property(ed_, "fold.html").toInt() != 0;
    nextChunkStart_ = from;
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
    const int codePage = int(S(SB::SCI_GETCODEPAGE));
    while (inFlight_ < maxInFlight && nextChunkStart_ < end_) {
        Task t;
        t.generation = generation_;
        t.index = nextSend_++;
        t.codePage = codePage;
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
        // The first line of the lead whose end state is the editor's own.
        const long first = S(SB::SCI_LINEFROMPOSITION, r.textFrom);
        const long last = S(SB::SCI_LINEFROMPOSITION, r.chunkStart) - 1;
        bool found = false;
        for (long line = first; line <= last && !found; ++line) {
            const long i = line - first;
            if (r.lineStates[i] != S(SB::SCI_GETLINESTATE, line)) continue;
            const long level = S(SB::SCI_GETFOLDLEVEL, line);
            if ((level & ~SB::SC_FOLDLEVELNUMBERMASK) != (r.foldLevels[i] & ~SB::SC_FOLDLEVELNUMBERMASK)) continue;
            const long end = S(SB::SCI_POSITIONFROMLINE, line + 1);
            const long from = std::max(S(SB::SCI_POSITIONFROMLINE, line), end - kCompareBytes);
            bool same = true;
            for (long p = from; p < end && same; ++p)
                same = char(S(SB::SCI_GETSTYLEAT, p)) == r.styles[p - r.textFrom];
            if (!same) continue;
            // Fold levels count from where lexing began: the piece's are off by a constant.
            foldDelta_ = (level & SB::SC_FOLDLEVELNUMBERMASK) - (r.foldLevels[i] & SB::SC_FOLDLEVELNUMBERMASK);
            found = true;
        }
        if (!found) return false;
    }
    // What the editor's thread styled meanwhile (for a paint) is styled already.
    const long styled = S(SB::SCI_GETENDSTYLED);
    if (styled > applyAt_) applyAt_ = std::min(applyEnd_, S(SB::SCI_POSITIONFROMLINE, S(SB::SCI_LINEFROMPOSITION, styled)));
    return true;
}

long ParallelLexer::Apply(double budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    long written = 0;
    QWidget *viewport = ed_->viewport();
    while (active_ && clock.nsecsElapsed() / 1e6 < budgetMs) {
        if (!current_) {
            {
                std::lock_guard lock(mutex_);
                auto it = std::find_if(done_.begin(), done_.end(), [this](const auto &r) { return r->index == nextApply_; });
                if (it == done_.end()) break;
                current_ = std::move(*it);
                done_.erase(it);
            }
            if (!Align(*current_)) {
                stoppedAt_ = current_->chunkStart;
                Cancel();
                break;
            }
        }
        Result &r = *current_;
        if (applyAt_ < applyEnd_) {
            const long to = std::min(applyEnd_, LineStartAfter(std::min(length_, applyAt_ + kApplyBytes)));
            // Styles written where they are not shown change nothing on screen,
            // but the control would repaint the whole window after each write.
            const long shownFrom = S(SB::SCI_POSITIONFROMLINE, S(SB::SCI_DOCLINEFROMVISIBLE, S(SB::SCI_GETFIRSTVISIBLELINE)));
            const long shownLine = S(SB::SCI_DOCLINEFROMVISIBLE, S(SB::SCI_GETFIRSTVISIBLELINE) + S(SB::SCI_LINESONSCREEN) + 2);
            const long shownTo = LineStartAfter(S(SB::SCI_POSITIONFROMLINE, shownLine));
            const bool offScreen = to <= shownFrom || applyAt_ >= shownTo;
            const bool wasDisabled = viewport->testAttribute(Qt::WA_UpdatesDisabled);
            if (offScreen) viewport->setAttribute(Qt::WA_UpdatesDisabled, true);

            S(SB::SCI_STARTSTYLING, applyAt_, 0);
            ed_->SendScintilla(SB::SCI_SETSTYLINGEX, static_cast<unsigned long>(to - applyAt_),
                               r.styles.data() + (applyAt_ - r.textFrom));
            const long first = S(SB::SCI_LINEFROMPOSITION, r.textFrom);
            const long la = S(SB::SCI_LINEFROMPOSITION, applyAt_);
            // Up to the line `to` starts; at the document's end its last line too.
            long lb = S(SB::SCI_LINEFROMPOSITION, to);
            if (to >= length_ && r.atDocumentEnd) lb = std::min<long>(lb + 1, first + long(r.lineStates.size()));
            const auto levelOf = [&](long line) {
                const int level = r.foldLevels[line - first];
                return ((level & SB::SC_FOLDLEVELNUMBERMASK) + foldDelta_) | (level & ~SB::SC_FOLDLEVELNUMBERMASK);
            };
            for (long line = la; line < lb; ++line) {
                S(SB::SCI_SETLINESTATE, line, r.lineStates[line - first]);
                if (foldOn_) S(SB::SCI_SETFOLDLEVEL, line, levelOf(line));
            }
            // As the lexer leaves it: the line it stopped at has the level it
            // starts from next time, its flags as they were.
            if (foldOn_ && to < length_ && lb - first < long(r.foldLevels.size()))
                S(SB::SCI_SETFOLDLEVEL, lb,
                  (levelOf(lb) & SB::SC_FOLDLEVELNUMBERMASK) | (S(SB::SCI_GETFOLDLEVEL, lb) & ~SB::SC_FOLDLEVELNUMBERMASK));
            if (offScreen) viewport->setAttribute(Qt::WA_UpdatesDisabled, wasDisabled);
            written += to - applyAt_;
            applyAt_ = to;
        }
        if (applyAt_ >= applyEnd_) {
            const bool last = applyEnd_ >= end_;
            current_.reset();
            ++nextApply_;
            --inFlight_;
            if (last) {
                active_ = false;
                break;
            }
            Dispatch();
        }
    }
    return written;
}
