/*
 * Counts samples and sums them in nanoseconds, dividing only when milliseconds are asked for, so
 * that short samples still add up.
 */
#include "misc/DurationStatsEntry.h"

DurationStatsEntry::DurationStatsEntry(int key)
    : m_key(key)
{
}

qint64 DurationStatsEntry::totalMillis() const
{
    return m_totalNanos / 1000000;
}

void DurationStatsEntry::add(qint64 nanos)
{
    ++m_count;
    m_totalNanos += nanos;
}
