/*
 * Times EditorSearch::ReplaceAll on generated documents of 1,000, 10,000 and 100,000 matches, with
 * a plain text search and with a regular expression. Both benchmarks go through one runner, which
 * loads the document once, then replaces, checks and undoes in each iteration, so that the next
 * one starts from the same text. A wrong count or an undo that does not bring the bytes back ends
 * the run with an error.
 */
#include "editor/editorsearch.h"
#include <QApplication>
#include <Qsci/qsciscintilla.h>
#include <benchmark/benchmark.h>

using SB = QsciScintillaBase;

// A table with one row per match; the rest of each line must be left alone.
static QByteArray MakeDocument(int matches)
{
    QByteArray doc;
    for (int i = 0; i < matches; ++i)
        doc += "<tr><td class=\"cell\">item " + QByteArray::number(i) + "</td><td>filler text</td></tr>\r\n";
    return doc;
}

static QByteArray Bytes(QsciScintilla &ed)
{
    const long len = ed.SendScintilla(SB::SCI_GETLENGTH);
    // The pointer leads into Scintilla's own buffer and holds only until the next change, so the
    // bytes are copied.
    return QByteArray(reinterpret_cast<const char *>(ed.SendScintilla(SB::SCI_GETCHARACTERPOINTER)), len);
}

static void Load(QsciScintilla &ed, const QByteArray &doc)
{
    ed.SendScintilla(SB::SCI_SETMODEVENTMASK, 0L);   // as the editor view does: keeps edits linear
    ed.SendScintilla(SB::SCI_SETUNDOCOLLECTION, 0L);
    ed.SendScintilla(SB::SCI_CLEARALL);
    ed.SendScintilla(SB::SCI_APPENDTEXT, static_cast<unsigned long>(doc.size()), doc.constData());
    ed.SendScintilla(SB::SCI_SETUNDOCOLLECTION, 1L);
    // With no history left from the load, SCI_CANUNDO can turn true only through a replacement.
    ed.SendScintilla(SB::SCI_EMPTYUNDOBUFFER);
}

static void RunReplaceAll(benchmark::State &state, const SearchOptions &options, const QString &with)
{
    const int matches = static_cast<int>(state.range(0));
    const QByteArray doc = MakeDocument(matches);
    QsciScintilla ed;
    Load(ed, doc);
    for (auto _ : state) {
        EditorSearch search(&ed, options);
        const int count = search.ReplaceAll(with);
        state.PauseTiming();
        if (count != matches) {
            state.SkipWithError("wrong number of replacements");
            break;
        }
        ed.SendScintilla(SB::SCI_UNDO);
        // A step still left to undo means the replacements were not grouped as one action.
        if (ed.SendScintilla(SB::SCI_CANUNDO) || Bytes(ed) != doc) {
            state.SkipWithError("one undo did not restore the document");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * matches);
    // An inverted rate gives time per match: 10,000 matches at 20 ms an iteration show as 2
    // microseconds.
    state.counters["per_match"] = benchmark::Counter(
        matches, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

static void BM_ReplaceAllText(benchmark::State &state)
{
    SearchOptions o;
    o.findText = "cell";
    o.matchCase = true;
    RunReplaceAll(state, o, "value");
}
BENCHMARK(BM_ReplaceAllText)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_ReplaceAllRegex(benchmark::State &state)
{
    SearchOptions o;
    o.findText = "class=\"(\\w+)\"";
    o.regex = true;
    // The captured word is put back, so class="cell" becomes id="cell".
    RunReplaceAll(state, o, "id=\"\\1\"");
}
BENCHMARK(BM_ReplaceAllRegex)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
