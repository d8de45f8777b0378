#pragma once

class QsciScintilla;

// The marks on the start and end tag around the caret, and moving between them.
// The marks are an indicator: they change no byte and leave no undo step.
void SetUpMatchMarks(QsciScintilla &editor);
void UpdateMatchMarks(QsciScintilla &editor);
// To the other tag of the pair the caret is on, else to the matching bracket.
void GoToMatch(QsciScintilla &editor);
