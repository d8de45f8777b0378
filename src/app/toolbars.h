#pragma once
#include <QIcon>
#include <QList>
#include <functional>

class CommandMap;
class ProfileStore;
class QAction;
class QMainWindow;
class QToolBar;

// One dockable toolbar: its resource id, the object name its layout is saved
// under, its title (the caption while it floats), whether a first start shows
// it, whether it begins a row of its own, the command that shows and hides it, and its buttons (0 = a separator).
struct ToolbarInfo {
    int resourceId;
    const char *objectName;
    const char *title;
    bool shownOnFirstStart;
    bool startsRow;   // begins a new row at the top, so that all bars shown at once fit
    int viewCommand;
    QList<int> buttons;
};

// The six bars in the order they are created.
const QList<ToolbarInfo> &ToolbarTable();

// Resource id of the Custom Tags bar, whose custom tag buttons are added later.
constexpr int IDR_CUSTOM_TAGS_BAR = 2006;

// The picture of a command's button: ":/icons/<name>.svg", with the desktop
// theme's icon standing in for the standard file and edit commands. Null for
// an empty name or a missing picture.
QIcon CommandIcon(const char *iconName);

// Creates the bars of ToolbarTable() on `win`, all docked at the top, only the
// first-start ones shown. `actionFor` gives the action of a command id (the
// menus share it, so buttons follow its state); a button whose command has no
// action is left out. Actions without an icon get their command's icon.
QList<QToolBar *> CreateToolbars(QMainWindow *win, const std::function<QAction *(int)> &actionFor);

// The bar of `win` made for `resourceId`, nullptr if it was not created.
QToolBar *FindToolbar(const QMainWindow *win, int resourceId);

// View, Toolbars: each command shows or hides its bar and is checked while the
// bar is shown.
void RegisterToolbarCommands(CommandMap &commands, QMainWindow *win);

// The bar layout (side, order, floating position, visibility) and whether the
// status bar is shown, kept under "Toolbars\Toolbars".
void SaveBarState(const QMainWindow *win, ProfileStore &store);
// False, changing nothing, when nothing is stored or what is stored is damaged
// or not ours.
bool RestoreBarState(QMainWindow *win, const ProfileStore &store);
