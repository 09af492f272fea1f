#include "command_map.h"

#include "common/message_routines.h"

CommandMap &CommandMap::instance()
{
    static CommandMap map;
    return map;
}

void CommandMap::set(const QString &name, Handler handler) { m_entries.insert(name, {std::move(handler), false}); }

void CommandMap::setDefault(const QString &name, Handler handler)
{
    const auto it = m_entries.constFind(name);
    if (it != m_entries.constEnd() && !it->isDefault)
        return;
    m_entries.insert(name, {std::move(handler), true});
}

void CommandMap::remove(const QString &name) { m_entries.remove(name); }

bool CommandMap::has(const QString &name) const { return m_entries.contains(name); }

bool CommandMap::isDefault(const QString &name) const
{
    const auto it = m_entries.constFind(name);
    return it != m_entries.constEnd() && it->isDefault;
}

bool CommandMap::run(const QString &name, QObject *sender) const
{
    const auto it = m_entries.constFind(name);
    if (it == m_entries.constEnd() || !it->handler)
        return false;
    // A copy: the handler may rebind its own name while it runs.
    const Handler handler = it->handler;
    handler(sender);
    return true;
}

QStringList CommandMap::names() const { return m_entries.keys(); }

void CommandMap::clear() { m_entries.clear(); }

void CommandMap::clearDefaults()
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->isDefault)
            it = m_entries.erase(it);
        else
            ++it;
    }
}

QString NotYetAvailableText() { return QStringLiteral("Ta funkcja będzie dostępna w kolejnej wersji programu."); }

void ShowNotYetAvailable()
{
    ShowMessageDialog(QStringLiteral("Kasomir"), NotYetAvailableText(), mkMessage);
}
