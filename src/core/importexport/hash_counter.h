#pragma once
// THashCounter: names with counts, in the order of first insertion. A name is found without
// regard to letter case; a new name starts at 1 whatever the change asked for.

#include <QList>
#include <QString>
#include <QStringList>

class THashCounter {
public:
    static constexpr int kStartValue = 1;

    // Adds delta to the name's count, or appends the name with the starting value. True on success.
    bool ChangeValue(const QString &name, int delta);
    bool Increment(const QString &name) { return ChangeValue(name, 1); }
    // The name with the highest count; among equal counts the one inserted first. Empty when there
    // are no names. log: one line per name.
    QString GetHighestName(bool log = true) const;

    int count() const { return int(m_names.size()); }
    const QStringList &names() const { return m_names; }
    // The count of the name (found without regard to case), 0 when absent.
    int value(const QString &name) const;
    void clear();

private:
    int indexOf(const QString &name) const;
    QStringList m_names;
    QList<int> m_counts;
};
