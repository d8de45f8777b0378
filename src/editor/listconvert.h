#pragma once
#include <QByteArray>

// The kinds of HTML list the list commands build.
enum class ListKind { Ordered = 0, Unordered = 1, Menu = 2, Directory = 3, Definition = 4 };

// Turns the selected lines into a list: one item per line, in a definition
// list a tab starts the definition. Only CR, LF and TAB are looked at, so any
// other bytes (NUL, invalid UTF-8) pass into the items unchanged. Every line
// end of the result is CR LF; `tagCase` non-zero writes the tags in upper case.
QByteArray ConvertToList(const QByteArray &text, ListKind kind, int tagCase);
