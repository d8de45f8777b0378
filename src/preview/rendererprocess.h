#pragma once
#include <QtGlobal>

// What the preview needs of its page's renderer process, which the engine
// offers only as a process id: how much memory it holds and a way to end it.

// The resident memory of process `pid` in bytes; -1 where it cannot be read.
qint64 ResidentBytes(qint64 pid);

// Ends process `pid` at once; false where it could not.
bool EndProcess(qint64 pid);
