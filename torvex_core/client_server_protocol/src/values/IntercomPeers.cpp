/*
 * Builds the ordered set of room ids and searches and prints it.
 */
#include "values/IntercomPeers.h"

#include "prime/DebugStringBuilder.h"

#include <algorithm>

IntercomPeers::IntercomPeers(const QList<qint64> &roomIds)
    : m_roomIds(roomIds)
{
    // Sorting must come first, because unique drops only neighbouring repeats: 7, 3, 7 becomes 3,
    // 7, 7 and then 3, 7. The binary search in contains relies on this order.
    std::sort(m_roomIds.begin(), m_roomIds.end());
    m_roomIds.erase(std::unique(m_roomIds.begin(), m_roomIds.end()), m_roomIds.end());
}

bool IntercomPeers::contains(qint64 roomId) const
{
    return std::binary_search(m_roomIds.cbegin(), m_roomIds.cend(), roomId);
}

QString IntercomPeers::toString() const
{
    DebugStringBuilder builder(QStringLiteral("IntercomPeers"));
    builder.addInt64Vector(QStringLiteral("m_roomIds"), m_roomIds);
    return builder.toString();
}
