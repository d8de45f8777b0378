/*
 * Works out what text replaces a selection when a start and an end text are put around it, and
 * where the selection goes afterwards, from plain values without an editor.
 */
#include "tagrule.h"

QString ApplyTagCase(const QString &name, int tagCase) { return tagCase != 0 ? name.toUpper() : name.toLower(); }

// One template serves both QString and QByteArray, so the two overloads cannot come to follow
// different rules.
template <typename S> static S Compose(const S &start, const S &text, const S &end)
{
    if (!start.isEmpty() && end.isEmpty()) return start;
    if (start.isEmpty() && !end.isEmpty()) return end;
    if (!start.isEmpty()) return start + text + end;
    return text;
}

QString ComposeWrappedText(const QString &start, const QString &text, const QString &end) { return Compose(start, text, end); }

QByteArray ComposeWrappedText(const QByteArray &start, const QByteArray &text, const QByteArray &end)
{
    return Compose(start, text, end);
}

WrapSelectionRange WrappedSelection(qsizetype oldStart, qsizetype oldEnd, qsizetype startLen, qsizetype endLen,
                                    qsizetype resultLen)
{
    if ((startLen > 0) != (endLen > 0)) {
        // One of the lengths is zero here: 10 + 4 + 0 puts the caret at 14.
        const qsizetype caret = oldStart + startLen + endLen;   // after the one text inserted
        return {caret, caret};
    }
    if (oldStart == oldEnd) return {oldStart + startLen, oldStart + startLen};   // between the two texts
    return {oldStart, oldStart + resultLen};   // the whole result
}
