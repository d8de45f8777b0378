#pragma once
#include <QList>
#include <QSize>
#include <QString>

// A file dropped onto a page, as the page refers to it.
struct DroppedFile {
    QString reference;   // the path written into the tag, already relative and with its slashes
    QString name;        // the file's name, the text of a link
    bool image = false;  // an image the program could read
    QSize size;          // an image's size in pixels; invalid when it could not be read
};

// The tags that dropped files insert: a link for each file, whose text is the
// file's name, or an image with its size; one a line ("\r\n" between them).
// `html5` writes an image's attributes quoted; the classic form leaves numbers bare.
QString BuildDropText(const QList<DroppedFile> &files, int tagCase, bool html5 = false);

// Where a single link's text lies in BuildDropText's answer, to select it:
// start and length in characters; length 0 when there is no single link.
std::pair<int, int> DroppedLinkTextRange(const QList<DroppedFile> &files, int tagCase, bool html5 = false);
