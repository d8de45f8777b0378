/*
 * Times the text commands beside a plain copy of the same bytes. MakeSelection builds the input
 * before the timed loop, so an iteration holds just the call, the keeping of its result and the
 * freeing of it. Report then turns the byte count into a throughput, and a command whose cost
 * grows linearly shows about the same rate at both sizes.
 */
#include "core/textencoding.h"
#include "editor/listconvert.h"
#include "editor/slashes.h"
#include "editor/striptags.h"
#include "editor/textcase.h"
#include <benchmark/benchmark.h>

// The text commands work on the whole selection at once; these show that their
// cost grows with the selection like a plain copy of the same bytes does.

namespace {

// HTML-like lines with tags, accented UTF-8 letters, tabs and CR LF line ends.
QByteArray MakeSelection(qsizetype size)
{
    const QByteArray line = "<p class=\"x\">Caf\xc3\xa9 <b>bold</b>\tand <i>M\xc3\xbcller</i> C:\\web\\pic.gif</p>\r\n";
    QByteArray text;
    text.reserve(size + line.size());
    while (text.size() < size) text += line;
    // The loop overshoots by less than one line, so the text is cut and closed again: 1048576 is
    // cut to 1048574, and CR LF brings it back to 1048576. The cut can fall inside a tag or a
    // two-byte letter.
    text.truncate(size - 2);
    text += "\r\n";
    return text;
}

void Report(benchmark::State &state, qsizetype bytes)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

void BM_PlainCopy(benchmark::State &state)
{
    const QByteArray text = MakeSelection(state.range(0));
    for (auto _ : state) {
        // Built from pointer and length to force a real copy; copying the QByteArray itself would
        // only share its data.
        QByteArray copy(text.constData(), text.size());
        benchmark::DoNotOptimize(copy.data());
    }
    Report(state, text.size());
}

void BM_StripTags(benchmark::State &state)
{
    const QByteArray text = MakeSelection(state.range(0));
    for (auto _ : state) {
        StripTagsResult r = StripTags(text);
        benchmark::DoNotOptimize(r.text.data());
    }
    Report(state, text.size());
}

template <ListKind kind> void BM_ConvertToList(benchmark::State &state)
{
    const QByteArray text = MakeSelection(state.range(0));
    for (auto _ : state) {
        QByteArray list = ConvertToList(text, kind, 0);
        benchmark::DoNotOptimize(list.data());
    }
    Report(state, text.size());
}

// Both encodings get the same bytes, so SingleByte sees each accented letter as two characters.
template <TextEncoding encoding> void BM_ToUpperCase(benchmark::State &state)
{
    const QByteArray text = MakeSelection(state.range(0));
    for (auto _ : state) {
        QByteArray upper = ToUpperCase(text, encoding);
        benchmark::DoNotOptimize(upper.data());
    }
    Report(state, text.size());
}

void BM_ConvertSlashes(benchmark::State &state)
{
    const QByteArray text = MakeSelection(state.range(0));
    for (auto _ : state) {
        QByteArray converted = ConvertSlashes(text);
        benchmark::DoNotOptimize(converted.data());
    }
    Report(state, text.size());
}

constexpr int64_t kOneMB = 1 << 20;

} // namespace

#define MQ_SIZES ->Arg(kOneMB)->Arg(10 * kOneMB)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_PlainCopy) MQ_SIZES;
BENCHMARK(BM_StripTags) MQ_SIZES;
BENCHMARK(BM_ConvertToList<ListKind::Ordered>) MQ_SIZES;
BENCHMARK(BM_ConvertToList<ListKind::Definition>) MQ_SIZES;
BENCHMARK(BM_ToUpperCase<TextEncoding::Utf8>) MQ_SIZES;
BENCHMARK(BM_ToUpperCase<TextEncoding::SingleByte>) MQ_SIZES;
BENCHMARK(BM_ConvertSlashes) MQ_SIZES;
BENCHMARK_MAIN();
