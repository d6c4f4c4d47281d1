#pragma once

#include <QtGlobal>

// The samples of one key in a DurationStats: how many there were and their sum.
class DurationStatsEntry
{
public:
    explicit DurationStatsEntry(int key);

    int key() const { return m_key; }
    qint64 count() const { return m_count; }
    qint64 totalNanos() const { return m_totalNanos; }
    // The total in whole milliseconds, truncated toward zero.
    qint64 totalMillis() const;

    void add(qint64 nanos);

private:
    int m_key;
    qint64 m_count = 0;
    qint64 m_totalNanos = 0;
};
