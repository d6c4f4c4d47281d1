#pragma once

#include "sets/FlatSet.h"
#include "sync/EntityIdRange.h"
#include "sync/EntityPageList.h"

#include <QList>
#include <QString>

// The entity ids of one room, ascending, each with the time the entity was last modified (UTC milliseconds).
// Kept as one sorted list: maps are filled in id order from the storage and then read in order.
class EntityIdToLastModifiedMap
{
public:
    struct Entry
    {
        qint64 entityId = 0;
        qint64 lastModifiedUtcMillis = 0;

        bool operator==(const Entry &other) const = default;
    };
    using const_iterator = QList<Entry>::const_iterator;

    EntityIdToLastModifiedMap() = default;

    // Replaces the time of an id that is present.
    void insert(qint64 entityId, qint64 lastModifiedUtcMillis);
    void reserve(qsizetype count) { m_entries.reserve(count); }

    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    bool contains(qint64 entityId) const;
    // The time of the id, or defaultValue when the id is absent.
    qint64 value(qint64 entityId, qint64 defaultValue = 0) const;
    const Entry &at(qsizetype index) const { return m_entries.at(index); }
    const_iterator begin() const { return m_entries.cbegin(); }
    const_iterator end() const { return m_entries.cend(); }

    FlatSet<qint64> entityIds() const;
    // The entries whose id the range contains; a reversed range selects none.
    EntityIdToLastModifiedMap subMap(const EntityIdRange &range) const;
    // Pages of entitiesPerPage entries each (the last one holds the rest); a size of 1 or less gives pages of one.
    EntityPageList toEntityPageList(qsizetype entitiesPerPage) const;

    bool operator==(const EntityIdToLastModifiedMap &other) const = default;
    QString toString() const;

private:
    QList<Entry> m_entries;
};
