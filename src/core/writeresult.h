#pragma once
#include <QString>

// What became of a write the program makes for itself (the settings, the
// recovery copies): done, or which part failed, where, and the system's reason,
// so that the caller says what happened and acts on which failure it was.
struct WriteResult {
    enum Kind {
        Ok,
        FolderNotWritable,   // the folder to write in cannot be made or written
        FileNotWritten,      // the file could not be written whole
        TooLarge,            // refused before writing: larger than the program opens
    };
    Kind kind = Ok;
    QString path;     // the folder or file concerned
    QString reason;   // the system's words, for a message

    bool ok() const { return kind == Ok; }
};
