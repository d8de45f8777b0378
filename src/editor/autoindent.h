#pragma once
#include <QByteArray>
#include <QByteArrayView>

// The blanks and tabs that begin `line`, byte for byte.
QByteArrayView LeadingBlanks(QByteArrayView line);

// Each line of `block` one level further in: a tab before it. Empty lines stay
// empty and every line end stays as it was.
QByteArray IndentLines(QByteArrayView block);
// Each line one level further out: a leading tab, or up to `tabWidth` leading
// spaces (and a tab right after them) are taken away.
QByteArray UnindentLines(QByteArrayView block, int tabWidth);
