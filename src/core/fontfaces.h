#pragma once
#include <QStringList>

// The face names a font list offers: one per family name, a name that differs
// from one already listed only in case is dropped, and the list is sorted as a
// sorted list box sorts (without regard to case). A family that the font
// database lists once per foundry ("Name [Foundry]") is offered by its name
// alone, which is what a face attribute can name. Both the Font wizard and the
// New Document Wizard's Font page fill their lists from QFontDatabase::families()
// through this.
QStringList UniqueFaceNames(const QStringList &families);
