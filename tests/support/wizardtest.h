#pragma once
#include "core/profilestore.h"
#include "core/wizardcontext.h"
#include "editor/dialogsupport.h"
#include "framework/updowncontrol.h"
#include "support/fakes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>
#include <vector>

// The numbers of the controls inside `root` that Tab visits, in order from
// `root` on (an editable combo counts once).
inline std::vector<int> ControlTabOrder(const QWidget *root)
{
    std::vector<int> ids;
    const QWidget *w = root;
    while ((w = w->nextInFocusChain()) != root) {
        if (!root->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus)) continue;
        const QWidget *control = qobject_cast<QComboBox *>(w->parentWidget()) ? w->parentWidget() : w;
        bool numbered = false;
        const int id = control->objectName().toInt(&numbered);
        if (numbered && (ids.empty() || ids.back() != id)) ids.push_back(id);
    }
    return ids;
}

// The colour chooser's answer for the next Change button: the named colour
// picked from its list, then OK (or Cancel).
inline void ChooseColorNext(ScriptedDialogs &dialogs, const char *name, bool ok = true)
{
    dialogs.steps << [name, ok](QDialog &chooser) {
        auto *list = DialogItem<QListWidget>(&chooser, 1009);
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).first());
        ok ? chooser.accept() : chooser.reject();
    };
}

// What the tests of a wizard dialog share: an in-memory profile, scripted
// message boxes and file dialogs, and the dialog's controls found by number.
class WizardDialogTest : public ::testing::Test {
protected:
    // A saved document with Relative Paths on and lower-case tags.
    WizardContext Context() { return WizardContext{store, "/web/site/index.htm", 0, true, false}; }

    template <class W = QWidget> static W *Item(const QWidget *dlg, int id)
    {
        W *w = DialogItem<W>(dlg, id);
        EXPECT_TRUE(w) << id;
        return w;
    }
    static bool Ticked(const QWidget *dlg, int id) { return Item<QCheckBox>(dlg, id)->isChecked(); }
    static void Click(const QWidget *dlg, int id) { Item<QAbstractButton>(dlg, id)->click(); }
    static QString Text(const QWidget *dlg, int id) { return Item<QLineEdit>(dlg, id)->text(); }
    static void SetText(const QWidget *dlg, int id, const QString &text) { Item<QLineEdit>(dlg, id)->setText(text); }
    static QString ComboText(const QWidget *dlg, int id) { return Item<QComboBox>(dlg, id)->currentText(); }
    static void SetComboText(const QWidget *dlg, int id, const QString &text)
    {
        Item<QComboBox>(dlg, id)->setEditText(text);
    }
    // The control that has the focus, an editable combo rather than its edit.
    static QWidget *FocusOf(const QWidget *dlg)
    {
        QWidget *w = dlg->focusWidget();
        return w && qobject_cast<QComboBox *>(w->parentWidget()) ? w->parentWidget() : w;
    }
    static std::vector<int> TabOrder(const QWidget *dlg) { return ControlTabOrder(dlg); }
    static QColor SwatchColor(const QWidget *dlg, int id) { return Item(dlg, id)->palette().color(QPalette::Window); }

    // A checkbox and the controls it enables.
    struct Dependents {
        int box;
        std::vector<int> controls;
    };
    // After opening on `flags`: each box of `table` shows its bit, and each
    // dependent control is enabled exactly while its box is ticked.
    static void ExpectInLine(const QWidget *dlg, const CheckFlagEntry *table, uint32_t flags,
                             const std::vector<Dependents> &dependents)
    {
        for (const CheckFlagEntry *row = table; row->controlId != kEndOfFlagTable; ++row)
            EXPECT_EQ(Ticked(dlg, row->controlId), (flags & row->flag) != 0) << flags << " " << row->controlId;
        for (const Dependents &d : dependents)
            for (int id : d.controls) EXPECT_EQ(Item(dlg, id)->isEnabled(), Ticked(dlg, d.box)) << flags << " " << id;
    }
    // The width and height spins (1056, 1053) have the range their Percent
    // boxes (1103, 1104) call for.
    static void ExpectPercentRanges(const QWidget *dlg)
    {
        for (auto [box, spin] : {std::pair{1103, 1056}, std::pair{1104, 1053}}) {
            EXPECT_EQ(Item<UpDownControl>(dlg, spin)->minimum(), 1) << spin;
            EXPECT_EQ(Item<UpDownControl>(dlg, spin)->maximum(), Ticked(dlg, box) ? 100 : 32767) << spin;
        }
    }
    static void ExpectRange(const QWidget *dlg, int spin, int minimum, int maximum)
    {
        EXPECT_EQ(Item<UpDownControl>(dlg, spin)->minimum(), minimum) << spin;
        EXPECT_EQ(Item<UpDownControl>(dlg, spin)->maximum(), maximum) << spin;
    }

    MemoryProfileStore store;
    ScriptedMessages messages;
    ScriptedFileDialogs files;
};
