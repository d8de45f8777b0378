#pragma once
#include "core/pagemarkup.h"
#include <QString>

// The kind of text a document holds, for its colouring and the status bar.
// Any file the editor does not know otherwise is HTML.
enum class FileType { Html, Css, JavaScript, Json, Xml };

// The type a file's name says (`.css`, `.js`, `.mjs`, `.json`, `.xml`, `.svg`,
// in any case); HTML for every other name and for none.
FileType FileTypeOfPath(const QString &path);

// The type as the status bar names it: an HTML page written in HTML5 is "HTML5".
QString FileTypeName(FileType type, PageMarkup markup);
