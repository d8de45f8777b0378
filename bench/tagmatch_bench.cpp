#include "editor/tagmatch.h"
#include <QByteArray>
#include <benchmark/benchmark.h>

// What marking the tags around the caret costs on each caret move: the caret on
// <body>, whose end tag is near the end of the document (the longest scan within
// reach), and on a cell in the middle, whose partner is close.

namespace {

QByteArray Page(qsizetype size)
{
    QByteArray doc = "<html>\r\n<body>\r\n<table>\r\n";
    for (int i = 0; doc.size() < size; ++i)
        doc += "<tr><td class=\"c\">Row " + QByteArray::number(i) + "</td><td><a href=\"p.html\">x</a> <!-- n --></td></tr>\r\n";
    return doc + "</table>\r\n</body>\r\n</html>\r\n";
}

void BM_MatchFromBody(benchmark::State &state)
{
    const QByteArray doc = Page(state.range(0) << 20);
    const qsizetype caret = doc.indexOf("<body>") + 1;
    for (auto _ : state) benchmark::DoNotOptimize(FindTagMatch(doc, caret));
}
BENCHMARK(BM_MatchFromBody)->Arg(1)->Arg(8)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_MatchFromTheEndTag(benchmark::State &state)
{
    const QByteArray doc = Page(state.range(0) << 20);
    const qsizetype caret = doc.lastIndexOf("</body>") + 2;
    for (auto _ : state) benchmark::DoNotOptimize(FindTagMatch(doc, caret));
}
BENCHMARK(BM_MatchFromTheEndTag)->Arg(1)->Arg(8)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_MatchACellInTheMiddle(benchmark::State &state)
{
    const QByteArray doc = Page(state.range(0) << 20);
    const qsizetype caret = doc.indexOf("<td", doc.size() / 2) + 1;
    for (auto _ : state) benchmark::DoNotOptimize(FindTagMatch(doc, caret));
}
BENCHMARK(BM_MatchACellInTheMiddle)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
