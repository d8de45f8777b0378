#include "datetimetext.h"
#include <QLocale>

// The C locale has the English names and never follows the user's settings.

QString FormatDateText(const QDate &date) { return QLocale::c().toString(date, u"dddd, MMMM dd, yyyy"); }

QString FormatTimeText(const QTime &time) { return QLocale::c().toString(time, u"HH:mm"); }
