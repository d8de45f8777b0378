#include "pagecheck.h"
#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>
#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

namespace {

// Tidy reads the page through this source, so that nothing is copied, a lone
// CR reaches it as LF (Tidy's columns after a lone CR are unreliable), and a
// cancelled check ends the input early.
struct PageSource {
    QByteArrayView bytes;
    const std::atomic<bool> *cancel;
    qsizetype next = 0;

    bool Cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
    bool AtEnd() const { return next >= bytes.size() || ((next & 0xFFFF) == 0 && Cancelled()); }

    static int TIDY_CALL GetByte(void *data)
    {
        auto *s = static_cast<PageSource *>(data);
        if (s->AtEnd()) return EndOfStream;
        const char c = s->bytes[s->next++];
        if (c == '\r' && (s->next >= s->bytes.size() || s->bytes[s->next] != '\n')) return '\n';
        return static_cast<unsigned char>(c);
    }
    static void TIDY_CALL UngetByte(void *data, byte)
    {
        auto *s = static_cast<PageSource *>(data);
        if (s->next > 0) --s->next;
    }
    static Bool TIDY_CALL IsEof(void *data) { return static_cast<PageSource *>(data)->AtEnd() ? yes : no; }
};

std::optional<ProblemLevel> LevelOf(TidyReportLevel level)
{
    switch (level) {
    case TidyInfo: return ProblemLevel::Info;
    case TidyWarning:
    case TidyAccess: return ProblemLevel::Warning;
    case TidyError:
    case TidyBadDocument:
    case TidyFatal: return ProblemLevel::Error;
    default: return std::nullopt;   // configuration notes and the summary lines
    }
}

// The last name the message is built from: "alt" of "<img> lacks "alt"
// attribute". Read from the message's arguments, never its words, which may be
// translated.
QString SubjectOf(TidyMessage message)
{
    QString subject;
    TidyIterator it = tidyGetMessageArguments(message);
    while (it) {
        TidyMessageArgument arg = tidyGetNextMessageArgument(message, &it);
        if (tidyGetArgType(message, &arg) != tidyFormatType_STRING) continue;
        if (const char *value = tidyGetArgValueString(message, &arg)) subject = QString::fromUtf8(value);
    }
    return subject;
}

Bool TIDY_CALL OnMessage(TidyMessage message)
{
    auto *out = static_cast<PageCheckResult *>(tidyGetAppData(tidyGetMessageDoc(message)));
    const std::optional<ProblemLevel> level = LevelOf(tidyGetMessageLevel(message));
    const int line = tidyGetMessageLine(message);
    // Remarks about the page as a whole ("looks like HTML5") are left out.
    if (level && !(line <= 0 && *level == ProblemLevel::Info)) {
        ++out->counts[int(*level)];
        if (out->problems.size() >= kMaxListedProblems) return no;
        PageProblem p;
        p.level = *level;
        p.line = std::max(0, line);
        p.column = std::max(0, tidyGetMessageColumn(message));
        p.text = QString::fromUtf8(tidyGetMessage(message));
        p.code = int(tidyGetMessageCode(message));
        p.subject = SubjectOf(message);
        out->problems << p;
    }
    return no;   // nothing goes to Tidy's own error output
}

PageProblem CouldNotCheck()
{
    PageProblem p;
    p.text = QStringLiteral("The page could not be checked.");
    return p;
}

} // namespace

PageCheckResult CheckPage(QByteArrayView bytes, const TidyCounting &counting, const std::atomic<bool> *cancel)
{
    PageCheckResult result;
    const std::unique_ptr<std::remove_pointer_t<TidyDoc>, void (*)(TidyDoc)> doc(tidyCreate(), tidyRelease);
    TidyDoc d = doc.get();
    tidySetAppData(d, &result);
    tidySetMessageCallback(d, OnMessage);
    tidyOptSetBool(d, TidyShowWarnings, yes);
    tidyOptSetBool(d, TidyShowInfo, yes);
    tidyOptSetInt(d, TidyShowErrors, INT_MAX);
    tidyOptSetInt(d, TidyAccessibilityCheckLevel, 0);
    tidyOptSetBool(d, TidyQuiet, yes);
    tidyOptSetInt(d, TidyTabSize, std::clamp(counting.tabSize, 1, 255));
    tidySetInCharEncoding(d, counting.utf8 ? "utf8" : "latin1");

    PageSource page{bytes, cancel};
    TidyInputSource source;
    tidyInitSource(&source, &page, PageSource::GetByte, PageSource::UngetByte, PageSource::IsEof);
    const int parsed = tidyParseSource(d, &source);
    if (page.Cancelled()) {
        result = PageCheckResult();
        result.cancelled = true;
        return result;
    }
    // As the tidy command runs: some reports (an element or attribute HTML5
    // dropped, one W3C never approved) come only from the clean-up pass.
    if (parsed >= 0) {
        tidyCleanAndRepair(d);
        tidyRunDiagnostics(d);
    }
    if (parsed < 0 && result.problems.isEmpty()) {
        result.problems << CouldNotCheck();
        ++result.counts[int(ProblemLevel::Error)];
    }
    std::stable_sort(result.problems.begin(), result.problems.end(), [](const PageProblem &a, const PageProblem &b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    MapTidyPositions(bytes, counting, result.problems);
    return result;
}
