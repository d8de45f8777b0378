#include "benchhost.h"
#include "core/appsettings.h"
#include "core/commandids.h"
#include "core/profilestore.h"
#include "editor/chtmlview.h"
#include "editor/viewhost.h"
#include "emmet/emmetcommands.h"
#include "emmet/emmetengine.h"
#include <QLibrary>
#include <QApplication>
#include <Qsci/qsciprinter.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <memory>

// Abbreviations: a 20-element abbreviation expanded in a view by Edit > Expand
// Abbreviation, the first time in the process (loading the engine's module and
// its start included) and after it; and the engine's start alone. Figures
// only, beside the targets.

namespace {

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }
// The main thread's processor time: on a busy machine it says what the wall clock cannot.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Twenty elements: div, header, h1, nav, ul, five li with an a each, main, h2, three p.
const QByteArray kAbbreviation = "div#page>header>h1{Title}^nav>ul>li*5>a[href=#$]{Item $}^^^main>h2+p*3";
const QByteArray kPage = "<!DOCTYPE html>\r\n<body>\r\n";

CHTMLView &View()
{
    static CHTMLView *view = [] {
        auto *v = new CHTMLView(std::make_unique<BenchHost>());
        RegisterEmmetCommands(*v);
        return v;
    }();
    return *view;
}

double Expand()
{
    CHTMLView &v = View();
    v.SetBytes(kPage + kAbbreviation);
    v.SetSelection(v.length(), v.length());
    const Clock::time_point start = Clock::now();
    v.commands().Execute(ID_EDIT_EXPAND_ABBREVIATION);
    const double ms = MsSince(start);
    if (v.Bytes().count("</") != 20) std::fprintf(stderr, "the expansion does not hold 20 elements\n");
    return ms;
}

// A new engine from the module, loaded from where it was built as the program loads it.
CEmmetEngine *MakeFromModule()
{
    static QLibrary module(QStringLiteral(MQ_EMMET_MODULE));
    using Make = CEmmetEngine *(*)();
    const auto make = reinterpret_cast<Make>(module.resolve(kEmmetEngineEntry));
    if (!make) std::fprintf(stderr, "%s\n", qPrintable(module.errorString()));
    return make ? make() : nullptr;
}

double firstMs = 0, startMs = 0, firstCpuMs = 0;

void BM_ExpandAfterTheFirst(benchmark::State &state)
{
    for (auto _ : state) state.SetIterationTime(Expand() / 1000);
}

void BM_EngineStart(benchmark::State &state)
{
    for (auto _ : state) {
        const std::unique_ptr<CEmmetEngine> engine(MakeFromModule());
        benchmark::DoNotOptimize(engine->IsSnippet(QStringLiteral("a")));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    View();   // the view exists before the clock starts: only the abbreviation's first use is timed
    CEmmetEngine::SetFactory([] { return std::unique_ptr<CEmmetEngine>(MakeFromModule()); });
    const double cpu = ThreadCpuMs();
    const Clock::time_point start = Clock::now();
    CEmmetEngine::Instance();   // the module, Qt's QML libraries and the engine's start
    startMs = MsSince(start);
    firstMs = startMs + Expand();
    firstCpuMs = ThreadCpuMs() - cpu;
    benchmark::RegisterBenchmark("ExpandAbbreviation/20 elements/after the first", BM_ExpandAfterTheFirst)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
    benchmark::RegisterBenchmark("EmmetEngine/start", BM_EngineStart)->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-62s %10s %10s\n", "figure", "measured", "target");
    std::printf("%-62s %7.2f ms %7.2f ms\n", "20-element abbreviation, first use (engine start included)", firstMs, 50.0);
    std::printf("%-62s %7.2f ms %10s\n", "  of which the engine's start", startMs, "-");
    std::printf("%-62s %7.2f ms %7.2f ms\n", "  the same in the main thread's processor time", firstCpuMs, 50.0);
    std::printf("%-62s %10s %7.2f ms\n", "20-element abbreviation after the first", "(above)", 5.0);
    return 0;
}
