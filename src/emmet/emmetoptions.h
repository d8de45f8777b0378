#pragma once
#include "core/pagemarkup.h"
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// What Emmet is told for one expansion: the program's options and the
// document's ways, so that its markup reads like every other insertion.
struct AbbreviationSettings {
    int tagCase = 0;                      // TagCase: Lower or Upper
    QString indent = QStringLiteral("\t");   // one level
    QString baseIndent;                   // before every line but the first
    QString newline = QStringLiteral("\r\n");
    PageMarkup markup = PageMarkup::Html5;
    QString lang = QStringLiteral("en");  // for the page skeleton "!"
};

// Emmet's output options and variables for `s`.
QVariantMap EmmetOptions(const AbbreviationSettings &s);
QVariantMap EmmetVariables(const AbbreviationSettings &s);

// One level of indent: a tab, or `tabSize` blanks where the nearest indented
// line (`nearbyIndent`, its leading blanks and tabs) starts with a blank.
QString IndentUnit(QByteArrayView nearbyIndent, int tabSize);

// An expansion with its fields (the places Tab goes to) taken out of the
// marked text Emmet gave: each field was between U+E000 and U+E001.
struct ExpansionText {
    struct Field {
        qsizetype start;    // in `text`, UTF-16 units
        qsizetype length;   // of its placeholder
        bool operator==(const Field &) const = default;
    };
    QString text;
    QList<Field> fields;   // in text order
};
ExpansionText TakeFields(const QString &marked);

// The selected text as the lines Wrap with Abbreviation hands to Emmet: split
// at every line end, trailing blanks dropped, and the indent that all lines
// with text share taken away, so that Emmet's own indent applies.
QStringList WrapLines(const QString &selected);

// A name alone ("div", "hello", "a:link"): Tab expands it only when it is an
// element or one of Emmet's snippets, so that a word in the text stays a word.
bool IsBareName(const QString &abbreviation);
