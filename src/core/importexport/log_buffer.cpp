#include "log_buffer.h"

#include "common/log_routines.h"

LogBuffer::LogBuffer(int blockSize) : m_blockSize(blockSize), m_active(IsLogOpen()) {}

LogBuffer::~LogBuffer() { flush(); }

void LogBuffer::add(const QString &line)
{
    if (!m_active)
        return;
    m_lines.append(line);
    if (m_lines.size() >= m_blockSize)
        flush();
}

void LogBuffer::flush()
{
    if (m_lines.isEmpty())
        return;
    WriteLogLines(m_lines);
    m_lines.clear();
}
