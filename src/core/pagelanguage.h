#pragma once
#include <QString>

// The language part of a locale name ("de_CH.UTF-8" gives "de"), as a page's
// lang writes it; "en" for the C and POSIX locales and for none.
QString PageLanguage(const QString &localeName);

// The lang a new page gets: the system locale's language.
QString DefaultPageLanguage();
