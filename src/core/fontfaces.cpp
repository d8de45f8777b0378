/*
 * Reduces font family names to a sorted list of distinct faces: the foundry is cut off first, so
 * that families differing only in it meet as duplicates.
 */
#include "fontfaces.h"
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

// "Name [Foundry]" without its foundry.
static QString WithoutFoundry(const QString &family)
{
    // Anchored at the end and taking the blanks before the bracket: "Courier [Foo]" becomes
    // "Courier".
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    return QString(family).remove(foundry);
}

QStringList UniqueFaceNames(const QStringList &families)
{
    QStringList faces;
    QSet<QString> seen;
    for (const QString &family : families) {
        const QString face = WithoutFoundry(family);
        if (face.isEmpty()) continue;
        // The folded form serves only for comparison; the first spelling met is the one listed.
        const QString key = face.toCaseFolded();
        if (seen.contains(key)) continue;
        seen.insert(key);
        faces.append(face);
    }
    std::stable_sort(faces.begin(), faces.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return faces;
}
