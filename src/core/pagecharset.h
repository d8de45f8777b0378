#pragma once
#include "core/textencoding.h"
#include <QByteArray>
#include <QByteArrayView>

// Browsers look for a page's charset in its first bytes only.
constexpr qsizetype kCharsetScanBytes = 1024;

// The charset label a page names in a <meta charset> or an http-equiv
// Content-Type <meta> within its first kCharsetScanBytes bytes, in lower case
// and trimmed; empty when it names none.
QByteArray DeclaredCharset(QByteArrayView page);

// The single-byte encoding a charset label stands for in browsers,
// "windows-1252" or "iso-8859-15"; empty for any other label.
QByteArray SingleByteCharset(QByteArrayView label);

// The mode a page is edited in. Valid UTF-8 with non-ASCII text stays UTF-8
// whatever the page says. A page that is not valid UTF-8, or is pure ASCII,
// is single-byte when it names windows-1252, iso-8859-1 or iso-8859-15; a
// pure ASCII page naming anything else, or nothing, is UTF-8, and bytes that
// are not UTF-8 are always single-byte.
TextEncoding PageEncoding(QByteArrayView page);
