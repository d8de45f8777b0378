#pragma once

// Scintilla's SCI_GETTEXTRANGE and SCI_GETSTYLEDTEXT argument, which QScintilla
// does not declare.
struct SciTextRange {
    struct {
        long cpMin;
        long cpMax;
    } chrg;
    char *lpstrText;
};
