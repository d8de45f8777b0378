#pragma once
#include <QByteArray>

// Convert Slashes: every backslash becomes a forward slash, nothing else
// changes. A backslash byte is never part of a UTF-8 sequence, so this holds
// for documents of either encoding.
QByteArray ConvertSlashes(const QByteArray &text);
