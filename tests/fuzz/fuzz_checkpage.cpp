#include "checkpage/checkworker.h"
#include <cstdlib>

// Tidy's line numbers and our walk over the same bytes must agree: each place
// lies on its reported line (counting CR LF, LF and a lone CR), or at the end.
// The check goes through the worker's request and answer, as in the program.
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
    return 0;
}
