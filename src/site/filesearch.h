#pragma once
#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

// What Find in Files looks for and where.
struct SiteSearchOptions {
    QString text;
    bool regularExpression = false;
    bool matchCase = false;
    bool wholeWord = false;    // no letter, digit or underscore on either side (Unicode)
    QStringList patterns;      // file name patterns such as "*.html"; empty: every file
    QString folder;
    bool replacing = false;    // Replace in Files: each match gets its replacement
    QString replacement;       // with a regular expression, \1 or $1 stand for a group
};

// One match, found within one line.
struct SiteSearchHit {
    QString path;
    int line = 0;               // 1-based
    qsizetype start = 0;        // byte offset of the match in the file
    qsizetype length = 0;       // in bytes
    QString lineText;           // the line as shown, cut when very long
    int markStart = 0;          // the match within lineText, in characters
    int markLength = 0;
    QByteArray replacement;     // Replace in Files: the bytes for the match, in the file's encoding
    QByteArray fileHash;        // of the bytes searched, to notice a change before replacing
};
// Moved as bytes when a long list of them grows, rather than one by one.
Q_DECLARE_TYPEINFO(SiteSearchHit, Q_RELOCATABLE_TYPE);

// The replacement for one match: the text, or for an expression the text with
// \0 to \9 and $0 to $9 standing for the match's groups ("\\" and "$$" for the sign itself).
QString ExpandReplacement(const QString &replacement, const QRegularExpressionMatch &match, bool expression);

// `bytes` with each hit's replacement put in place of its match. False, with
// nothing changed, when a hit lies outside the bytes or two overlap.
bool ApplyReplacements(QByteArray &bytes, QList<SiteSearchHit> hits);

QStringList DefaultSearchPatterns();   // *.html;*.htm;*.css;*.js
QStringList SplitSearchPatterns(const QString &text);   // at ';', ',' and blanks

// The expression the options stand for; invalid, with `error` set, for a bad
// regular expression or an empty text.
QRegularExpression SiteSearchExpression(const SiteSearchOptions &options, QString *error);

// Every file below `folder` whose name fits one of `patterns`, in a stable
// order. Hidden folders (".git") are passed by, and a link to a folder is
// followed only the first time its target is met.
QStringList SiteSearchFiles(const QString &folder, const QStringList &patterns,
                            const std::atomic<bool> *stop = nullptr);

// Whether bytes read from a file are text: no NUL byte in their first 64 KB.
bool LooksLikeTextBytes(QByteArrayView bytes);

// A search made ready for many files. Where the options allow, the bytes every
// match must hold are looked for first and only the lines holding them are read
// as text; the matches are the same as when every line goes through the expression.
class CSiteMatcher {
public:
    CSiteMatcher(const SiteSearchOptions &options, const QRegularExpression &expression);

    // The matches in a file's bytes, read in the file's own encoding mode (UTF-8
    // when the bytes are valid UTF-8, else one character per byte), each within one line.
    QList<SiteSearchHit> Search(const QString &path, const QByteArray &bytes) const;
    // The same, with every line read as text and matched by the expression.
    QList<SiteSearchHit> SearchEveryLine(const QString &path, const QByteArray &bytes) const;

private:
    // How the bytes of one encoding mode are searched.
    enum class Way {
        EveryLine,    // each line through the expression
        Candidates,   // the lines holding the needle, through the expression
        Needle,       // the needle's places are the matches
        Nothing,      // no match can be in a file of this mode
    };
    struct ByteNeedle {
        Way way = Way::EveryLine;
        QByteArray bytes;          // lower case when `caseless`
        bool caseless = false;     // ASCII letters of either case
        qsizetype rare1 = 0, rare2 = 0;   // the two places of its least common bytes, tried first
        qsizetype Find(QByteArrayView haystack, qsizetype from) const;
    };
    static ByteNeedle MakeNeedle(Way way, const QByteArray &bytes, bool caseless);

    void SearchLine(const QString &path, int line, qsizetype lineByte, QByteArrayView bytes, bool utf8,
                    QList<SiteSearchHit> &out) const;
    QList<SiteSearchHit> SearchNeedle(const QString &path, const QByteArray &bytes, int utf8,
                                      const ByteNeedle &needle) const;

    SiteSearchOptions options_;
    QRegularExpression expression_;
    ByteNeedle utf8_, singleByte_;
    QByteArray replacementUtf8_, replacementSingleByte_;   // of plain text, in each mode
    bool asciiNeedle_ = false;       // the same bytes in both modes
    QList<QByteArray> foldsToNeedle_;   // UTF-8 of characters outside ASCII that match an ASCII letter of it without case
};

// One file searched once: CSiteMatcher(options, expression).Search(path, bytes).
QList<SiteSearchHit> SearchFileBytes(const QString &path, const QByteArray &bytes, const SiteSearchOptions &options,
                                     const QRegularExpression &expression);
