/*
 * Keeps one heap-allocated entry per key, created on the key's first sample, and sorts plain
 * pointers to the entries on request.
 */
#include "misc/DurationStats.h"

#include <algorithm>

void DurationStats::add(int key, qint64 nanos)
{
    std::unique_ptr<DurationStatsEntry> &entry = m_entries[key];
    // For a new key operator[] has just inserted a null pointer, so the entry is made before its
    // first use.
    if (!entry)
        entry = std::make_unique<DurationStatsEntry>(key);
    entry->add(nanos);
}

QList<const DurationStatsEntry *> DurationStats::sortedEntries() const
{
    // These pointers survive later add() calls, since a rehash of the map does not move the
    // entries.
    QList<const DurationStatsEntry *> entries;
    entries.reserve(qsizetype(m_entries.size()));
    for (const auto &[key, entry] : m_entries)
        entries.append(entry.get());
    std::sort(entries.begin(), entries.end(), [](const DurationStatsEntry *a, const DurationStatsEntry *b) {
        // Equal totals by key, so that the logged table does not shuffle between runs.
        if (a->totalNanos() != b->totalNanos())
            return a->totalNanos() > b->totalNanos();
        return a->key() < b->key();
    });
    return entries;
}

void DurationStats::clear()
{
    m_entries.clear();
}
