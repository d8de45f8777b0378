/*
 * Turns a list of font families into a sorted list without empty names or repeats.
 */
#include "fontfaces.h"
#include <QSet>
#include <algorithm>

QStringList UniqueFaceNames(const QStringList &families)
{
    QStringList faces;
    QSet<QString> seen;
    for (const QString &face : families) {
        if (face.isEmpty()) continue;
        // Names that differ only in case share a key, so of Arial and ARIAL the first met is kept.
        const QString key = face.toCaseFolded();
        if (seen.contains(key)) continue;
        seen.insert(key);
        faces.append(face);
    }
    std::stable_sort(faces.begin(), faces.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return faces;
}
