#include "hash_counter.h"

#include "common/log_routines.h"

int THashCounter::indexOf(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool THashCounter::ChangeValue(const QString &name, int delta)
{
    const int i = indexOf(name);
    if (i < 0) {
        m_names.append(name);
        m_counts.append(kStartValue);
        return true;
    }
    m_counts[i] += delta;
    return true;
}

QString THashCounter::GetHighestName(bool log) const
{
    const bool writeLog = log && IsLogOpen();
    int best = -1;
    for (int i = 0; i < m_names.size(); ++i) {
        if (writeLog)
            WriteLog(QStringLiteral("THashCounter.GetHighestName - #%1 - \"%2\"=%3")
                         .arg(i)
                         .arg(m_names[i])
                         .arg(m_counts[i]));
        if (best < 0 || m_counts[i] > m_counts[best])
            best = i;
    }
    return best < 0 ? QString() : m_names[best];
}

int THashCounter::value(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? 0 : m_counts[i];
}

void THashCounter::clear()
{
    m_names.clear();
    m_counts.clear();
}
