#pragma once
#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <functional>

// What the caret is in, for the typing aids: read from the styles the HTML
// lexer wrote and a short look back from the caret, never the whole document.

// The lexer's styles, grouped as the typing aids need them.
enum class StyleKind { Text, Tag, InTag, AttributeName, Value, Comment, Script, Css, Reference, Other };
StyleKind KindOfStyle(int style);

// The bytes around the caret. `before` ends at the caret and starts at the
// document position `origin`; `style` gives the lexer's style of the byte at a
// document position (null when the document is not highlighted: then only the
// bytes count, and script and comments are not told from text).
struct CaretText {
    QByteArrayView before;
    qsizetype origin = 0;
    std::function<int(qsizetype)> style;
    QByteArrayView after;   // what follows the caret, as far as a tag may reach
};

struct CaretContext {
    enum Kind {
        None,            // nothing to offer: script, a comment, a "<!" or "<?"
        Text,            // ordinary text
        ElementName,     // after "<"
        EndTagName,      // after "</"
        AttributeName,   // in a start tag, after its name or an attribute
        AttributeValue,  // in an attribute's value
        Path,            // in the value of href, src or action, or in a CSS url(
        CssProperty,     // in a style element's rule or a style attribute
        CssValue,        // after a CSS property's ":"
        Reference,       // after "&" in text
    };
    Kind kind = None;
    qsizetype wordStart = 0;   // document position where the word being typed starts
    QByteArray word;           // the bytes typed of it so far
    QByteArray element;        // the tag's element name, as written
    QByteArray attribute;      // for a value: its attribute's name
    QByteArrayList present;    // the attributes the tag has already (lower case)
    QByteArray property;       // for a CSS value: its property (lower case)
    QByteArray folder;         // for a path: the folder part typed before the word ("img/")
};

CaretContext ContextAt(const CaretText &t);
