#include "dialogkeys.h"
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QRadioButton>

namespace {

// Alt+letter that reached a widget: the shortcut map found no mnemonic for it.
bool IsUnusedMnemonicKey(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods != Qt::AltModifier || e->text().size() != 1) return false;
    const int key = e->key();
    const bool plain = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
    return plain && e->text().at(0).toUpper() == QChar(key);
}

class DialogKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the pointer is compared: the filter sees every object's keys, the
        // preview engine's too, some of which have no type information to call through.
        if (event->type() != QEvent::KeyPress) return false;
        // An editable combo box has the focus and hands its keys to its line edit.
        QWidget *focus = QApplication::focusWidget();
        if (!focus || (watched != focus && !focus->findChildren<QObject *>().contains(watched))) return false;
        return qobject_cast<QDialog *>(focus->window()) && IsUnusedMnemonicKey(static_cast<QKeyEvent *>(event));
    }
};

// Only the checked button of its group takes Tab; the others are reached with
// the arrow keys, as in any radio group.
void GiveTabStop(QRadioButton *checked)
{
    for (QRadioButton *b : checked->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
        if (!b->autoExclusive()) continue;
        const int policy = b->focusPolicy();
        b->setFocusPolicy(Qt::FocusPolicy(b == checked ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
    }
}

} // namespace

void InstallDialogKeys(QObject *owner)
{
    QCoreApplication::instance()->installEventFilter(new DialogKeys(owner));
}

void TabToCheckedRadioButtons(QWidget *dialog)
{
    for (QRadioButton *b : dialog->findChildren<QRadioButton *>()) {
        if (!b->autoExclusive() || !b->parentWidget()) continue;
        QObject::connect(b, &QAbstractButton::toggled, b, [b](bool on) {
            if (on) GiveTabStop(b);
        });
        if (b->isChecked()) GiveTabStop(b);
    }
}
