#pragma once
#include <cstdint>

class QLineEdit;
class QWidget;
class UpDownControl;

// Numeric fields: a digits-only edit with an UpDownControl beside it.

// The edit of a numeric field; the UpDownControl made on it keeps it to digits.
QLineEdit *MakeNumberEdit(int id, QWidget *parent = nullptr);
// The number in `edit` read as a signed integer; 0 when it is empty or too
// large to be one.
int32_t ReadNumberField(const QLineEdit *edit);
// Shows `value` as it is, even outside the spin's range: a dialog reopens with
// exactly what was last accepted.
void SetNumberField(QLineEdit *edit, int32_t value);

// The edit and its spin side by side, sized for a number, to go into a layout.
QWidget *NumberFieldBox(QLineEdit *edit, UpDownControl *spin);

// The range of a width or height: 1-100 while its "Percent" box is ticked,
// 1-32767 otherwise.
void SetPercentRange(UpDownControl *spin, bool percent);
// The click handler of a "Percent" box: sets the range of the spin `spinId`.
void ConnectPercentBox(QWidget *dialog, int boxId, int spinId);
