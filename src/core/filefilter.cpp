#include "filefilter.h"
#include <QStringList>

QString FilterStringToQt(const QString &filter)
{
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts[i];
        if (name.isEmpty()) break;   // the "||" that ends the list
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString &p : patterns)
            if (p == "*.*") p = "*";   // every file, with or without a dot
        // The name's own "(…)" lists the patterns with ";", which QFileDialog would not parse.
        QString label = name;
        const int paren = label.lastIndexOf(" (");
        if (paren > 0 && label.endsWith(')')) label.truncate(paren);
        out << QStringLiteral("%1 (%2)").arg(label, patterns.join(' '));
    }
    return out.join(";;");
}
