#pragma once
// The command map of the main window: every menu entry, toolbar button and view link issues a
// command name; the map holds the handler of each name. Areas bind their commands without touching
// the main window:
//     CommandMap::instance().set("document-create", [](QObject *sender) { ... });
// The main window binds its own commands and "not yet available" notices with setDefault, which
// never replaces a handler an area has set (before or after the window was created).

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class CommandMap {
public:
    // sender: the menu entry (QAction), button or view that issued the command; may be nullptr.
    using Handler = std::function<void(QObject *sender)>;

    static CommandMap &instance();

    // Binds a handler (replaces any, also a default).
    void set(const QString &name, Handler handler);
    // Binds a handler unless one is bound already by set().
    void setDefault(const QString &name, Handler handler);
    void remove(const QString &name);
    bool has(const QString &name) const;
    // Whether the handler bound is a default of the main window (not an area's).
    bool isDefault(const QString &name) const;
    // Runs the handler; false when the name is not bound.
    bool run(const QString &name, QObject *sender = nullptr) const;
    QStringList names() const;
    // Forgets every handler (tests; a main window being destroyed removes only its defaults).
    void clear();
    void clearDefaults();

private:
    struct Entry {
        Handler handler;
        bool isDefault = false;
    };
    QHash<QString, Entry> m_entries;
};

// The notice of a command whose part of the program comes later.
void ShowNotYetAvailable();
QString NotYetAvailableText();
