/*
 * Times a page check and the editor work around it on pages generated in memory, then prints a
 * table of mean times. The benchmark functions add up milliseconds per run and leave their mean in
 * one shared map, under a key made of a kind of run and a page name. After the runs, the printing
 * step finds matching keys in that map to work out a ratio and a difference, so keys must agree in
 * spelling on both sides. The application and its window are built when a view is first needed,
 * and must be torn down while the QApplication still exists.
 */
#include "app/chtmlapp.h"
#include "app/chtmldocument.h"
#include "app/cmainframe.h"
#include "checkpage/checkworker.h"
#include "checkpage/pagecheck.h"
#include "checkpage/pagecheckrun.h"
#include "checkpage/pagechecker.h"
#include "checkpage/problemspane.h"
#include "core/profilestore.h"
#include "editor/chtmlview.h"
#include <QApplication>
#include <QEventLoop>
#include <QMap>
#include <benchmark/benchmark.h>
#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>
#include <chrono>
#include <climits>
#include <cstdio>
#include <memory>

// Check Page on generated pages: our check beside a bare Tidy run over the same
// bytes, the same check in the program's worker process as Check Page runs it,
// the time to fill the Problems pane and the marks, and a keystroke at the end
// of a large page while its marks follow edits. Prints figures only.

namespace {

using Clock = std::chrono::steady_clock;
constexpr qsizetype kMB = 1 << 20;

// Wall time, not CPU time, so waiting for the worker process counts in full.
double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// A table page with a problem in every tenth row: a missing alt, an unknown
// element, an unquoted attribute value or an unclosed element, in turn.
QByteArray GeneratePage(qsizetype size)
{
    // Kept by size, so runs of the same size get identical bytes and the page is built only once.
    static QMap<qsizetype, QByteArray> pages;
    if (pages.contains(size)) return pages.value(size);
    const QByteArray head = "<!DOCTYPE html>\n<html>\n<head><title>Generated page</title></head>\n<body>\n<table>\n";
    const QByteArray tail = "</table>\n</body>\n</html>\n";
    const QByteArray faults[] = {"<img src=\"a.png\">", "<blink>old</blink>", "<span class=x>y</span>", "<b>open"};
    QByteArray doc = head;
    // Stops once the rows and the closing tags together reach the size, so the page is complete
    // and at most one row too long. A size below head plus tail gives a page with no rows.
    for (int i = 0; doc.size() + tail.size() < size; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Row 9 gets the image, row 19 the blink, row 29 the span, row 39 the open b, and row 49
        // the image again.
        const QByteArray extra = i % 10 == 9 ? faults[(i / 10) % 4] : QByteArray();
        doc += "<tr><td class=\"c" + QByteArray::number(i % 7) + "\">Row " + n + "</td><td>\t<a href=\"page" + n +
               ".html\">Caf\xc3\xa9 " + n + "</a> " + extra + " &amp; text</td></tr>\n";
    }
    doc += tail;
    pages.insert(size, doc);
    return doc;
}

// Sorted by key, which sets the order of the printed table. Storing under an existing key replaces
// the figure.
QMap<QString, double> &Figures()
{
    static QMap<QString, double> figures;
    return figures;
}

std::string Name(qsizetype size)
{
    return size < kMB ? std::to_string(size / 1024) + "KB" : std::to_string(size / kMB) + "MB";
}

// Tidy alone: the same options, its messages into a buffer of its own.
void BM_BareTidy(benchmark::State &state, qsizetype size)
{
    const QByteArray page = GeneratePage(size);
    double ms = 0;
    for (auto _ : state) {
        // Creating, configuring and releasing the Tidy document are inside the timing, as
        // CheckPage below is timed as one whole call.
        const auto start = Clock::now();
        TidyDoc d = tidyCreate();
        TidyBuffer errors;
        tidyBufInit(&errors);
        // Set before parsing, or Tidy would write its messages to standard error. The document
        // only borrows the buffer, which is why it is freed separately below.
        tidySetErrorBuffer(d, &errors);
        tidyOptSetBool(d, TidyShowWarnings, yes);
        tidyOptSetBool(d, TidyShowInfo, yes);
        // Tidy by default lists only a few errors; without this the many faults of a large page
        // would mostly go unreported.
        tidyOptSetInt(d, TidyShowErrors, INT_MAX);
        tidyOptSetInt(d, TidyAccessibilityCheckLevel, 0);
        tidyOptSetBool(d, TidyQuiet, yes);
        tidySetInCharEncoding(d, "utf8");
        // Reads up to the first zero byte, which is enough here because the generated page
        // contains none.
        tidyParseString(d, page.constData());
        tidyCleanAndRepair(d);   // as the check and the tidy command do
        tidyRunDiagnostics(d);
        benchmark::DoNotOptimize(errors.size);
        tidyBufFree(&errors);
        tidyRelease(d);
        ms += MsSince(start);
    }
    Figures()["bare " + QString::fromStdString(Name(size))] = ms / double(state.iterations());
}

void BM_CheckPage(benchmark::State &state, qsizetype size)
{
    const QByteArray page = GeneratePage(size);
    double ms = 0;
    qsizetype problems = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // The 8 is the tab width; where a view is open, its own width is passed instead.
        const PageCheckResult r = CheckPage(page, {true, 8});
        ms += MsSince(start);
        problems = r.problems.size();
    }
    state.counters["problems"] = double(problems);
    Figures()["ours " + QString::fromStdString(Name(size))] = ms / double(state.iterations());
}

// The check as Check Page runs it: the program started as its worker, the page
// sent and the answer read, until the result arrives in this event loop.
PageCheckResult CheckInWorker(const QByteArray &page, const TidyCounting &counting)
{
    // The signal must be connected before the loop starts: a finish emitted earlier would be
    // missed and exec() would not return. The result is copied in the slot because the reference
    // is only certain to be valid during the signal.
    PageCheckRun run(page, counting);
    PageCheckResult result;
    QEventLoop loop;
    QObject::connect(&run, &PageCheckRun::finished, &loop, [&](const PageCheckResult &r) {
        result = r;
        loop.quit();
    });
    loop.exec();
    return result;
}

void BM_CheckPageInWorker(benchmark::State &state, const QByteArray &page, const QString &name)
{
    double ms = 0;
    PageCheckResult r;
    for (auto _ : state) {
        const auto start = Clock::now();
        r = CheckInWorker(page, {true, 8});
        ms += MsSince(start);
    }
    // r holds the answer of the last run, so both the failure and the count describe that run.
    if (!r.failure.isEmpty()) state.SkipWithError(qPrintable(r.failure));
    state.counters["listed"] = double(r.problems.size());
    Figures()["worker " + name] = ms / double(state.iterations());
}

// Member order matters: the app is built from the store, so the store must be constructed first
// and destroyed last.
struct AppHolder {
    MemoryProfileStore store;
    CHTMLApp app{store};
};

// Made on first use; gone before the QApplication is.
std::unique_ptr<AppHolder> holder;

CHTMLApp &App()
{
    if (!holder) {
        holder = std::make_unique<AppHolder>();
        holder->app.InitInstance({});
        holder->app.mainFrame()->resize(1200, 900);
        holder->app.mainFrame()->show();
        // Handles the events of the first showing here, so that they don't fall into a benchmark's
        // timing.
        QCoreApplication::processEvents();
    }
    return holder->app;
}

CHTMLView *OpenPage(const QByteArray &page)
{
    // Clears the modified flags so that closing asks no question, which nobody could answer here.
    for (CHTMLDocument *d : App().documents()) d->SetModifiedFlag(false);
    App().CloseAllDocuments();
    // processEvents() does not deliver deferred deletes, so objects released with deleteLater()
    // would otherwise linger into later measurements.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CHTMLDocument *doc = App().NewDocument();
    doc->firstView()->SetBytes(page);
    QCoreApplication::processEvents();
    return doc->firstView();
}

// The list filled and drawn, every squiggle and margin symbol placed.
void BM_FillPaneAndMarks(benchmark::State &state, const QByteArray &page, const QString &name)
{
    CHTMLView *v = OpenPage(page);
    // The check runs once, outside the timing; the loop measures only showing its result. The view
    // must hold the same bytes, since the result refers to positions in them.
    const PageCheckResult result = CheckPage(page, {true, v->tabWidth()});
    CPageChecker *checker = CPageChecker::For(v);
    App().mainFrame()->findChild<CProblemsPane *>()->show();
    double ms = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        checker->Show(result, page);
        QCoreApplication::processEvents();
        ms += MsSince(start);
    }
    state.counters["problems"] = double(result.problems.size());
    Figures()["fill " + name] = ms / double(state.iterations());
}

// Pages no one writes by hand: random bytes, and a problem on every line.
QByteArray StrangePage(bool binary)
{
    QByteArray page;
    // The spare 64 bytes cover the overshoot of the last line. Lines of 13 bytes pass 10485760
    // after 806597 of them, at 10485761 bytes.
    page.reserve(10 * kMB + 64);
    quint32 seed = 12345;
    while (page.size() < 10 * kMB) {
        if (binary) {
            // Unsigned arithmetic wraps at 32 bits, and the fixed seed gives the same bytes on
            // each run, starting with 0xD3. The top byte is taken because the low bits of such a
            // generator repeat after short periods.
            seed = seed * 1103515245u + 12345u;
            page.append(char(seed >> 24));
        } else {
            page.append("<foo>x</foo>\n");
        }
    }
    return page;
}

void BM_StrangePage(benchmark::State &state, bool binary)
{
    const QByteArray page = StrangePage(binary);
    PageCheckResult r;
    double ms = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        r = CheckPage(page, {!binary, 8});
        ms += MsSince(start);
    }
    // The list can be shorter than the number of messages, so both are reported.
    state.counters["listed"] = double(r.problems.size());
    state.counters["messages"] = double(r.Total());
    Figures()[binary ? "ours 10MB random bytes" : "ours 10MB, a problem on every line"] = ms / double(state.iterations());
}

// One character typed at the end of the page, with and without marks to follow.
void BM_TypeAtEnd(benchmark::State &state, bool marked)
{
    const QByteArray page = GeneratePage(10 * kMB);
    CHTMLView *v = OpenPage(page);
    if (marked) CPageChecker::For(v)->Show(CheckPage(page, {true, v->tabWidth()}), page);
    const long end = v->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // An empty selection at the end, so the first replacement removes nothing and only inserts.
    v->SetSelection(end, end);
    QCoreApplication::processEvents();
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        v->ReplaceSelection("x");
        QCoreApplication::processEvents();
        total += MsSince(start);
        ++n;
    }
    // The max avoids dividing by zero if the loop made no runs.
    Figures()[marked ? "type at end of 10MB, marked" : "type at end of 10MB, unmarked"] = total / std::max(1, n);
}

void PrintFigures()
{
    // A benchmark left out by a filter has no entry and reads as 0, so the lines that need it are
    // skipped and no division by zero occurs. With 200 ms bare and 240 ms ours, the ratio printed
    // is 1.20.
    const QMap<QString, double> &f = Figures();
    std::printf("\n%-60s %10s\n", "figure (mean of the runs)", "ms");
    for (auto it = f.begin(); it != f.end(); ++it) std::printf("%-60s %10.2f\n", qPrintable(it.key()), it.value());
    for (const char *size : {"1MB", "10MB"}) {
        const double bare = f.value(QString("bare ") + size), ours = f.value(QString("ours ") + size);
        if (bare > 0 && ours > 0) std::printf("ours / bare Tidy, %-42s %10.2f x\n", size, ours / bare);
    }
    for (const char *page : {"16KB", "1MB", "10MB", "10MB, a problem on every line"}) {
        const double ours = f.value(QString("ours ") + page), worker = f.value(QString("worker ") + page);
        // The same check is in both times, so the difference is what the separate process adds: 90
        // ms against 60 ms prints 30.00.
        if (ours > 0 && worker > 0) std::printf("the worker's cost, %-40s %10.2f ms\n", page, worker - ours);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform when constructed. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    SetPageCheckWorker({MQ_PROGRAM, {kCheckWorkerArgument}});   // this benchmark is not the program
    for (qsizetype size : {kMB, 10 * kMB}) {
        benchmark::RegisterBenchmark(("BareTidy/" + Name(size)).c_str(), BM_BareTidy, size)
            ->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark(("CheckPage/" + Name(size)).c_str(), BM_CheckPage, size)
            ->Unit(benchmark::kMillisecond)->Iterations(3);
        // The page is an argument, so it is built at registration, even if a filter later leaves
        // this benchmark out.
        benchmark::RegisterBenchmark(("CheckPageInWorker/" + Name(size)).c_str(), BM_CheckPageInWorker,
                                     GeneratePage(size), QString::fromStdString(Name(size)))
            ->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark(("FillPaneAndMarks/" + Name(size)).c_str(), BM_FillPaneAndMarks, GeneratePage(size),
                                     QString::fromStdString(Name(size)))
            ->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    // A small page: what starting the worker costs by itself.
    benchmark::RegisterBenchmark("CheckPage/16KB", BM_CheckPage, 16 * 1024)->Unit(benchmark::kMillisecond)->Iterations(20);
    benchmark::RegisterBenchmark("CheckPageInWorker/16KB", BM_CheckPageInWorker, GeneratePage(16 * 1024), QStringLiteral("16KB"))
        ->Unit(benchmark::kMillisecond)->Iterations(20);
    benchmark::RegisterBenchmark("StrangePage/10MB/binary", BM_StrangePage, true)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("StrangePage/10MB/problem-every-line", BM_StrangePage, false)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("CheckPageInWorker/10MB/problem-every-line", BM_CheckPageInWorker, StrangePage(false),
                                 QStringLiteral("10MB, a problem on every line"))
        ->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("FillPaneAndMarks/10MB/problem-every-line", BM_FillPaneAndMarks, StrangePage(false),
                                 QStringLiteral("10MB, problem on every line (listed up to the limit)"))
        ->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("TypeAtEnd/10MB/unmarked", BM_TypeAtEnd, false)->Unit(benchmark::kMillisecond)->Iterations(20);
    benchmark::RegisterBenchmark("TypeAtEnd/10MB/marked", BM_TypeAtEnd, true)->Unit(benchmark::kMillisecond)->Iterations(20);
    // Takes the library's own options out of argv; whatever remains is then reported as unknown
    // and ends the program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintFigures();
    // Tested first because App() would otherwise create an application just to close it.
    if (holder) {
        for (CHTMLDocument *d : App().documents()) d->SetModifiedFlag(false);
        App().CloseAllDocuments();
        // Left to itself, this static would be destroyed after main returns, when qapp is already
        // gone and widgets can no longer be destroyed properly.
        holder.reset();
    }
    return 0;
}
