/*
 * Maps entity ids to modification times in one list sorted by id without duplicates. Lookups and
 * range cuts are binary searches and rely on that order, which insert() maintains.
 * toEntityPageList() cuts the list into pages, each with its first and last id and a SHA-1 digest,
 * so two sides can compare pages instead of single entries.
 */
#include "sync/EntityIdToLastModifiedMap.h"

#include <QCryptographicHash>
#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>

namespace {

using Entry = EntityIdToLastModifiedMap::Entry;

// Gives the first entry whose id is not below entityId, or the end if there is none, so callers
// must rule out the end before dereferencing.
QList<Entry>::const_iterator lowerBound(const QList<Entry> &entries, qint64 entityId)
{
    return std::lower_bound(entries.cbegin(), entries.cend(), entityId,
                            [](const Entry &entry, qint64 id) { return entry.entityId < id; });
}

// The digest input of one entry: id then time, each as 8 little-endian two's-complement bytes. Clients compute
// the same bytes, so this layout is fixed.
constexpr qsizetype kEntryDigestBytes = 16;

void writeEntry(const Entry &entry, char *bytes)
{
    qToLittleEndian<qint64>(entry.entityId, bytes);
    qToLittleEndian<qint64>(entry.lastModifiedUtcMillis, bytes + 8);
}

} // namespace

void EntityIdToLastModifiedMap::insert(qint64 entityId, qint64 lastModifiedUtcMillis)
{
    const Entry entry{entityId, lastModifiedUtcMillis};
    // Ascending input is appended without a search. It also ensures that the search below finds an
    // entry, because the last id is then at least entityId.
    if (m_entries.isEmpty() || m_entries.constLast().entityId < entityId) {
        m_entries.append(entry);
        return;
    }
    const auto position = lowerBound(m_entries, entityId);
    // Kept as an index because changing the list may detach it and invalidate the iterator. With
    // ids 3, 5, 9, inserting 7 gives index 2, before 9, while inserting 5 replaces the entry at
    // index 1.
    const qsizetype index = position - m_entries.cbegin();
    if (position->entityId == entityId) {
        m_entries[index] = entry;
    } else {
        m_entries.insert(index, entry);
    }
}

bool EntityIdToLastModifiedMap::contains(qint64 entityId) const
{
    const auto position = lowerBound(m_entries, entityId);
    return position != m_entries.cend() && position->entityId == entityId;
}

qint64 EntityIdToLastModifiedMap::value(qint64 entityId, qint64 defaultValue) const
{
    const auto position = lowerBound(m_entries, entityId);
    return position != m_entries.cend() && position->entityId == entityId ? position->lastModifiedUtcMillis
                                                                           : defaultValue;
}

FlatSet<qint64> EntityIdToLastModifiedMap::entityIds() const
{
    QList<qint64> ids;
    ids.reserve(m_entries.size());
    for (const Entry &entry : m_entries) {
        ids.append(entry.entityId);
    }
    return FlatSet<qint64>(ids);
}

EntityIdToLastModifiedMap EntityIdToLastModifiedMap::subMap(const EntityIdRange &range) const
{
    EntityIdToLastModifiedMap result;
    if (range.isReversed()) {
        return result;
    }
    const auto first = lowerBound(m_entries, range.firstEntityId());
    // Points just past the last id in range. With ids 3, 5, 9 and the range 4..8, first is at 5
    // and last at 9, so only 5 is copied.
    const auto last = std::upper_bound(first, m_entries.cend(), range.lastEntityId(),
                                       [](qint64 id, const Entry &entry) { return id < entry.entityId; });
    result.m_entries = QList<Entry>(first, last);
    return result;
}

EntityPageList EntityIdToLastModifiedMap::toEntityPageList(qsizetype entitiesPerPage) const
{
    // A page always takes at least one entry, so sizes of 1 or less (a peer may send any) give one-entry pages.
    const qsizetype pageSize = std::max<qsizetype>(entitiesPerPage, 1);
    EntityPageList pages;
    // The extra one leaves room for a partial last page: 10 entries at 4 per page give 10 / 4 + 1
    // = 3.
    pages.reserve(m_entries.size() / pageSize + 1);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // A page's entries go to the digest in one piece: entry by entry, the calls would cost more than the hashing.
    QVarLengthArray<char, 128 * kEntryDigestBytes> pageBytes;
    for (qsizetype first = 0; first < m_entries.size(); first += pageSize) {
        // Taking the minimum with the remaining count keeps the sum from overflowing for a huge
        // page size. With 10 entries at 4 per page, the pages cover indexes 0-3, 4-7 and 8-9.
        const qsizetype end = first + std::min(pageSize, m_entries.size() - first);
        // Up to 128 entries fit in the buffer's inline storage; larger pages move it to the heap.
        pageBytes.resize((end - first) * kEntryDigestBytes);
        for (qsizetype i = first; i < end; ++i)
            writeEntry(m_entries.at(i), pageBytes.data() + (i - first) * kEntryDigestBytes);
        // Without the reset, a digest would also cover the pages before it.
        hash.reset();
        hash.addData(QByteArrayView(pageBytes.data(), pageBytes.size()));
        // The bounds are ids that are present, so gaps between neighbouring pages belong to
        // neither.
        pages.append(EntityPage(m_entries.at(first).entityId, m_entries.at(end - 1).entityId, hash.result()));
    }
    return pages;
}

QString EntityIdToLastModifiedMap::toString() const
{
    QString text = QStringLiteral("EntityIdToLastModifiedMap[");
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (i > 0) {
            text += QStringLiteral(", ");
        }
        text += QString::number(m_entries.at(i).entityId) + QLatin1Char(':')
            + QString::number(m_entries.at(i).lastModifiedUtcMillis);
    }
    return text + QLatin1Char(']');
}
