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

// What the marks do on a keystroke: the caret just after a start tag with a
// quoted attribute, its partner looked for as far as the marks look.
void BM_MarksAfterAQuotedStartTag(benchmark::State &state)
{
    const QByteArray doc = Page(50 << 20);
    const qsizetype caret = doc.indexOf("<td class=", doc.size() / 2);
    const qsizetype after = doc.indexOf('>', caret) + 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IsOnPairedTag(doc, after));
        benchmark::DoNotOptimize(FindTagMatch(doc, after, 512 << 10));
    }
}
BENCHMARK(BM_MarksAfterAQuotedStartTag)->Unit(benchmark::kMicrosecond);

// The caret in text: the quick look back finds no tag.
void BM_MarksInText(benchmark::State &state)
{
    const QByteArray doc = Page(50 << 20);
    const qsizetype caret = doc.indexOf("Row ", doc.size() / 2) + 2;
    for (auto _ : state) benchmark::DoNotOptimize(IsOnPairedTag(doc, caret));
}
BENCHMARK(BM_MarksInText)->Unit(benchmark::kMicrosecond);

// The longest look back: a script of quoted values with no "<" or ">" in reach.
void BM_MarksInAScriptOfQuotes(benchmark::State &state)
{
    QByteArray doc = "<script>\r\n";
    while (doc.size() < (1 << 20)) doc += "a = \"b\"; c = 'd'; it's\r\n";
    const qsizetype caret = doc.size() - 3;
    for (auto _ : state) benchmark::DoNotOptimize(IsOnPairedTag(doc, caret));
}
BENCHMARK(BM_MarksInAScriptOfQuotes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
