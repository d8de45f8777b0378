#pragma once
#include <QByteArrayView>
#include <QString>

// An element of the source named the way the page can find it again: the
// `index`-th element called `name` (lower case), counting in source order.
struct SourceElement {
    QString name;
    int index = -1;   // -1: no element
    bool operator==(const SourceElement &) const = default;
};

// The element of the last start tag that begins before `offset`: the one the
// caret is in or just after. Comments, declarations, end tags and the text of
// script, style, textarea and title are not elements and are skipped whole,
// as the browser does. Works on the bytes of either document mode.
SourceElement ElementBeforeOffset(QByteArrayView html, qsizetype offset);
