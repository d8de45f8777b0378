#pragma once
#include <QByteArray>
#include <QString>

class QsciScintilla;

struct SearchOptions {
    QString findText;
    bool matchCase = false;
    bool wholeWord = false;
    bool regex = false;        // ECMAScript syntax; matches within one line; "\1" in the replacement
    bool wrapAround = true;
};

// Find and replace over one editor's bytes with Scintilla's target search.
// Positions are byte positions. Short-lived: make one per user action; it puts
// the editor's search flags back when it goes.
class EditorSearch {
public:
    enum Result {
        Found,
        Wrapped,          // found after going round the end (or start) of the document
        NotFound,
        InvalidPattern,   // the regular expression does not compile
        Unencodable,      // the search text has a character this single-byte document cannot hold
    };

    EditorSearch(QsciScintilla *editor, const SearchOptions &options);
    ~EditorSearch();
    EditorSearch(const EditorSearch &) = delete;
    EditorSearch &operator=(const EditorSearch &) = delete;

    // Selects the next match after the selection, or the previous one before it.
    Result Find(bool forward);

    // Replaces the selection when it is exactly a match (one undo step), then finds
    // the next match in the given direction. `replaced` tells whether it replaced.
    Result Replace(const QString &with, bool forward, bool *replaced = nullptr);

    // Replaces every match in the whole document as one undo step, in one pass.
    // Returns the number of replacements; result() says why it is 0.
    int ReplaceAll(const QString &with);

    Result result() const { return result_; }

    // Text as this editor's bytes: UTF-8 in UTF-8 mode, else Latin-1 with each
    // character beyond it written as a numeric character reference.
    static QByteArray DocumentBytes(QsciScintilla *editor, const QString &text, bool *exact = nullptr);

private:
    struct Match {
        long start = -1;
        long end = -1;
        bool valid() const { return start >= 0; }
        bool empty() const { return start == end; }
        bool operator==(const Match &) const = default;
    };

    long Send(unsigned msg, unsigned long w = 0, long l = 0) const;
    bool Usable() const;
    Match Search(long from, long to);
    Match FirstFrom(long from, Match skip);
    Match LastBefore(long pos, Match skip);
    Match LastInBlock(long blockStart, long blockEnd, long pos, Match skip);
    long ReplaceTarget(const QByteArray &with);
    void Select(Match m);
    Match Selection() const;

    QsciScintilla *ed_;
    QByteArray pattern_;
    bool regex_;
    bool wholeWordRegex_;
    bool wrap_;
    int oldFlags_;
    Result result_ = NotFound;
};
