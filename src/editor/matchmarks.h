#pragma once
#include "editor/tagmatch.h"
#include <optional>

class QsciScintilla;

// The marks on the start and end tag around the caret, and moving between them.
// The marks are an indicator: they change no byte and leave no undo step.
class MatchMarks {
public:
    explicit MatchMarks(QsciScintilla &editor);
    // After a caret move or an edit. Costs little unless the caret is on a tag.
    void Update();
    // Before an edit lands: the control would spread a mark over text put in
    // inside it, and the spans recorded would no longer be where the tags are.
    void Clear();
    // To the other tag of the pair the caret is on, else to the matching bracket.
    void GoToMatch();

private:
    std::optional<TagMatch> MatchAtCaret(qsizetype reach) const;
    void Mark(const TagMatch &m, bool on);

    QsciScintilla &editor_;
    std::optional<TagMatch> shown_;
};
