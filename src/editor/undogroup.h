#pragma once
#include <Qsci/qsciscintilla.h>

// Everything an editor changes while one of these lives is one undo step; the
// step ends on every way out of the scope. Groups may nest.
class UndoGroup {
public:
    explicit UndoGroup(QsciScintilla &editor) : editor_(editor) { editor_.beginUndoAction(); }
    ~UndoGroup() { editor_.endUndoAction(); }
    UndoGroup(const UndoGroup &) = delete;
    UndoGroup &operator=(const UndoGroup &) = delete;

private:
    QsciScintilla &editor_;
};
