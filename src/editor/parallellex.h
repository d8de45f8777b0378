#pragma once
#include "editor/piecelexer.h"
#include <QByteArray>
#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class CHtmlLexer;
class QsciScintillaBase;

// Lexes a large document with the editor's own lexer on other threads, a piece
// at a time, and hands the styles, line states and fold levels back to be
// written into the editor in short slices on the editor's thread.
//
// Words used here and in the restyler:
// - A piece is a part of the document a thread lexes, made of whole lines.
//   It is responsible for its chunk, [chunkStart, chunkEnd): only that part is
//   written into the editor.
// - Its lead is the text lexed before the chunk, from a line start: a lexer
//   that starts anywhere but at the document's start soon ends a line in the
//   same state as the editor's lexer, which lexed from the top.
// - Its tail is the text lexed after the chunk, for the lexer's look-ahead.
// - A piece agrees with the editor at a line of its lead when its lexer's
//   state at that line's end (line state, fold flags, last styles: LineEnd)
//   equals the editor's, styled up to there already. From the next line on,
//   the piece's output is what the editor's lexer would write; its fold level
//   numbers differ by a constant, added as they are written.
// - A piece that agrees at no line of its lead stops the run, and the caller
//   lexes on by itself from there.
class ParallelLexer {
public:
    struct Tuning {
        long chunkBytes = 64 * 1024;    // bytes each piece is responsible for
        long leadBytes = 8 * 1024;      // lexed before a piece's chunk
        long tailBytes = 4 * 1024;      // lexed after it
        int workers = 0;                // 0: from the processors available
    };

    // The number of worker threads to use: none where there is only one processor.
    static int DefaultWorkers();
    // The editor's lexer as it is set up now: its code page, properties and words.
    static PieceLexer::Setup SetupOf(const QsciScintillaBase *editor);

    // `ready` is called on the editor's thread when a piece may be written.
    ParallelLexer(QsciScintillaBase *editor, Tuning tuning, std::function<void()> ready);
    ~ParallelLexer();

    // Starts lexing from `from`, a line start up to which the document is
    // styled, to `until`, a line start or the document's end.
    void Begin(long from, long until);
    // Drops the run: after an edit its results no longer fit the text.
    void Cancel();
    bool Active() const { return active_; }

    // Writes what is ready into the editor, in order, for up to `budgetMs`;
    // returns the bytes written. The run ends when everything is written, or
    // when a piece agrees with the editor nowhere (Active() is then false).
    long Apply(double budgetMs);
    // Whether the next piece to write is ready.
    bool NextReady();
    // Where the last run stopped because a piece agreed nowhere, once; or -1.
    long TakeStoppedAt() { return std::exchange(stoppedAt_, -1); }

private:
    struct Task {
        unsigned generation = 0;
        long index = 0;
        long textFrom = 0;   // document position of the text's first byte, a line start
        long chunkStart = 0, chunkEnd = 0;   // the part the piece is responsible for
        QByteArray text;
        bool atDocumentEnd = false;
    };
    struct Result {
        unsigned generation = 0;
        long index = 0;
        long textFrom = 0;
        long chunkStart = 0, chunkEnd = 0;
        bool atDocumentEnd = false;
        PieceLexer::Output out;
    };
    struct Worker {
        std::unique_ptr<PieceLexer> lexer;
        std::thread thread;
    };

    void WorkerLoop(PieceLexer *lexer);
    static void Lex(PieceLexer &lexer, Task &task, Result &out);
    // The control's lexer, if it is the one the threads have a copy of.
    CHtmlLexer *HtmlLexer() const;
    void StartWorkers();
    void StopWorkers();

    void Dispatch();
    long LineStartAfter(long pos) const;
    // The steps of Apply. Whether the run still fits the control's text and lexer.
    bool StillValid();
    // Makes the next piece the current one if it is ready and agrees with the
    // editor; one that does not stops the run.
    bool TakeNextPiece();
    // Finds where the piece agrees with the editor and where writing it starts; false if nowhere.
    bool Align(Result &r);
    // Writes the next slice of the current piece; returns its bytes.
    long WriteSlice(const Result &r);
    // Done with the current piece: sends the next; false when the run is over.
    bool FinishPiece();
    long S(unsigned int msg, unsigned long w = 0, long l = 0) const;

    QsciScintillaBase *ed_;
    Tuning tuning_;
    std::function<void()> ready_;
    QObject notifier_;   // lives on the editor's thread: the workers' calls are queued to it
    std::vector<Worker> workers_;
    PieceLexer::Setup setup_;   // the workers' lexers were made with

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    std::vector<std::unique_ptr<Result>> done_;
    bool quit_ = false;
    unsigned generation_ = 0;   // the run the workers' output belongs to

    // The editor's thread only.
    bool active_ = false;
    long nextChunkStart_ = 0;   // responsibility of the next piece to send
    long nextSend_ = 0;         // its index
    long nextApply_ = 0;        // index of the piece to write next
    long inFlight_ = 0;
    long length_ = 0;           // of the document
    long end_ = 0;              // of the run
    bool foldOn_ = false;       // whether the lexer writes fold levels
    long stoppedAt_ = -1;       // where a piece last agreed nowhere
    std::unique_ptr<Result> current_;   // the piece being written
    long applyAt_ = 0;          // document position written up to in it
    long writtenTo_ = 0;        // the control is styled up to here by this run
    long applyEnd_ = 0;         // the end of its responsibility
    long foldDelta_ = 0;        // its fold levels against the editor's
};
