#pragma once
#include <QStringList>

class CHTMLView;
class QWidget;

// Puts a tag for each file at the view's caret, as a drop of the files does: a
// link to a file, an image with its size for a picture, one a line, written as
// the Image wizard writes a browsed file's name (Relative Paths, Slashes, Tag
// Case). One undo step; a single link's text is left selected. False, with
// nothing changed, when the user would rather not have absolute paths in a page
// never saved.
bool InsertFileTags(CHTMLView &view, const QStringList &paths, QWidget *parent);
