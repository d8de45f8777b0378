/*
 * Swaps backslashes in a copy, so the caller's bytes stay unchanged.
 */
#include "slashes.h"

QByteArray ConvertSlashes(const QByteArray &text)
{
    QByteArray out = text;
    return out.replace('\\', '/');
}
