#pragma once
#include <QKeySequence>
#include <QList>
#include <QString>

// One row per command: the menu text (with "&" mnemonic, without the key),
// the status-bar prompt, the tooltip and the icon's resource name.
struct CommandInfo {
    int id;
    const char *menuText;   // MenuText() adds the key
    const char *prompt;
    const char *tooltip;
    const char *icon;   // file name below :/icons, without ".svg"; empty for none
};

const QList<CommandInfo> &CommandTable();
const CommandInfo *FindCommand(int id);   // nullptr for an unknown id

// Accelerator table 128: several keys may issue one command. A menu shows
// the one marked onMenu after the command's text.
struct Accelerator {
    QKeySequence key;
    int id;
    bool onMenu = false;
};
const QList<Accelerator> &AcceleratorTable();
QList<QKeySequence> AcceleratorsFor(int id);
QKeySequence MenuKey(int id);               // empty for a command whose menu shows no key
QString MenuText(const CommandInfo &command);   // "&Bold\tCtrl+B"

// A menu is a list of entries: a command, a separator, a popup with its items,
// the recent-file list, or the list of open document windows.
struct MenuEntry {
    // OptionalCommand: shown only where the main frame has a handler for it
    // (a part the build may leave out).
    enum Kind { Command, Separator, Popup, RecentFiles, WindowList, OptionalCommand } kind;
    int id = 0;                 // Command
    const char *text = nullptr; // Popup title, or a text replacing the command's own
    QList<MenuEntry> items;     // Popup
};
const QList<MenuEntry> &MainMenuLayout();      // menu 128: no document open
const QList<MenuEntry> &DocumentMenuLayout();  // menu 129: a document window is active

// Items shown with a radio mark, grouped so that one of each group is marked.
const QList<QList<int>> &RadioGroups();
