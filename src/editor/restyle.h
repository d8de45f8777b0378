#pragma once
#include "editor/parallellex.h"
#include <QObject>
#include <QTimer>
#include <memory>

class QsciScintillaBase;

// Styles a control's document with its lexer in the background, in slices
// short enough to keep the window responsive, and after an edit only until the
// styles after it are what they were before: a keystroke at the top of a large
// document costs a few lines of lexing, not the rest of the document.
//
// Scintilla keeps the old style bytes, line states and fold levels of the text
// after an edit (they move with the text), so the lexer's state at a line end
// can be compared with what it was. When the new state equals the old one on a
// line wholly after every change, lexing the rest would give the old styles
// again, and the rest is marked as styled.
//
// Much left to style (a large document just opened, a large paste) is lexed on
// other threads meanwhile, and only written into the control on its own
// (ParallelLexer, whose header says what a piece, its lead and its tail are).
//
// Painting ahead of styling: a paint that would style more than a slice is
// let through with the control told it is styled up to the bottom of the
// window, so that it draws the old styles (or none) there; the restyler keeps
// the true end of styling and gives it back to the control right after.
class Restyler : public QObject {
public:
    explicit Restyler(QsciScintillaBase *editor);
    ~Restyler() override;

    // Where styling moves to other threads: at least this many bytes left, in
    // pieces of this size; workers 0 keeps styling on the control's thread.
    struct Parallel {
        long minBytes = 2 * 1024 * 1024;
        ParallelLexer::Tuning tuning;
    };
    void SetParallel(const Parallel &p);

    // Call with the editor's lexer set and the text loaded: everything not yet
    // styled is styled in the background from here on. Changes are followed
    // until Stop().
    void Start();
    void Stop();
    bool IsRunning() const { return running_; }

    // Styles what is left now, in one go.
    void Finish();
    // Whether anything is left to style.
    bool HasWork() const;

    // Bytes the lexer was asked to style since Start(), for measuring.
    qint64 BytesLexed() const { return lexed_; }
    // Of those, the bytes lexed on other threads.
    qint64 BytesLexedElsewhere() const { return lexedElsewhere_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnModified(int position, int type, int length);
    // Hands the rest of the document to other threads when that is worth it.
    void MaybeStyleInParallel();
    void StopParallel();
    // Writes what the other threads have ready, for up to `budgetMs`; returns the bytes.
    long ApplyParallel(double budgetMs);
    // Gives the control the true end of styling again after painting ahead of styling.
    void EndPaintAheadOfStyling();
    void Slice();
    // Styles from the first unstyled line until `goal` or `budgetMs` runs out;
    // returns whether styling is complete.
    bool StyleUntil(long goal, double budgetMs);
    bool StyleOneStep(long maxBytes);
    long EndStyled() const;
    long S(unsigned int msg, unsigned long w = 0, long l = 0) const;

    QsciScintillaBase *ed_;
    QTimer timer_;
    bool running_ = false;
    bool awaitingPaint_ = false;   // just started on screen: the first paint comes first
    // After a change: styles in [end styled, validEnd_) are the lexer's output
    // for the text before the change, except where the text changed, which is
    // all before dirtyEnd_.
    bool changed_ = false;
    long validEnd_ = 0;
    long dirtyEnd_ = 0;
    // Painting ahead of styling: the control is told it is styled up to the
    // bottom of the window; styling truly ends at trueEnd_.
    bool paintAhead_ = false;
    long trueEnd_ = 0;
    long window_ = 8;              // lines to lex before the next comparison
    double bytesPerMs_ = 16384;    // measured lexing speed, to size slices
    qint64 lexed_ = 0;
    qint64 lexedElsewhere_ = 0;
    Parallel parallelSetup_;
    std::unique_ptr<ParallelLexer> parallel_;
    long noParallelBefore_ = 0;   // a piece agreed nowhere here: lex past it first
    int failures_ = 0;
};
