#pragma once
// The layout of the main window's commands: the five menus with their entries, the navigation
// actions of the views and the toolbar's command names. Each entry names its command in the
// command map (command_map.h) and carries the object name of its menu entry.

#include <QList>
#include <QString>

enum class ShortcutSlot { None, Create, Modify, Delete, Fixed };

struct MenuInfo {
    QString objectName;    // "mnuDocument"
    QString caption;       // "&Płatność"
    QString assistantText; // said when the menu opens
    bool workingOnly;      // hidden on the start page
};

struct MenuEntry {
    QString menu;       // MenuInfo::objectName, or a submenu's object name
    QString objectName; // empty: a separator
    QString caption;
    QString command;    // command name of the command map
    QString hint;       // status-bar text
    ShortcutSlot shortcut = ShortcutSlot::None;
    QString fixedShortcut; // for ShortcutSlot::Fixed
    bool checkable = false;
    QString icon; // ShellIcon name or empty
};

struct SubmenuInfo {
    QString parent;     // menu object name
    QString objectName; // "mnuAssistant"
    QString caption;
};

// The views and their navigation actions (and toolbar buttons).
struct NavigationEntry {
    QString objectName;     // "actDocument"
    QString caption;        // toolbar text
    QString command;        // "view-documents"
    QString toolbarCommand; // "actDocumentExecute", as the animated toolbar sent it
    QString frame;          // "fraDocument"; empty for the help topics
    QString icon;
    QString hint;
};

struct FrameInfo {
    QString objectName; // "fraDocument"
    QString title;      // the view's title
    QString command;    // the command that shows it
};

const QList<MenuInfo> &MainMenus();
const QList<SubmenuInfo> &MainSubmenus();
// In menu order; separators have an empty objectName.
const QList<MenuEntry> &MainMenuEntries();
const QList<NavigationEntry> &NavigationEntries();
// The eight views, the start page first.
const QList<FrameInfo> &ViewFrames();
// The command of a toolbar command name ("actDocumentExecute" -> "view-documents"); empty for
// names the toolbar does not send.
QString CommandOfToolbarName(const QString &toolbarName);
// The four document sort entries, in the order of their settings keys.
QStringList DocumentOrderEntries();
