#pragma once
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QString;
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

// A checkbox with the numeric field it governs, as the wizards' width, height,
// loop and scroll rows are: the box enables the field and the row's other
// controls, and SetCheckFlags brings them into line through it.
struct NumberRow {
    QCheckBox *box;
    QLineEdit *edit;
    UpDownControl *spin;
    QWidget *field;       // the edit and its spin side by side, for the layout
    QCheckBox *percent;   // a size row's "Percent" box; null in a count row
};
// A width or height: box, field and "Percent" box, made in this Tab order; the
// Percent box switches the spin between 1-100 and 1-32767.
NumberRow MakeSizeRow(QWidget *dialog, const QString &text, int boxId, int editId, int spinId, int percentId);
// A count that may be 0, such as a loop count: box and field, the spin 0-32767.
NumberRow MakeCountRow(QWidget *dialog, const QString &text, int boxId, int editId, int spinId);
