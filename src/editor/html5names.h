#pragma once
#include <QByteArray>
#include <QByteArrayView>

// The HTML lexer's list of known element and attribute names (one list,
// separated by spaces) with the names of current HTML added, and the older
// names the wizards still write. Entries starting with "^" are prefixes:
// every "data-" and "aria-" attribute is known.
QByteArray WithHtml5Names(QByteArrayView baseList);
