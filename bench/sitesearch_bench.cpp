// Find in Files over a generated site: the worker's whole pipeline (list the
// files, read each, search it) on one thread, as Find in Files runs it.
// bench/sitesearch.sh makes the site, times grep and ripgrep over the same
// files and removes the site again.
#include "framework/fileio.h"
#include "site/filesearch.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

QString SiteDir()
{
    const char *dir = std::getenv("MQ_BENCH_SITE");
    return dir ? QString::fromLocal8Bit(dir) : QString();
}

QByteArray Read(const QString &path)
{
    QFile f(path);
    if (QFileInfo(path).size() > MaxDocumentBytes() || !f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.readAll();
    return LooksLikeTextBytes(bytes) ? bytes : QByteArray();
}

void BM_FindInFiles(benchmark::State &state)
{
    SiteSearchOptions o;
    o.text = QStringLiteral("needle");
    o.matchCase = true;
    o.patterns = DefaultSearchPatterns();
    o.folder = SiteDir();
    if (o.folder.isEmpty()) {
        state.SkipWithError("MQ_BENCH_SITE names no site; bench/sitesearch.sh makes one");
        return;
    }
    const QRegularExpression re = SiteSearchExpression(o, nullptr);
    qint64 hits = 0, bytes = 0, files = 0;
    for (auto _ : state) {
        hits = bytes = files = 0;
        for (const QString &path : SiteSearchFiles(o.folder, o.patterns)) {
            const QByteArray b = Read(path);
            hits += SearchFileBytes(path, b, o, re).size();
            bytes += b.size();
            ++files;
        }
    }
    state.counters["files"] = double(files);
    state.counters["matches"] = double(hits);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_FindInFiles)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
