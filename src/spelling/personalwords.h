#pragma once
#include "core/writeresult.h"
#include <QString>
#include <QStringList>

// The personal word list: words the user added to the dictionary, one a line
// in UTF-8, in the program's data folder.

// The words the file holds; none when it is missing. Blank lines and the
// blanks around a word are dropped.
QStringList ReadWordList(const QString &path);

// Writes the file's words as they are now with `added` joined to them, sorted
// and each once, so that two copies of the program adding words keep both
// lists. The file is replaced whole or not at all.
WriteResult AddToWordList(const QString &path, const QStringList &added);
