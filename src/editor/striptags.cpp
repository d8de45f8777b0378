/*
 * One pass tracks how deep the angle brackets nest and copies each run of bytes at depth zero in
 * bulk.
 */
#include "striptags.h"

StripTagsResult StripTags(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size());
    const char *p = text.constData();
    const qsizetype n = text.size();
    qsizetype depth = 0;
    qsizetype keptFrom = 0;   // start of the run of kept bytes, copied when it ends
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == '<') {
            if (depth == 0) out.append(p + keptFrom, i - keptFrom);
            ++depth;
        } else if (c == '>') {
            if (depth == 0) return {true, {}};
            // In "a<b<c>>d" depth goes 1, 2, 1, 0, so keeping resumes at "d", giving "ad".
            if (--depth == 0) keptFrom = i + 1;
        }
    }
    if (depth != 0) return {true, {}};
    out.append(p + keptFrom, n - keptFrom);
    return {false, out};
}
