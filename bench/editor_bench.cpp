#include "app/chtmlapp.h"
#include "app/chtmldocument.h"
#include "app/cmainframe.h"
#include "core/profilestore.h"
#include "editor/chtmlview.h"
#include "editor/textrange.h"
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

// Editor costs on large documents: opening, editing at the end, tag commands,
// word wrap and memory. Each row prints its figures; the table at the end sets
// them beside the targets. Nothing here asserts a time.

namespace {

using SB = QsciScintillaBase;
using Clock = std::chrono::steady_clock;
constexpr qsizetype kMB = 1 << 20;

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

double CpuMs(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// ---- the summary printed after the run ----

struct Verdict {
    std::string what;
    double figure;
    double limit;
    std::string unit;
};
std::vector<Verdict> &Summary()
{
    static std::vector<Verdict> rows;
    return rows;
}
// Google Benchmark may run a function more than once; the last run's figure stands.
void Note(const std::string &what, double figure, double limit, const std::string &unit)
{
    for (Verdict &v : Summary())
        if (v.what == what) {
            v = {what, figure, limit, unit};
            return;
        }
    Summary().push_back({what, figure, limit, unit});
}
void PrintSummary()
{
    if (Summary().empty()) return;
    std::printf("\n%-60s %12s %10s\n", "figure", "measured", "target");
    for (const Verdict &v : Summary()) {
        const char *mark = v.limit <= 0 ? "" : v.figure <= v.limit ? "met" : "MISSED";
        if (v.limit > 0)
            std::printf("%-60s %10.2f %-2s %7.2f %-2s %s\n", v.what.c_str(), v.figure, v.unit.c_str(), v.limit,
                        v.unit.c_str(), mark);
        else
            std::printf("%-60s %10.2f %-2s %10s\n", v.what.c_str(), v.figure, v.unit.c_str(), "-");
    }
}

void Avg(benchmark::State &state, const char *name, double total)
{
    state.counters[name] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

std::string SizeName(qsizetype bytes)
{
    return bytes % kMB == 0 ? std::to_string(bytes / kMB) + " MB" : std::to_string(bytes / 1024) + " KB";
}

// ---- generated documents ----

// A long table of rows with links, entities and UTF-8, and every tenth row a
// paragraph of several hundred bytes on one line so that word wrap has work.
QByteArray GenerateHtml(qsizetype size)
{
    const QByteArray head = "<!DOCTYPE html>\r\n<html>\r\n<head><title>Generated page</title></head>\r\n<body>\r\n<table>\r\n";
    const QByteArray tail = "</table>\r\n</body>\r\n</html>\r\n";
    QByteArray para;
    while (para.size() < 400) para += "Lorem ipsum dolor sit amet, <i>consectetur</i> adipiscing elit, sed do eiusmod. ";
    QByteArray doc;
    doc.reserve(size + 1024);
    doc += head;
    for (int i = 0; doc.size() + tail.size() < size; ++i) {
        const QByteArray n = QByteArray::number(i);
        doc += "<tr><td class=\"c" + QByteArray::number(i % 7) + "\">Row " + n + "</td><td><a href=\"page" + n +
               ".html\">Caf\xc3\xa9 " + n + "</a> and <b>bold</b> &amp; text</td></tr>\r\n";
        if (i % 10 == 9) doc += "<tr><td colspan=\"2\"><p>" + para + "</p></td></tr>\r\n";
    }
    doc += tail;
    return doc;
}

QString GeneratedFile(qsizetype size)
{
    static QTemporaryDir dir;
    static QMap<qsizetype, QString> files;
    if (!files.contains(size)) {
        const QString path = dir.filePath(QString("generated-%1.html").arg(size));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(GenerateHtml(size)) < 0) qFatal("cannot write %s", qPrintable(path));
        files.insert(size, path);
    }
    return files.value(size);
}

// ---- the application ----

// What a real keystroke leaves behind: update-UI signals, repaints, timers.
void Pump()
{
    QCoreApplication::processEvents();
}

struct AppHolder {
    MemoryProfileStore store;
    CHTMLApp app{store};
};
std::unique_ptr<AppHolder> &Holder()
{
    static std::unique_ptr<AppHolder> holder;
    return holder;
}

CHTMLApp &App()
{
    if (!Holder()) {
        Holder() = std::make_unique<AppHolder>();
        Holder()->app.InitInstance({});
        Holder()->app.mainFrame()->resize(1200, 900);
        Pump();
    }
    return Holder()->app;
}

void CloseAll()
{
    for (CHTMLDocument *d : App().documents()) d->SetModifiedFlag(false);   // no question on closing
    App().CloseAllDocuments();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Pump();
}

CHTMLView *Activate(CHTMLView *v)
{
    for (QWidget *w = v; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            sub->mdiArea()->setActiveSubWindow(sub);
            sub->showMaximized();
            break;
        }
    v->setFocus();
    Pump();
    return v;
}

// Opens a generated document unless one with the same highlighting is open,
// and styles it completely, so that background styling stays out of later timings.
CHTMLView *OpenOnce(qsizetype size, bool highlight)
{
    const QString path = QFileInfo(GeneratedFile(size)).absoluteFilePath();
    for (CHTMLDocument *d : App().documents())
        if (d->pathName() == path && (d->firstView()->lexer() != nullptr) == highlight) return Activate(d->firstView());
    App().settings().syntaxHighlighting = highlight;
    CHTMLView *v = App().OpenDocumentFile(path)->firstView();
    if (highlight) v->SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
    return Activate(v);
}

long Length(QsciScintilla *ed) { return ed->SendScintilla(SB::SCI_GETLENGTH); }

// Counts the paints a widget's viewport receives, to show that painting happens.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QsciScintilla *ed) : ed_(ed) { ed->viewport()->installEventFilter(this); }
    ~PaintCounter() override { ed_->viewport()->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }

private:
    QsciScintilla *ed_;
};

long ReadStatusKb(const char *field)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    return -1;
}

// ---- opening ----

// Our open (file read, window, view, load, first paint) beside a bare control
// that reads the same file and loads it with one SCI_ADDTEXT; with
// highlighting, the bare control styles with its own built-in HTML lexer.
void BM_Open(benchmark::State &state, qsizetype size, bool highlight)
{
    const QString path = GeneratedFile(size);
    CloseAll();
    App().settings().syntaxHighlighting = highlight;
    double ours = 0, bare = 0, read = 0, oursCpu = 0, bareCpu = 0;
    int paints = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        double cpu = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        CHTMLDocument *doc = App().OpenDocumentFile(path);
        if (!doc || Length(doc->firstView()) != QFileInfo(path).size()) {
            state.SkipWithError("document not loaded");
            break;
        }
        double ms;
        {
            PaintCounter counter(doc->firstView());
            Pump();
            ms = MsSince(t);
            paints += counter.paints;
        }
        ours += ms;
        oursCpu += CpuMs(CLOCK_THREAD_CPUTIME_ID) - cpu;
        state.SetIterationTime(ms / 1000);
        CloseAll();

        t = Clock::now();
        cpu = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        QByteArray bytes = f.readAll();
        read += MsSince(t);
        auto *ed = new QsciScintilla;
        if (highlight) {
            ed->setLexer(new QsciLexerHTML(ed));
            ed->SendScintilla(SB::SCI_SETIDLESTYLING, SB::SC_IDLESTYLING_ALL);
        }
        ed->resize(1000, 700);
        ed->show();
        ed->SendScintilla(SB::SCI_ADDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
        bytes.clear();
        Pump();
        bare += MsSince(t);
        bareCpu += CpuMs(CLOCK_THREAD_CPUTIME_ID) - cpu;
        delete ed;
        Pump();
    }
    Avg(state, "ours_ms", ours);
    Avg(state, "bare_ms", bare);
    Avg(state, "read_ms", read);
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = ours / bare;
    Note("open " + SizeName(size) + (highlight ? ", highlighting: ours / bare, its built-in lexer" : ", plain: ours / bare"),
         ours / bare, 1.2, "x");
    // The window's thread alone, which a busy machine stretches less than wall time.
    state.counters["cpu_ratio"] = oursCpu / bareCpu;
    Note("open " + SizeName(size) + (highlight ? ", highlighting" : ", plain") + ": ours / bare, CPU of the window's thread",
         oursCpu / bareCpu, 1.2, "x");
}

// ---- editing at the start and at the end of 50 MB ----

enum class Edit { Keystroke, CharRight, GoToPos, Undo };

// One edit at `pos`; returns the milliseconds of the edit and the events it
// causes, and counts the paints in that time.
double TimedEdit(CHTMLView *v, Edit edit, long pos, int *paints = nullptr)
{
    v->SendScintilla(SB::SCI_GOTOPOS, pos);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
    if (edit == Edit::Undo) {
        QCoreApplication::sendEvent(v, &press);
        QCoreApplication::sendEvent(v, &release);
    }
    Pump();
    PaintCounter counter(v);
    const auto t = Clock::now();
    switch (edit) {
    case Edit::Keystroke:
        QCoreApplication::sendEvent(v, &press);
        QCoreApplication::sendEvent(v, &release);
        break;
    case Edit::CharRight: v->SendScintilla(SB::SCI_CHARRIGHT); break;
    case Edit::GoToPos: v->SendScintilla(SB::SCI_GOTOPOS, pos + 3); break;
    case Edit::Undo: v->undo(); break;
    }
    Pump();
    const double ms = MsSince(t);
    if (paints) *paints += counter.paints;
    if (edit == Edit::Keystroke) {
        v->undo();
        Pump();
    }
    return ms;
}

// The start and the end are separate rows: alternating them would move
// Scintilla's gap across the whole document on every edit, which typing does not.
// With highlighting, an edit near the start leaves the rest of the document to
// be restyled in the background, one slice per event pass; the start figures
// include that slice, as a keystroke typed meanwhile would wait for it.
void BM_Edit(benchmark::State &state, Edit edit, bool highlight, bool atEnd, const char *name)
{
    static std::map<std::string, double> startMs;
    const std::string key = std::string("50 MB ") + name + (highlight ? ", highlighting" : ", plain");
    CHTMLView *v = OpenOnce(50 * kMB, highlight);
    const long length = Length(v);
    const long pos = atEnd ? length - 5 : 5;   // inside "</html>" and "<!DOCTYPE"
    // Edits near the start leave the rest of the document to be restyled in the
    // background; finish that first so that it does not land in the end's figures.
    if (atEnd && highlight) v->SendScintilla(SB::SCI_COLOURISE, v->SendScintilla(SB::SCI_GETENDSTYLED), -1L);
    TimedEdit(v, Edit::Keystroke, pos);        // brings the gap here, as the first of many keystrokes would
    int paints = 0;
    double total = 0;
    for (auto _ : state) {
        const double ms = TimedEdit(v, edit, pos, &paints);
        total += ms;
        state.SetIterationTime(ms / 1000);
    }
    if (Length(v) != length) state.SkipWithError("the edits were not undone");
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
    const double mean = total / state.iterations();
    if (!atEnd) {
        startMs[key] = mean;
        return;
    }
    Note(key + ": at the end", mean, 0, "ms");
    if (startMs.count(key)) {
        state.counters["vs_start"] = mean / startMs[key];
        Note(key + ": end / start", mean / startMs[key], 2, "x");
    }
}

// ---- a tag command on a small and a large selection ----

double TimedWrap(CHTMLView *v, qsizetype selection)
{
    Activate(v);   // both documents are measured on screen
    const long length = Length(v);
    const long end = length - 5;
    v->SetSelection(end - selection, end);
    Pump();
    const auto t = Clock::now();
    v->WrapSelection("<b>", "</b>");
    Pump();
    const double ms = MsSince(t);
    if (Length(v) != length + 7) qFatal("the selection was not wrapped");
    v->undo();
    Pump();
    return ms;
}

void BM_WrapSelection(benchmark::State &state, qsizetype selection, qsizetype smallDoc)
{
    CHTMLView *small = OpenOnce(smallDoc, true);
    CHTMLView *large = OpenOnce(50 * kMB, true);
    double inSmall = 0, inLarge = 0;
    for (auto _ : state) {
        inSmall += TimedWrap(small, selection);
        const double ms = TimedWrap(large, selection);
        inLarge += ms;
        state.SetIterationTime(ms / 1000);
    }
    Avg(state, "small_doc_ms", inSmall);
    Avg(state, "50MB_doc_ms", inLarge);
    state.counters["ratio"] = inLarge / inSmall;
    const std::string sel = selection >= kMB ? SizeName(selection) : std::to_string(selection) + " B";
    Note("WrapSelection " + sel + ": in 50 MB / in " + SizeName(smallDoc), inLarge / inSmall, 2, "x");
    Note("WrapSelection " + sel + ": in 50 MB", inLarge / state.iterations(), 0, "ms");
}

// ---- word wrap ----

double TimedBroadcastWrap(bool on)
{
    App().settings().wordWrap = on;
    const auto t = Clock::now();
    App().BroadcastViewOption(WordWrap);
    Pump();
    return MsSince(t);
}

double TimedCtrlEnd(QsciScintilla *ed)
{
    const auto t = Clock::now();
    ed->SendScintilla(SB::SCI_DOCUMENTEND);
    Pump();
    return MsSince(t);
}

// Switching wrap through the application, with `count` documents of `size` open.
void BM_WordWrapSwitch(benchmark::State &state, qsizetype size, int count)
{
    CloseAll();
    App().settings().wordWrap = 0;
    CHTMLView *last = nullptr;
    for (int i = 0; i < count; ++i) {
        App().settings().syntaxHighlighting = 1;
        last = App().OpenDocumentFile(GeneratedFile(size))->firstView();
        last->SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
    }
    Activate(last);
    double on = 0, end = 0, off = 0;
    for (auto _ : state) {
        const double ms = TimedBroadcastWrap(true);
        on += ms;
        end += TimedCtrlEnd(last);
        state.SetIterationTime(ms / 1000);
        off += TimedBroadcastWrap(false);
        last->SendScintilla(SB::SCI_DOCUMENTSTART);
        Pump();
    }
    Avg(state, "wrap_on_ms", on);
    Avg(state, "then_ctrl_end_ms", end);
    Avg(state, "wrap_off_ms", off);
    const std::string what = std::to_string(count) + " x " + SizeName(size);
    Note("wrap on, " + what + " open: switch", on / state.iterations(), 0, "ms");
    Note("wrap on, " + what + " open: then Ctrl+End", end / state.iterations(), 0, "ms");
    Note("wrap off, " + what + " open: switch", off / state.iterations(), 0, "ms");
    if (size > CHTMLView::kMaxWrapBytes) {
        App().settings().wordWrap = 1;
        App().BroadcastViewOption(WordWrap);
        const QString message = App().mainFrame()->statusBar()->currentMessage();
        std::printf("status bar with wrap on and %s open: \"%s\" (view wrap mode %d)\n", what.c_str(),
                    qPrintable(message), int(last->wrapMode()));
        App().settings().wordWrap = 0;
        App().BroadcastViewOption(WordWrap);
    }
    CloseAll();
}

// What wrapping would cost if it were allowed: wrap, go to the end, repaint, type.
struct WrapCost {
    double wrap = 0, end = 0, repaint = 0, key = 0;
    long rssGrowthKb = 0;
};

WrapCost MeasureWrap(QsciScintilla *ed)
{
    WrapCost c;
    const long rss = ReadStatusKb("VmRSS:");
    auto t = Clock::now();
    ed->setWrapMode(QsciScintilla::WrapWord);
    Pump();
    c.wrap = MsSince(t);
    c.end = TimedCtrlEnd(ed);
    t = Clock::now();
    ed->viewport()->repaint();
    c.repaint = MsSince(t);
    t = Clock::now();
    ed->SendScintilla(SB::SCI_ADDTEXT, 1UL, "x");
    Pump();
    c.key = MsSince(t);
    c.rssGrowthKb = ReadStatusKb("VmRSS:") - rss;
    return c;
}

void ReportWrap(benchmark::State &state, const WrapCost &c, const std::string &what)
{
    state.SetIterationTime((c.wrap + c.end + c.repaint) / 1000);
    state.counters["wrap_ms"] = c.wrap;
    state.counters["ctrl_end_ms"] = c.end;
    state.counters["repaint_ms"] = c.repaint;
    state.counters["key_ms"] = c.key;
    state.counters["rss_growth_MB"] = c.rssGrowthKb / 1024.0;
    Note(what + ": wrap + Ctrl+End + repaint", (c.wrap + c.end + c.repaint) / 1000, 1.0, "s");
}

// A bare control, loaded with one SCI_ADDTEXT.
void BM_WrapBare(benchmark::State &state, qsizetype size)
{
    CloseAll();
    QFile f(GeneratedFile(size));
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    for (auto _ : state) {
        QsciScintilla ed;
        ed.resize(1000, 700);
        ed.show();
        ed.SendScintilla(SB::SCI_ADDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
        Pump();
        ReportWrap(state, MeasureWrap(&ed), "wrap, bare control, " + SizeName(size));
    }
}

// Lets the event loop run until the display line count of the last line has
// stopped changing for a while, i.e. Scintilla's idle wrapping has finished.
double WaitForBackgroundWrap(QsciScintilla *ed, double *longestPass)
{
    const long last = ed->SendScintilla(SB::SCI_GETLINECOUNT) - 1;
    const auto start = Clock::now();
    long previous = -1;
    for (int unchanged = 0; unchanged < 50 && MsSince(start) < 60000;) {
        const auto t = Clock::now();
        QCoreApplication::processEvents();
        *longestPass = std::max(*longestPass, MsSince(t));
        const long lines = ed->SendScintilla(SB::SCI_VISIBLEFROMDOCLINE, last);
        unchanged = lines == previous ? unchanged + 1 : 0;
        previous = lines;
    }
    return MsSince(start);
}

// Our view just below the limit, wrapped through the application as a user would.
void BM_WrapOursAtLimit(benchmark::State &state)
{
    CloseAll();
    const qsizetype size = CHTMLView::kMaxWrapBytes - 64 * 1024;
    CHTMLView *v = OpenOnce(size, true);
    for (auto _ : state) {
        WrapCost c;
        const long rss = ReadStatusKb("VmRSS:");
        c.wrap = TimedBroadcastWrap(true);
        c.end = TimedCtrlEnd(v);
        auto t = Clock::now();
        v->viewport()->repaint();
        c.repaint = MsSince(t);
        t = Clock::now();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        QCoreApplication::sendEvent(v, &press);
        Pump();
        c.key = MsSince(t);
        c.rssGrowthKb = ReadStatusKb("VmRSS:") - rss;
        const std::string what = "wrap, our view, " + SizeName(size);
        ReportWrap(state, c, what);
        TimedBroadcastWrap(false);
        v->SendScintilla(SB::SCI_DOCUMENTSTART);

        // The same, but leaving Scintilla time to wrap in the background first.
        TimedBroadcastWrap(true);
        double longestPass = 0;
        const double background = WaitForBackgroundWrap(v, &longestPass);
        const double end = TimedCtrlEnd(v);
        state.counters["background_wrap_ms"] = background;
        state.counters["longest_pass_ms"] = longestPass;
        state.counters["ctrl_end_after_ms"] = end;
        Note(what + ": wrapping in the background", background / 1000, 0, "s");
        Note(what + ":   longest event pass meanwhile", longestPass, 0, "ms");
        Note(what + ":   Ctrl+End after it", end, 0, "ms");
        TimedBroadcastWrap(false);
    }
    CloseAll();
}

// ---- memory ----

// Run in a fresh process: opens the file through the application and prints
// the peak resident size before, after opening, and after background styling.
int PeakMemoryMode(const QString &path, bool highlight)
{
    MemoryProfileStore store;
    CHTMLApp app(store);
    app.InitInstance({});
    app.settings().syntaxHighlighting = highlight;
    Pump();
    const long baseline = ReadStatusKb("VmHWM:");
    const auto t = Clock::now();
    CHTMLView *v = app.OpenDocumentFile(path)->firstView();
    Pump();
    const double openMs = MsSince(t);
    const long opened = ReadStatusKb("VmHWM:");
    const auto styling = Clock::now();
    while (highlight && v->SendScintilla(SB::SCI_GETENDSTYLED) < Length(v) && MsSince(styling) < 60000)
        QCoreApplication::processEvents();
    std::printf("%ld %ld %ld %ld %.1f %.1f\n", baseline, opened, ReadStatusKb("VmHWM:"), ReadStatusKb("VmRSS:"), openMs,
                MsSince(styling));
    for (CHTMLDocument *d : app.documents()) d->SetModifiedFlag(false);
    app.CloseAllDocuments();
    return 0;
}

void BM_PeakMemory(benchmark::State &state, bool highlight)
{
    CloseAll();
    const QString path = GeneratedFile(50 * kMB);
    const double fileMB = QFileInfo(path).size() / double(kMB);
    for (auto _ : state) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {"--peak-memory=" + path, QString("--highlight=%1").arg(highlight)});
        p.waitForFinished(180000);
        const QList<QByteArray> f = p.readAllStandardOutput().simplified().split(' ');
        if (f.size() < 6) {
            state.SkipWithError("the measuring process failed");
            break;
        }
        const double baseline = f[0].toLong() / 1024.0, opened = f[1].toLong() / 1024.0;
        const double styled = f[2].toLong() / 1024.0, rss = f[3].toLong() / 1024.0;
        state.SetIterationTime(f[4].toDouble() / 1000);
        state.counters["file_MB"] = fileMB;
        state.counters["baseline_MB"] = baseline;
        state.counters["peak_open_MB"] = opened;
        state.counters["peak_styled_MB"] = styled;
        state.counters["rss_end_MB"] = rss;
        state.counters["styling_s"] = f[5].toDouble() / 1000;
        state.counters["peak_per_file"] = std::max(opened, styled) / fileMB;
        const std::string what = std::string("peak memory / file, 50 MB, ") + (highlight ? "highlighting" : "plain");
        Note(what, std::max(opened, styled) / fileMB, 3, "x");
        Note(what + ", less baseline", (std::max(opened, styled) - baseline) / fileMB, 3, "x");
    }
}

// ---- styling in the background, edits, long lines, paste ----

bool FullyStyled(QsciScintilla *ed) { return ed->SendScintilla(SB::SCI_GETENDSTYLED) >= Length(ed); }


// Event passes until the document is styled to its end; returns the time and
// the longest single pass in CPU time of this thread, which a busy machine
// does not stretch as it does wall time.
double StyleInBackground(QsciScintilla *ed, double *longestPass)
{
    const auto start = Clock::now();
    while (!FullyStyled(ed) && MsSince(start) < 120000) {
        const double t = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        QCoreApplication::processEvents();
        *longestPass = std::max(*longestPass, CpuMs(CLOCK_THREAD_CPUTIME_ID) - t);
    }
    return MsSince(start);
}

// Everything styling leaves in the control: styles, line states, fold levels.
QByteArray StylingSnapshot(QsciScintilla *ed)
{
    QByteArray out, pairs;
    const long length = Length(ed);
    out.reserve(length + 8 * ed->SendScintilla(SB::SCI_GETLINECOUNT));
    for (long at = 0; at < length; at += kMB) {
        const long n = std::min<long>(kMB, length - at);
        pairs.resize(2 * n + 2);
        SciTextRange range{{at, at + n}, pairs.data()};
        ed->SendScintilla(SB::SCI_GETSTYLEDTEXT, 0UL, &range);
        for (long i = 0; i < n; ++i) out += pairs.at(2 * i + 1);
    }
    for (long l = 0, n = ed->SendScintilla(SB::SCI_GETLINECOUNT); l < n; ++l) {
        const int v[2] = {int(ed->SendScintilla(SB::SCI_GETLINESTATE, l)), int(ed->SendScintilla(SB::SCI_GETFOLDLEVEL, l))};
        out.append(reinterpret_cast<const char *>(v), sizeof v);
    }
    return out;
}

// Open 50 MB, shown, styled to the end in the background, then Ctrl+End.
// MQ_BENCH_PAGE=FILE times another page instead of the generated one.
void BM_OpenAndStyle(benchmark::State &state)
{
    const QString path = qEnvironmentVariableIsSet("MQ_BENCH_PAGE") ? qEnvironmentVariable("MQ_BENCH_PAGE")
                                                                     : GeneratedFile(50 * kMB);
    CloseAll();
    App().settings().syntaxHighlighting = 1;
    for (auto _ : state) {
        const auto t = Clock::now();
        CHTMLView *v = Activate(App().OpenDocumentFile(path)->firstView());
        const double shown = MsSince(t);
        double longest = 0;
        const double styling = StyleInBackground(v, &longest);
        const double end = TimedCtrlEnd(v);
        state.SetIterationTime((shown + styling + end) / 1000);
        state.counters["shown_ms"] = shown;
        state.counters["styling_ms"] = styling;
        state.counters["ctrl_end_ms"] = end;
        state.counters["longest_pass_ms"] = longest;
        Note("open 50 MB: shown", shown, 0, "ms");
        Note("open 50 MB: shown + styled + Ctrl+End", (shown + styling + end) / 1000, 0, "s");
        Note("open 50 MB: longest event pass while styling (CPU)", longest, 20, "ms");
        // Not timed: the background styling must leave what styling it all in one go does.
        const QByteArray styled = StylingSnapshot(v);
        v->SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
        const bool same = styled == StylingSnapshot(v);
        std::printf("open 50 MB: styles, line states and fold levels equal a full restyle: %s\n", same ? "yes" : "NO");
        if (!same) state.SkipWithError("the background styling differs from a full restyle");
        CloseAll();
    }
}

// A keystroke at the start of a styled 50 MB document: the main thread's time for
// the keystroke, its restyling and paint, beside a repaint of the same window
// with no edit (what drawing alone costs, whatever the document); then any
// background restyling it leaves.
void BM_EditRestyle(benchmark::State &state)
{
    CHTMLView *v = OpenOnce(50 * kMB, true);
    TimedEdit(v, Edit::Keystroke, 5);   // the gap comes here once
    v->SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
    double edit = 0, paint = 0, background = 0, cpu = 0, longest = 0, undo = 0, redo = 0, undoCpu = 0, redoCpu = 0;
    for (auto _ : state) {
        v->SendScintilla(SB::SCI_GOTOPOS, 200L);
        Pump();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
        const double cpu0 = CpuMs();
        auto t = Clock::now();
        QCoreApplication::sendEvent(v, &press);
        QCoreApplication::sendEvent(v, &release);
        Pump();
        const double ms = MsSince(t);
        background += StyleInBackground(v, &longest);
        cpu += CpuMs() - cpu0;
        edit += ms;
        t = Clock::now();
        v->viewport()->repaint();
        paint += MsSince(t);
        state.SetIterationTime(ms / 1000);
        // Undo and redo, timed as the keystroke is: the step, its restyling and paint.
        for (auto [step, total] : {std::pair{&QsciScintilla::undo, &undo}, {&QsciScintilla::redo, &redo}}) {
            const double stepCpu = CpuMs(CLOCK_THREAD_CPUTIME_ID);
            t = Clock::now();
            (v->*step)();
            Pump();
            double ignored = 0;
            StyleInBackground(v, &ignored);
            *total += MsSince(t);
            *(total == &undo ? &undoCpu : &redoCpu) += CpuMs(CLOCK_THREAD_CPUTIME_ID) - stepCpu;
        }
        v->undo();
        double ignored = 0;
        StyleInBackground(v, &ignored);
    }
    const double n = state.iterations();
    state.counters["edit_ms"] = edit / n;
    state.counters["repaint_alone_ms"] = paint / n;
    state.counters["restyle_after_ms"] = background / n;
    state.counters["cpu_ms"] = cpu / n;
    Note("keystroke at the start of 50 MB, styled: main thread", edit / n, 0, "ms");
    Note("  the same window repainted with no edit", paint / n, 0, "ms");
    Note("  the keystroke less the repaint", std::max(0.0, edit - paint) / n, 2, "ms");
    Note("  CPU in all, restyling included", cpu / n, 0, "ms");
    Note("  longest event pass after it (CPU)", longest, 20, "ms");
    state.counters["undo_ms"] = undo / n;
    state.counters["redo_ms"] = redo / n;
    Note("undo of it, restyled: main thread", undo / n, 0, "ms");
    Note("  the undo less the repaint", std::max(0.0, undo - paint) / n, 2, "ms");
    Note("  the undo's CPU on the main thread", undoCpu / n, 0, "ms");
    Note("redo of it, restyled: main thread", redo / n, 0, "ms");
    Note("  the redo less the repaint", std::max(0.0, redo - paint) / n, 2, "ms");
    Note("  the redo's CPU on the main thread", redoCpu / n, 0, "ms");
}

// The first keystrokes at the end of a just-opened 50 MB document.
void BM_FirstKeystrokes(benchmark::State &state)
{
    const QString path = GeneratedFile(50 * kMB);
    for (auto _ : state) {
        CloseAll();
        App().settings().syntaxHighlighting = 1;
        CHTMLView *v = Activate(App().OpenDocumentFile(path)->firstView());
        double longest = 0;
        StyleInBackground(v, &longest);
        v->SendScintilla(SB::SCI_DOCUMENTEND);
        Pump();
        const long peak = ReadStatusKb("VmHWM:");   // a copy of the buffer would raise it
        double worst = 0, total = 0;
        for (int i = 0; i < 5; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
            const auto t = Clock::now();
            QCoreApplication::sendEvent(v, &press);
            Pump();
            const double ms = MsSince(t);
            worst = std::max(worst, ms);
            total += ms;
        }
        state.SetIterationTime(total / 1000);
        state.counters["worst_ms"] = worst;
        const double growth = (ReadStatusKb("VmHWM:") - peak) / 1024.0;
        state.counters["peak_growth_MB"] = growth;
        Note("first 5 keystrokes at the end of 50 MB: slowest", worst, 0, "ms");
        Note("first 5 keystrokes at the end of 50 MB: peak memory growth", growth, 1, "MB");
        CloseAll();
    }
}

QString OneLineFile(qsizetype size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QString("one-line-%1.html").arg(size));
    if (!QFileInfo::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(GenerateHtml(size).replace("\r\n", "  ")) < 0)
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

// A 1 MB single-line (minified) file: shown, idle, and a keystroke in it.
void BM_LongLine(benchmark::State &state)
{
    const QString path = OneLineFile(1 * kMB);
    for (auto _ : state) {
        CloseAll();
        App().settings().syntaxHighlighting = 1;
        auto t = Clock::now();
        CHTMLView *v = Activate(App().OpenDocumentFile(path)->firstView());
        const double shown = MsSince(t);
        double longest = 0;
        const double idle = shown + StyleInBackground(v, &longest);
        v->SendScintilla(SB::SCI_GOTOPOS, 100L);
        Pump();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        t = Clock::now();
        QCoreApplication::sendEvent(v, &press);
        Pump();
        const double key = MsSince(t);
        state.SetIterationTime(idle / 1000);
        state.counters["shown_ms"] = shown;
        state.counters["idle_ms"] = idle;
        state.counters["key_ms"] = key;
        Note("1 MB single line: shown", shown, 0, "ms");
        Note("1 MB single line: idle", idle, 0, "ms");
        Note("1 MB single line: keystroke", key, 50, "ms");
        CloseAll();
    }
}

// Pasting 100 MB of text from another program into a document: until the
// window answers again, then the background styling of what was pasted.
void BM_Paste(benchmark::State &state)
{
    QByteArray text = GenerateHtml(100 * kMB);
    QApplication::clipboard()->setText(QString::fromUtf8(text));
    text.clear();
    for (auto _ : state) {
        CloseAll();
        App().settings().syntaxHighlighting = 1;
        CHTMLView *v = Activate(App().OpenDocumentFile(GeneratedFile(1 * kMB))->firstView());
        double longest = 0;
        StyleInBackground(v, &longest);
        const long rss = ReadStatusKb("VmRSS:");
        auto t = Clock::now();
        v->PasteBytes();
        Pump();
        const double paste = MsSince(t);
        longest = 0;
        const double styling = StyleInBackground(v, &longest);
        state.SetIterationTime(paste / 1000);
        state.counters["paste_ms"] = paste;
        state.counters["styling_ms"] = styling;
        state.counters["longest_pass_ms"] = longest;
        state.counters["rss_growth_MB"] = (ReadStatusKb("VmRSS:") - rss) / 1024.0;
        Note("paste 100 MB: until the window answers", paste / 1000, 3, "s");
        Note("paste 100 MB: then styled in the background", styling / 1000, 0, "s");
        Note("paste 100 MB: longest event pass while styling (CPU)", longest, 20, "ms");
        CloseAll();
    }
}

benchmark::internal::Benchmark *Manual(benchmark::internal::Benchmark *b)
{
    return b->UseManualTime()->Unit(benchmark::kMillisecond);
}

void RegisterAll()
{
    using benchmark::RegisterBenchmark;
    Manual(RegisterBenchmark("OpenAndStyle/50MB", BM_OpenAndStyle))->Iterations(1);
    Manual(RegisterBenchmark("EditRestyle/50MB/start", BM_EditRestyle))->Iterations(5);
    Manual(RegisterBenchmark("FirstKeystrokes/50MB", BM_FirstKeystrokes))->Iterations(1);
    Manual(RegisterBenchmark("LongLine/1MB", BM_LongLine))->Iterations(1);
    Manual(RegisterBenchmark("Paste/100MB", BM_Paste))->Iterations(1);
    for (const bool hl : {true, false})
        for (const auto &[size, runs] : {std::pair{1 * kMB, 10}, {10 * kMB, 3}, {50 * kMB, 2}})
            Manual(RegisterBenchmark(("Open/" + SizeName(size) + (hl ? "/highlighting" : "/plain")).c_str(), BM_Open,
                                     size, hl))
                ->Iterations(runs);
    for (const bool hl : {true, false})
        for (const auto &[edit, name] : {std::pair{Edit::Keystroke, "keystroke"},
                                         {Edit::CharRight, "SCI_CHARRIGHT"},
                                         {Edit::GoToPos, "SCI_GOTOPOS"},
                                         {Edit::Undo, "undo"}})
            for (const bool atEnd : {false, true})
                Manual(RegisterBenchmark((std::string("Edit50MB/") + name + (hl ? "/highlighting" : "/plain") +
                                          (atEnd ? "/end" : "/start")).c_str(),
                                         BM_Edit, edit, hl, atEnd, name))
                    ->MinTime(0.2);
    Manual(RegisterBenchmark("WrapSelection/10B", BM_WrapSelection, qsizetype(10), 1 * kMB))->MinTime(0.2);
    Manual(RegisterBenchmark("WrapSelection/10MB", BM_WrapSelection, 10 * kMB, 11 * kMB))->MinTime(0.5);
    Manual(RegisterBenchmark("WordWrapSwitch/10x1MB", BM_WordWrapSwitch, 1 * kMB, 10))->Iterations(3);
    Manual(RegisterBenchmark("WordWrapSwitch/50MB", BM_WordWrapSwitch, 50 * kMB, 1))->Iterations(3);
    Manual(RegisterBenchmark("WordWrapOurs/below-limit", BM_WrapOursAtLimit))->Iterations(1);
    Manual(RegisterBenchmark("WordWrapBare/10MB", BM_WrapBare, 10 * kMB))->Iterations(1);
    Manual(RegisterBenchmark("WordWrapBare/50MB", BM_WrapBare, 50 * kMB))->Iterations(1);
    Manual(RegisterBenchmark("PeakMemory/50MB/highlighting", BM_PeakMemory, true))->Iterations(1);
    Manual(RegisterBenchmark("PeakMemory/50MB/plain", BM_PeakMemory, false))->Iterations(1);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1 && args[1].startsWith("--peak-memory="))
        return PeakMemoryMode(args[1].section('=', 1), args.value(2) != "--highlight=0");

    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    if (Holder()) CloseAll();
    Holder().reset();
    return 0;
}
