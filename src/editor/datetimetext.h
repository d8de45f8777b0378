#pragma once
#include <QDate>
#include <QString>
#include <QTime>

// The texts of Insert Current Date and Insert Current Time, always with the
// English day and month names whatever the user's locale.

// "%A, %B %d, %Y": 1 March 2026 gives "Sunday, March 01, 2026".
QString FormatDateText(const QDate &date);

// "%H:%M": five past nine in the morning gives "09:05".
QString FormatTimeText(const QTime &time);
