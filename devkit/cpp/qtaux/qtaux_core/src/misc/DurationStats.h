#pragma once

#include "misc/DurationStatsEntry.h"

#include <QList>

#include <memory>
#include <unordered_map>

// Sums durations per integer key (such as the time spent on each message type) and lists the keys by
// their total. Belongs to one thread.
class DurationStats
{
public:
    DurationStats() = default;
    DurationStats(const DurationStats &) = delete;
    DurationStats &operator=(const DurationStats &) = delete;

    void add(int key, qint64 nanos);
    // Largest total first (equal totals by key); the entries stay owned by this object and live until clear().
    QList<const DurationStatsEntry *> sortedEntries() const;
    void clear();

private:
    std::unordered_map<int, std::unique_ptr<DurationStatsEntry>> m_entries;
};
