#pragma once
#include "core/checkflags.h"
#include "core/colorcode.h"
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>

class ProfileStore;
class QAbstractButton;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct WizardContext;

// What every wizard dialog shares. Each control carries its number as its
// object name, so flag tables and tests find it by that number.

template <class W> W *WithId(W *widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}
template <class W = QWidget> W *DialogItem(const QWidget *dialog, int id)
{
    return dialog ? dialog->findChild<W *>(QString::number(id)) : nullptr;
}

// OK ("1", the default button) and Cancel ("2"), wired to accept() and reject().
QDialogButtonBox *MakeOkCancelButtons(QDialog *dialog);

// A label whose mnemonic gives `buddy` the focus, made beside it.
QLabel *MakeLabel(const QString &text, QWidget *buddy);

// A drop-down list of fixed `items`, in this order.
QComboBox *MakeDropDownList(int id, std::initializer_list<const char *> items, QWidget *parent);
// Selects item `index` of `list`; none when there is no such item.
void SelectListIndex(QComboBox *list, unsigned index);

// A push button of a dialog that Enter never presses: Enter stays with OK
// wherever the focus is.
QPushButton *MakeButton(int id, const QString &text, QWidget *parent);

// An editable, unsorted combo for a field with a history: the list changes only
// through AddToComboHistory, and what the user types is never completed from
// it; the history is offered by the drop-down.
QComboBox *MakeHistoryCombo(int id, QWidget *parent = nullptr);

// Histories (see combohistory.h): the combo's list is the history, newest first.
void LoadComboHistory(const ProfileStore &store, const QString &section, QComboBox *combo);
void AddToComboHistory(QComboBox *combo, const QString &text);
void SaveComboHistory(ProfileStore &store, const QString &section, const QComboBox *combo);

// Lets the user pick an existing file with the Open dialog and gives its path,
// made relative and given forward slashes as the options say. With Relative
// Paths on and an untitled document it first asks whether to go on with an
// absolute path. False (and `out` untouched) when the user says no or cancels.
bool BrowseForFile(int filterId, QString *out, QWidget *parent, const WizardContext &ctx);

// The click handler of a Browse button: BrowseForFile with `filterId` and, once
// a file is chosen, its path in `field`. `ctx` is the dialog's own and lives
// as long as the button.
void ConnectBrowse(QAbstractButton *button, int filterId, QComboBox *field, const WizardContext &ctx);
void ConnectBrowse(QAbstractButton *button, int filterId, QLineEdit *field, const WizardContext &ctx);

// The flags word from the dialog's checkboxes, by `table`. Null arguments do nothing.
void ReadCheckFlags(const QWidget *dialog, uint32_t *flags, const CheckFlagEntry *table);
// Ticks or clears each box of `table` by `flags` and then emits its clicked()
// signal, so the dialog's click handlers run in table order as if the user had
// clicked: that is what brings the dependent controls into line. Dialogs
// therefore connect their checkbox handlers to clicked().
void SetCheckFlags(QWidget *dialog, uint32_t flags, const CheckFlagEntry *table);

// A click handler that wizards share: while checkbox `boxId` is ticked the
// controls `dependentIds` are enabled, while it is clear they are disabled.
void ConnectEnabling(QWidget *dialog, int boxId, std::initializer_list<int> dependentIds);

// A failed check on OK: warns with string `messageId` and gives `control` the
// focus; the caller then stays open.
void RefuseField(QWidget *control, int messageId);

// Fills the whole of `control` with `color`, enabled or not.
void PaintColorSwatch(QWidget *control, COLORREF color);
QColor ToQColor(COLORREF color);
COLORREF ToColorRef(const QColor &color);

// A colour swatch and its "Change" button, for a dialog that keeps a working
// colour: the button runs the colour chooser on `*color`, and after OK the
// swatch shows the new colour and `changed` (when given) runs. The swatch shows
// `*color` from the start and stays filled whether enabled or not; the dialog
// places both controls and decides what enables the button.
struct ColorChoice {
    QFrame *swatch;
    QPushButton *change;
};
ColorChoice MakeColorChoice(QWidget *dialog, int swatchId, int changeId, const QString &changeText, COLORREF *color,
                            ProfileStore &store, std::function<void()> changed = {});
