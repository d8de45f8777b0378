/*
 * Builds the main window's toolbars from one table and keeps their layout between runs.
 * CreateToolbars has to come first: it gives each bar the object name by which FindToolbar, and
 * Qt's saveState and restoreState, find it again, and RegisterToolbarCommands skips bars that do
 * not exist yet. The window owns the bars, while their buttons are actions handed in by the
 * caller. SaveBarState and RestoreBarState share one blob format, so a change to one needs the
 * same change in the other.
 */
#include "toolbars.h"
#include "core/commandids.h"
#include "core/profilestore.h"
#include "framework/commandrouting.h"
#include "framework/commandtable.h"
#include <QAction>
#include <QDataStream>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The bars are docked in this order, and startsRow breaks the row before its bar: File and Edit
// share the first row, Style and Breaks the second, Objects and Custom Tags the third. The object
// names are part of the saved layout, so after a rename an older layout no longer places that bar.
const QList<ToolbarInfo> kToolbars = {
    {2000, "FileBar", "File", true, false, ID_VIEW_FILE_BAR,
     {ID_FILE_NEW, ID_FILE_NEW_WIZARD, 0, ID_FILE_OPEN, 0, ID_FILE_SAVE, ID_FILE_SAVE_ALL, 0, ID_FILE_PRINT,
      ID_FILE_PRINT_PREVIEW, 0, ID_FILE_TEST_PAGE, ID_FILE_CHECK_PAGE}},
    {2003, "EditBar", "Edit", false, false, ID_VIEW_EDIT_BAR,
     {ID_EDIT_UNDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_EDIT_FIND, 0, ID_EDIT_INSERT_DATE,
      ID_EDIT_INSERT_TIME, 0, ID_EDIT_UPPERCASE, ID_EDIT_LOWERCASE, 0, ID_EDIT_STRIP_TAGS, ID_EDIT_CONVERT_SLASHES}},
    {2002, "StyleBar", "Style", false, true, ID_VIEW_STYLE_BAR,
     {ID_STYLE_HEADING1, ID_STYLE_HEADING2, ID_STYLE_HEADING3, ID_STYLE_HEADING4, ID_STYLE_HEADING5,
      ID_STYLE_HEADING6, 0, ID_STYLE_BOLD, ID_STYLE_ITALIC, ID_STYLE_UNDERLINE, 0, ID_STYLE_FONT, 0, ID_STYLE_BIG,
      ID_STYLE_SMALL, ID_STYLE_STRIKEOUT, ID_STYLE_SUBSCRIPT, ID_STYLE_SUPERSCRIPT, 0, ID_STYLE_BLOCKQUOTE,
      ID_STYLE_PREFORMAT, 0, ID_STYLE_CENTER, 0, ID_STYLE_COMMENT}},
    {2004, "BreaksBar", "Breaks", false, false, ID_VIEW_BREAKS_BAR, {ID_BREAK_PARAGRAPH, ID_BREAK_LINE, ID_BREAK_RULE}},
    {2005, "ObjectsBar", "Objects", false, true, ID_VIEW_OBJECTS_BAR,
     {ID_OBJECT_CHARACTER, ID_OBJECT_COLOR_CODE, 0, ID_OBJECT_DYNAMIC_IMAGE, ID_OBJECT_IMAGE, ID_OBJECT_LINK,
      ID_OBJECT_MARQUEE, 0, ID_OBJECT_FORM, ID_OBJECT_FORM_INPUT, ID_OBJECT_FORM_SELECT, 0, ID_OBJECT_FRAME,
      ID_OBJECT_FRAMESET, ID_OBJECT_NOFRAMES, 0, ID_LIST_ORDERED, ID_LIST_UNORDERED, ID_LIST_MENU, ID_LIST_DIRECTORY,
      ID_LIST_DEFINITION, ID_LIST_DEF_DESCRIPTION, ID_LIST_DEF_TERM, ID_LIST_ITEM, 0, ID_OBJECT_TABLE,
      ID_TABLE_CAPTION, ID_TABLE_DATA, ID_TABLE_HEADING, ID_TABLE_ROW}},
    {IDR_CUSTOM_TAGS_BAR, "CustomTagsBar", "Custom Tags", false, false, ID_VIEW_CUSTOM_BAR, {ID_CUSTOM_EDIT_LIST}},
};

// Icons of the desktop theme that show the same standard commands.
const QHash<QString, QString> kThemeIcons = {
    {"file-new", "document-new"},     {"file-open", "document-open"},
    {"file-save", "document-save"},   {"file-print", "document-print"},
    {"file-print-preview", "document-print-preview"},
    {"edit-undo", "edit-undo"},       {"edit-cut", "edit-cut"},
    {"edit-copy", "edit-copy"},       {"edit-paste", "edit-paste"},
    {"edit-find", "edit-find"},
};

const QString kLayoutSection = QStringLiteral("Toolbars\\Toolbars");
const QString kLayoutName = QStringLiteral("Layout");
const QString kStatusBarName = QStringLiteral("Status Bar");

// The stored blob: a mark of ours and a checksum around QMainWindow's state, so
// a damaged or foreign value is refused before Qt parses it. The version number
// goes into Qt's state; raise it when the set of bars changes its meaning.
constexpr quint32 kLayoutMark = 0x4d51544c;   // "MQTL"
// restoreState refuses a state saved under another number, so raising this drops the layouts
// stored before and the bars keep the places CreateToolbars gave them.
constexpr int kLayoutVersion = 1;

// Buttons show their tooltips but leave the status bar's message alone.
class NoStatusTips : public QObject {
public:
    using QObject::QObject;
    // True ends the event at the bar; otherwise it would travel up to the main window, which shows
    // the tip in its status bar.
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::StatusTip; }
};

// Gives nullptr when the window has no status bar. Only direct children count, so one that sits
// inside some other child widget is not taken for the window's own.
QStatusBar *StatusBarOf(const QMainWindow *win)
{
    // statusBar() would create one.
    return win->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

const QList<ToolbarInfo> &ToolbarTable() { return kToolbars; }

QIcon CommandIcon(const char *iconName)
{
    if (!iconName || !*iconName) return {};
    const QString name = QString::fromLatin1(iconName);
    const QString path = QStringLiteral(":/icons/%1.svg").arg(name);
    const QIcon own = QFile::exists(path) ? QIcon(path) : QIcon();
    const auto theme = kThemeIcons.constFind(name);
    // The program's own picture is the fallback for a theme that lacks the icon: "file-save" asks
    // the theme for "document-save" first, while a name outside the table uses the own picture
    // alone.
    return theme == kThemeIcons.constEnd() ? own : QIcon::fromTheme(*theme, own);
}

QList<QToolBar *> CreateToolbars(QMainWindow *win, const std::function<QAction *(int)> &actionFor)
{
    QList<QToolBar *> bars;
    // One filter object serves all the bars, and the window deletes it.
    auto *noStatusTips = new NoStatusTips(win);
    for (const ToolbarInfo &info : kToolbars) {
        auto *bar = new QToolBar(QString::fromUtf8(info.title), win);
        bar->setObjectName(QString::fromLatin1(info.objectName));
        bar->setAllowedAreas(Qt::AllToolBarAreas);
        bar->setMovable(true);
        bar->setFloatable(true);
        bar->installEventFilter(noStatusTips);
        for (int id : info.buttons) {
            if (id == 0) {
                bar->addSeparator();
                continue;
            }
            QAction *a = actionFor(id);
            if (!a) continue;
            // The icon is set on the action, not on this bar's button, so it goes wherever the
            // action is used; an icon the action already has is kept.
            if (a->icon().isNull())
                if (const CommandInfo *c = FindCommand(id)) a->setIcon(CommandIcon(c->icon));
            bar->addAction(a);
        }
        if (info.startsRow) win->addToolBarBreak(Qt::TopToolBarArea);
        win->addToolBar(Qt::TopToolBarArea, bar);
        // Only the starting value: a layout restored afterwards brings its own visibility.
        bar->setVisible(info.shownOnFirstStart);
        bars << bar;
    }
    return bars;
}

QToolBar *FindToolbar(const QMainWindow *win, int resourceId)
{
    for (const ToolbarInfo &info : kToolbars)
        if (info.resourceId == resourceId)
            return win->findChild<QToolBar *>(QString::fromLatin1(info.objectName));
    return nullptr;
}

void RegisterToolbarCommands(CommandMap &commands, QMainWindow *win)
{
    for (const ToolbarInfo &info : kToolbars) {
        QToolBar *bar = FindToolbar(win, info.resourceId);
        if (!bar) continue;   // a bar that was not made leaves its command disabled
        // Both lambdas keep the bar's pointer, so these commands must not be run or updated once
        // the window has deleted its bars.
        commands.On(info.viewCommand, [bar] { bar->setVisible(bar->isHidden()); });
        // isHidden, not isVisible: the answer must not depend on the main window being on screen.
        commands.OnUpdate(info.viewCommand, [bar](CommandState &s) { s.checked = !bar->isHidden(); });
    }
}

void SaveBarState(const QMainWindow *win, ProfileStore &store)
{
    const QByteArray state = win->saveState(kLayoutVersion);
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    // The stream version is fixed on both sides, so the bytes do not change with the Qt the
    // program is built against. The checksum is widened to quint32 because RestoreBarState reads
    // 32 bits for it.
    out.setVersion(QDataStream::Qt_6_0);
    out << kLayoutMark << quint32(qChecksum(state)) << state;
    store.WriteProfileBinary(kLayoutSection, kLayoutName, blob);
    // Stored apart from the blob, since Qt's state covers toolbars and dock widgets but not the
    // status bar. 1 means shown; without a status bar, the value stored earlier stays.
    if (QStatusBar *sb = StatusBarOf(win)) store.WriteProfileInt(kLayoutSection, kStatusBarName, sb->isHidden() ? 0 : 1);
}

bool RestoreBarState(QMainWindow *win, const ProfileStore &store)
{
    // The default of -1 stands for nothing stored; it and other values besides 0 and 1 leave the
    // status bar as it is. The return value speaks for the toolbar blob only.
    const int statusBarShown = store.GetProfileInt(kLayoutSection, kStatusBarName, -1);
    QStatusBar *sb = StatusBarOf(win);
    if (sb && (statusBarShown == 0 || statusBarShown == 1)) sb->setHidden(statusBarShown == 0);

    const QByteArray blob = store.GetProfileBinary(kLayoutSection, kLayoutName);
    if (blob.isEmpty()) return false;
    QDataStream in(blob);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 mark = 0, checksum = 0;
    in >> mark >> checksum;
    // Tested before the byte array is read, so that bytes of a foreign value are not taken for its
    // length.
    if (in.status() != QDataStream::Ok || mark != kLayoutMark) return false;
    QByteArray state;
    in >> state;
    // A blob cut short fails the status test, one with extra bytes fails atEnd, and changed bytes
    // in the state show up in the checksum.
    if (in.status() != QDataStream::Ok || !in.atEnd() || checksum != qChecksum(state)) return false;
    // Qt checks the whole state before it applies any of it.
    return win->restoreState(state, kLayoutVersion);
}
