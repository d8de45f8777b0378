/*
 * Copies the stretches between line breaks whole and puts the given line end in place of each
 * break.
 */
#include "lineends.h"

QByteArray WithLineEnds(QByteArrayView text, QByteArrayView lineEnd)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    qsizetype run = 0;   // start of the bytes not yet copied
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        out.append(text.data() + run, i - run).append(lineEnd);
        // Skips the LF of a CR LF pair, which would otherwise give a second line end.
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        run = i + 1;
    }
    return out.append(text.data() + run, n - run);
}
