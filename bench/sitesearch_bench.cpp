// Find in Files over a generated site: the worker's pipeline as Find in Files
// runs it (list the files, read and search them on the worker threads, the
// matches in file order), timed beside grep -rc and ripgrep over the same
// files; and the longest event pass of the window while a search streams its
// matches into the Search Results list. bench/sitesearch.sh makes the site
// and removes it again. Prints figures; asserts no time.
#include "framework/fileio.h"
#include "site/searchresultspane.h"
#include "site/sitesearch.h"
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

QString SiteDir() { return qEnvironmentVariable("MQ_BENCH_SITE"); }

SiteSearchOptions NeedleOptions()
{
    SiteSearchOptions o;
    o.text = QStringLiteral("needle");
    o.matchCase = true;   // as grep matches
    o.patterns = DefaultSearchPatterns();
    o.folder = SiteDir();
    return o;
}

// The whole search as the worker runs it, every match kept; answers the matches.
qint64 SearchSite(const SiteSearchOptions &o, int workers)
{
    const std::atomic<bool> stop{false};
    SiteSearchFileSet set;
    set.files = SiteSearchFiles(o.folder, o.patterns);
    set.maxBytes = MaxDocumentBytes();
    qint64 hits = 0;
    SearchFilesInOrder(set, o, SiteSearchExpression(o, nullptr), false, stop,
                       [&](QList<SiteSearchHit> &found) {
        hits += found.size();
        return true;
    }, workers);
    return hits;
}

double TimeTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    const auto t = Clock::now();
    p.start(program, args);
    p.waitForFinished(-1);
    return MsSince(t);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// ---- the summary printed after the run ----

struct Row {
    std::string what;
    double figure;
    std::string target;
};
std::vector<Row> &Summary()
{
    static std::vector<Row> rows;
    return rows;
}
void Note(const std::string &what, double figure, const std::string &target = {})
{
    for (Row &r : Summary())
        if (r.what == what) {
            r = {what, figure, target};
            return;
        }
    Summary().push_back({what, figure, target});
}

// Ours with the default workers, two and one, grep -rc and ripgrep with one
// thread and its own choice, each run five times in turn so that the machine's
// load falls alike on all; the medians.
void BM_FindInFiles(benchmark::State &state)
{
    const SiteSearchOptions o = NeedleOptions();
    if (o.folder.isEmpty()) {
        state.SkipWithError("MQ_BENCH_SITE names no site; bench/sitesearch.sh makes one");
        return;
    }
    const QString rg = QStandardPaths::findExecutable("rg");
    const QStringList grepArgs{"-rc", "needle", "--include=*.html", "--include=*.htm", "--include=*.css",
                               "--include=*.js", o.folder};
    const QStringList rgArgs{"-c", "needle", "-g", "*.{html,htm,css,js}", o.folder};
    std::vector<double> ours, ours1, ours2, grep, rg1, rgAll;
    qint64 hits = 0;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            auto t = Clock::now();
            hits = SearchSite(o, 0);
            ours.push_back(MsSince(t));
            t = Clock::now();
            SearchSite(o, 1);
            ours1.push_back(MsSince(t));
            t = Clock::now();
            SearchSite(o, 2);   // as on a machine with two processors
            ours2.push_back(MsSince(t));
            grep.push_back(TimeTool("grep", grepArgs));
            if (!rg.isEmpty()) {
                rg1.push_back(TimeTool(rg, QStringList{"-j1"} + rgArgs));
                rgAll.push_back(TimeTool(rg, rgArgs));
            }
        }
    }
    // The other ways of searching, for the record: without case the needle is
    // still looked for in the bytes; an expression reads every line.
    SiteSearchOptions caseless = o, expression = o;
    caseless.matchCase = false;
    expression.text = QStringLiteral("ne+dle");
    expression.regularExpression = true;
    std::vector<double> oursCaseless, oursExpression;
    for (int round = 0; round < 3; ++round) {
        auto t = Clock::now();
        SearchSite(caseless, 0);
        oursCaseless.push_back(MsSince(t));
        t = Clock::now();
        SearchSite(expression, 0);
        oursExpression.push_back(MsSince(t));
    }
    state.counters["matches"] = double(hits);
    const double g = Median(grep);
    Note("Find in Files, " + std::to_string(std::clamp(QThread::idealThreadCount(), 1, 8)) + " workers (ms)", Median(ours));
    Note("Find in Files, two workers (ms)", Median(ours2));
    Note("Find in Files, one worker (ms)", Median(ours1));
    Note("grep -rc (ms)", g);
    Note("Find in Files / grep -rc", Median(ours) / g, "<= 1.5");
    Note("Find in Files, two workers / grep -rc", Median(ours2) / g);
    Note("Find in Files, one worker / grep -rc", Median(ours1) / g);
    Note("Find in Files without case (ms)", Median(oursCaseless));
    Note("Find in Files, the expression ne+dle (ms)", Median(oursExpression));
    if (!rg.isEmpty()) {
        Note("ripgrep -c -j1 (ms)", Median(rg1));
        Note("ripgrep -c, its threads (ms)", Median(rgAll));
        Note("Find in Files / ripgrep, its threads", Median(ours) / Median(rgAll));
    }
}
BENCHMARK(BM_FindInFiles)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The program's search and Search Results list, shown, while the search runs:
// each event pass timed, on the wall clock and in this thread's processor time,
// which a busy machine does not stretch.
void BM_WindowDuringSearch(benchmark::State &state)
{
    const SiteSearchOptions o = NeedleOptions();
    if (o.folder.isEmpty()) {
        state.SkipWithError("MQ_BENCH_SITE names no site; bench/sitesearch.sh makes one");
        return;
    }
    for (auto _ : state) {
        CSearchResultsPane pane;
        pane.resize(1000, 400);
        pane.show();
        CSiteSearch search;
        QObject::connect(&search, &CSiteSearch::hitsFound, &pane, &CSearchResultsPane::Add);
        QObject::connect(&search, &CSiteSearch::progress, &pane, &CSearchResultsPane::ShowProgress);
        QObject::connect(&search, &CSiteSearch::finished, &pane, &CSearchResultsPane::End);
        QCoreApplication::processEvents();
        pane.Begin(o.folder);
        const auto start = Clock::now();
        if (!search.Start(o, {}, nullptr)) {
            state.SkipWithError("the search did not start");
            return;
        }
        double longestWall = 0, longestCpu = 0;
        int passes = 0;
        while (search.busy() && MsSince(start) < 120000) {
            const auto wall = Clock::now();
            const double cpu = ThreadCpuMs();
            QCoreApplication::processEvents();
            longestWall = std::max(longestWall, MsSince(wall));
            longestCpu = std::max(longestCpu, ThreadCpuMs() - cpu);
            ++passes;
            QThread::usleep(200);   // an idle window between passes
        }
        const double total = MsSince(start);
        state.counters["listed"] = double(pane.hits().size());
        Note("search with the list shown, to its end (ms)", total);
        Note("  matches listed (the list is cut at 100,000)", double(pane.hits().size()));
        Note("  longest event pass, processor time (ms)", longestCpu, "<= 20");
        Note("  longest event pass, wall clock (ms)", longestWall, "<= 20");
        Note("  event passes", passes);
    }
}
BENCHMARK(BM_WindowDuringSearch)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%-52s %12s  %s\n", "figure", "measured", "target");
    for (const Row &r : Summary()) std::printf("%-52s %12.2f  %s\n", r.what.c_str(), r.figure, r.target.c_str());
    benchmark::Shutdown();
    return 0;
}
