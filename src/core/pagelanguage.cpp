/*
 * Reduces a locale name to a lower-case language code, with English when no language can be read
 * from it.
 */
#include "pagelanguage.h"
#include <QLocale>

QString PageLanguage(const QString &localeName)
{
    // Each cut keeps what comes before its separator: "sr_RS@latin" becomes "sr_RS", then "sr".
    const QString language = localeName.section(u'.', 0, 0).section(u'@', 0, 0).section(u'_', 0, 0).section(u'-', 0, 0);
    if (language.isEmpty() || language == u"C" || language == u"POSIX") return QStringLiteral("en");
    return language.toLower();
}

QString DefaultPageLanguage() { return PageLanguage(QLocale::system().name()); }
