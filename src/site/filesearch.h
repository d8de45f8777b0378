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

// The matches in a file's bytes, read in the file's own encoding mode (UTF-8
// when the bytes are valid UTF-8, else one character per byte), each within one line.
QList<SiteSearchHit> SearchFileBytes(const QString &path, const QByteArray &bytes, const SiteSearchOptions &options,
                                     const QRegularExpression &expression);
