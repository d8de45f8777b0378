#pragma once
#include <QString>

// The tag-insertion rule, as pure functions of plain values.

// `name` entirely in upper case when `tagCase` is non-zero, else entirely in lower case.
QString ApplyTagCase(const QString &name, int tagCase);

// The wrap rule: with both texts, start + text + end; with only one of them, that
// one alone (the selected text is dropped); with neither, the text unchanged.
QString ComposeWrappedText(const QString &start, const QString &text, const QString &end);
QByteArray ComposeWrappedText(const QByteArray &start, const QByteArray &text, const QByteArray &end);

// Where the selection goes after a wrap, in the units of the texts' lengths.
struct WrapSelectionRange {
    qsizetype start;
    qsizetype end;
};
WrapSelectionRange WrappedSelection(qsizetype oldStart, qsizetype oldEnd, qsizetype startLen, qsizetype endLen,
                                    qsizetype resultLen);
