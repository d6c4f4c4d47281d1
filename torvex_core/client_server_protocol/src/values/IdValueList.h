#pragma once

#include <QList>
#include <QMap>
#include <QtGlobal>

#include <algorithm>
#include <initializer_list>
#include <utility>

// Values by id, ids ascending and each once, kept as one list: what the id-keyed answers hold and write in
// that order. A server filling an answer of thousands of entries appends them into one reserved block instead of
// allocating a map node per entry; readers that look values up take the map form.
template <typename V>
class IdValueList
{
public:
    using Entry = std::pair<qint64, V>;
    using const_iterator = typename QList<Entry>::const_iterator;

    IdValueList() = default;
    // As a map of the same entries would hold them: sorted, a repeated id's last value kept.
    IdValueList(std::initializer_list<Entry> entries)
        : IdValueList(QMap<qint64, V>(entries))
    {
    }
    IdValueList(const QMap<qint64, V> &map)
    {
        m_entries.reserve(map.size());
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            m_entries.emplaceBack(it.key(), it.value());
    }

    // Entries of distinct ids in any order, sorted here once.
    static IdValueList fromDistinctIds(QList<Entry> entries)
    {
        const auto byId = [](const Entry &left, const Entry &right) { return left.first < right.first; };
        if (!std::is_sorted(entries.cbegin(), entries.cend(), byId))
            std::sort(entries.begin(), entries.end(), byId);
        IdValueList list;
        list.m_entries = std::move(entries);
        return list;
    }

    void reserve(qsizetype size) { m_entries.reserve(size); }
    // For ids that come ascending, as the engine's id sets give them.
    void append(qint64 id, V value)
    {
        Q_ASSERT(m_entries.isEmpty() || m_entries.constLast().first < id);
        m_entries.emplaceBack(id, std::move(value));
    }
    // An id in any order: a present id's value is replaced, as a map's insert does. Ascending ids append; any
    // other moves the entries after it, which only peers that ignore the order cause.
    void insert(qint64 id, const V &value)
    {
        if (m_entries.isEmpty() || m_entries.constLast().first < id) {
            m_entries.emplaceBack(id, value);
            return;
        }
        const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                                         [](const Entry &entry, qint64 key) { return entry.first < key; });
        if (at->first == id)
            at->second = value;
        else
            m_entries.insert(at, Entry(id, value));
    }

    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const_iterator begin() const { return m_entries.cbegin(); }
    const_iterator end() const { return m_entries.cend(); }

    QMap<qint64, V> toMap() const
    {
        QMap<qint64, V> map;
        for (const Entry &entry : m_entries)
            map.insert(map.cend(), entry.first, entry.second);
        return map;
    }

    bool operator==(const IdValueList &other) const { return m_entries == other.m_entries; }

private:
    QList<Entry> m_entries;
};
