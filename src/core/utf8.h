#pragma once
#include <QByteArrayView>

// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or code
// points above U+10FFFF). Decides whether a document is edited as UTF-8.
bool IsValidUtf8(QByteArrayView bytes);
