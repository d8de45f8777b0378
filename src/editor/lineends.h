#pragma once
#include <QByteArray>
#include <QByteArrayView>

// Every line break in `text` (CR LF, a lone CR or a lone LF) becomes `lineEnd`,
// in one pass, so that pasting a large text costs what copying it does.
QByteArray WithLineEnds(QByteArrayView text, QByteArrayView lineEnd);
