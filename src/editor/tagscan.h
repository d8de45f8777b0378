#pragma once
#include <QByteArrayView>

// Where a tag starts and ends, read as a browser reads it: a quote after "="
// opens an attribute value, and a ">" or "<" inside one belongs to the value.
// A quote anywhere else (`<p don't>`) is a plain character.

// How reading a tag from inside it came to stop.
struct TagScan {
    enum Stop {
        Closed,     // at: just after the tag's ">"
        LessThan,   // at: a "<" outside quotes; for a browser part of the tag
        Unended,    // at: the limit, reached with the tag, or one of its values, still open
    };
    Stop stop;
    qsizetype at;
};

// Reads on from `from`, a position inside a tag and outside its quotes (just
// after its "<" or its name), up to `limit`.
TagScan ScanTag(QByteArrayView text, qsizetype from, qsizetype limit);

// Where the tag read from `from` ends for the page: just after its ">", or
// the end of the text for a tag that never ends.
qsizetype TagEndAsRead(QByteArrayView text, qsizetype from);

// The "<" of the tag that `pos` may be inside or just after, looked for back
// to `first`; -1 when the bytes before `pos` are text. Quoted values are
// passed over whole, so a ">" in one does not stop the look. Only a guess:
// the tag read from the "<" must still reach `pos`.
qsizetype TagStartBefore(QByteArrayView text, qsizetype pos, qsizetype first);
