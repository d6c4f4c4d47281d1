/*
 * Computes a two-level SHA-1: the entries are laid out in one buffer in map order, each page of
 * them is hashed, and the page digests are hashed in turn. An empty map has no pages and gives the
 * digest of no data.
 */
#include "storage_cache/SummaryChecksum.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>

namespace storage_cache_impl {

QByteArray SummaryChecksum::ofMap(const EntityIdToLastModifiedMap &map, qint64 entitiesPerPage)
{
    const qsizetype pageSize = qsizetype(std::max<qint64>(entitiesPerPage, 1));
    constexpr qsizetype kEntryBytes = 16;
    // The entries as clients feed them: id, then time, 8 little-endian bytes each.
    QByteArray entryBytes(map.size() * kEntryBytes, Qt::Uninitialized);
    char *out = entryBytes.data();
    for (const EntityIdToLastModifiedMap::Entry &entry : map) {
        qToLittleEndian<qint64>(entry.entityId, out);
        qToLittleEndian<qint64>(entry.lastModifiedUtcMillis, out + 8);
        out += kEntryBytes;
    }
    QCryptographicHash summary(QCryptographicHash::Sha1);
    QCryptographicHash page(QCryptographicHash::Sha1);
    for (qsizetype first = 0; first < map.size(); first += pageSize) {
        // The last page may be short: 5 entries at 2 per page give pages of 32, 32 and 16 bytes.
        const qsizetype count = std::min(pageSize, map.size() - first);
        page.reset();
        page.addData(QByteArrayView(entryBytes.constData() + first * kEntryBytes, count * kEntryBytes));
        // The view points into the page hash, so it is used up before the next reset.
        summary.addData(page.resultView());
    }
    return summary.result();
}

} // namespace storage_cache_impl
