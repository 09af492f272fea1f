#pragma once
// Lines of a long loop collected and written to the program log in blocks, so that a statement
// of many thousand rows does not wait for one flush per line. Nothing is collected while no log
// is open.

#include <QString>
#include <QStringList>

class LogBuffer {
public:
    explicit LogBuffer(int blockSize = 1000);
    ~LogBuffer();
    LogBuffer(const LogBuffer &) = delete;
    LogBuffer &operator=(const LogBuffer &) = delete;

    // Whether lines are wanted at all (a log is open); callers skip formatting otherwise.
    bool active() const { return m_active; }
    void add(const QString &line);
    // Writes what is collected.
    void flush();

private:
    QStringList m_lines;
    int m_blockSize;
    bool m_active;
};
