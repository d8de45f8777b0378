#include "checkpage/checkworker.h"
#include "checkpage/problemhelp.h"
#include <cstdlib>

// Tidy's line numbers and our walk over the same bytes must agree: each place
// lies on its reported line (counting CR LF, LF and a lone CR), or at the end.
// The check goes through the worker's request and answer, as in the program.
// Every fix of a problem lies inside the page, and those of one kind are in
// order and apart.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) return 0;
    const TidyCounting counting{(data[0] & 1) != 0, data[0] >> 4};
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const std::optional<PageCheckResult> answer =
        ReadCheckAnswer(AnswerCheckRequest(CheckRequestHead(counting, bytes.size()) + bytes));
    if (!answer) std::abort();
    const PageCheckResult &r = *answer;
    qsizetype previous = -1;
    for (const PageProblem &p : r.problems) {
        if ((p.line <= 0) != (p.position < 0) || p.position > bytes.size() || p.position < previous) std::abort();
        previous = p.position;
        if (p.position < 0 || p.position == bytes.size()) continue;
        int line = 1;
        for (qsizetype i = 0; i < p.position; ++i)
            if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
        if (line != p.line) std::abort();
    }
    const FixStyle style{(data[0] & 2) != 0, (data[0] & 1) != 0, "\r\n"};
    for (int i = 0; i < r.problems.size(); ++i) {
        if (const std::optional<PageFix> f = FixFor(bytes, r.problems, i, style))
            if (f->at < 0 || f->removed < 0 || f->at + f->removed > bytes.size()) std::abort();
        const QList<PageFix> all = FixesOfKind(bytes, r.problems, i, style);
        for (int k = 1; k < all.size(); ++k)
            if (all[k].at < all[k - 1].at + all[k - 1].removed || all[k].at == all[k - 1].at) std::abort();
        if (!all.isEmpty() && all.last().at + all.last().removed > bytes.size()) std::abort();
    }
    return 0;
}
