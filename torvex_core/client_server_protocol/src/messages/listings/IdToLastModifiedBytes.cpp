/*
 * Converts an id-to-last-modified map to bytes and back by way of a QMap, the form
 * NetworkMessageUtil encodes.
 */
#include "messages/listings/IdToLastModifiedBytes.h"

#include "impl/NetworkMessageUtil.h"

#include <QMap>

namespace client_server_protocol {

using client_server_protocol_impl::NetworkMessageUtil;

QByteArray IdToLastModifiedBytes::toByteArray(const EntityIdToLastModifiedMap &map)
{
    // QMap keeps one value per key, so if an id came twice the later entry would win.
    QMap<qint64, qint64> pairs;
    for (const EntityIdToLastModifiedMap::Entry &entry : map)
        pairs.insert(entry.entityId, entry.lastModifiedUtcMillis);
    return NetworkMessageUtil::toByteArray(pairs);
}

bool IdToLastModifiedBytes::fromByteArray(const QByteArray &bytes, EntityIdToLastModifiedMap *target)
{
    QMap<qint64, qint64> pairs;
    if (!NetworkMessageUtil::fromByteArray(bytes, &pairs))
        return false;
    // Filled apart and assigned last: the target's earlier content is replaced, not merged, and an
    // empty input leaves it empty.
    EntityIdToLastModifiedMap map;
    map.reserve(pairs.size());
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it)
        map.insert(it.key(), it.value());
    *target = map;
    return true;
}

} // namespace client_server_protocol
