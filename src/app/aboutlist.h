#pragma once
#include <QStringList>

// The names the About box lists from a "|"-separated text: the entries up to
// the first empty one (the "||" that ends the list; anything after it is not
// shown), sorted as a sorted list box sorts, without regard to case.
QStringList ThanksListNames(const QString &text);
