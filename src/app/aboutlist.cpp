/*
 * Turns one "|"-separated string into sorted names: "b|A||c" gives A, b.
 */
#include "aboutlist.h"

QStringList ThanksListNames(const QString &text)
{
    QStringList names;
    for (const QString &entry : text.split('|')) {
        if (entry.isEmpty()) break;
        names << entry;
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}
