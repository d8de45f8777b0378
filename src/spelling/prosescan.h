#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Which words of a page are its readers' prose. The lexer's styles say what
// each byte is (element text, attribute value, comment, script, style sheet);
// a short scan of each tag says which element and attribute it belongs to.
// Checked: element text outside code, pre, kbd, samp and var; the values of
// alt, title, placeholder and aria-label; the content of a description meta.
// Words are left alone that a dictionary cannot judge: with digits or inner
// capitals, next to a character reference, or part of a URL or e-mail address.

// How the page's bytes map to characters.
enum class ProseEncoding { Utf8, Windows1252, Iso885915 };

// An element open at some place of the page, as far as the words inside it care.
struct OpenElement {
    QByteArray name;   // lower case
    QByteArray lang;   // its own lang attribute, or inherited; empty for none
    bool skipped = false;   // code and the like, or inside one
    bool operator==(const OpenElement &) const = default;
};
using ElementStack = QList<OpenElement>;

struct ProseWord {
    qsizetype start = 0;   // document byte positions
    qsizetype end = 0;
    QByteArray lang;       // the nearest lang, empty for none
    bool operator==(const ProseWord &) const = default;
};

// The elements open after the tags of `text`, starting from `stack`.
// `text` holds the bytes from document position `offset` and `styles` one
// style a byte (the control's, eight bits). Scanning goes on until `stop`,
// or beyond it to the end of a tag or word begun before it; the return value
// is where it ended. Words found go to `words` when it is given.
qsizetype ScanProse(QByteArrayView text, QByteArrayView styles, qsizetype offset, qsizetype stop,
                    ProseEncoding encoding, ElementStack &stack, QList<ProseWord> *words);

// The words worth checking in a run of text (an element's text, an attribute
// value), as byte ranges from `offset`.
void SplitProse(QByteArrayView text, qsizetype offset, ProseEncoding encoding, const QByteArray &lang,
                QList<ProseWord> &words);

// A word's bytes as text.
QString DecodeWord(QByteArrayView bytes, ProseEncoding encoding);
