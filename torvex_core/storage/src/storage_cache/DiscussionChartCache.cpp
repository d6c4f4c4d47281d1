/*
 * Loads a room's chart from the database when first asked for, then applies message changes to the
 * held chart instead of recomputing it. The held charts can be written out as a flat list and read
 * back, which spares the loads after a restore.
 */
#include "storage_cache/DiscussionChartCache.h"

#include "dao/TextMessageDao.h"
#include "discussion_charts/DiscussionChartSerializer.h"
#include "serialization/ArgListByteForm.h"
#include "serialization/ArgReader.h"

#include <QDebug>
#include <QHash>

namespace storage_cache_impl {

DiscussionChartCache::DiscussionChartCache(TextMessageDao *dao, qint64 maxRooms)
    : m_dao(dao)
    , m_rooms(maxRooms)
{
}

DiscussionChart DiscussionChartCache::discussionChartByRoomId(qint64 roomId)
{
    if (const DiscussionChart *held = m_rooms.object(roomId))
        return *held;
    const DiscussionChart loaded = m_dao->discussionChartByRoomId(roomId);
    m_rooms.insert(roomId, loaded);
    return loaded;
}

void DiscussionChartCache::insert(const TextMessage &textMessage)
{
    // A chart that is not held is loaded complete when first asked for.
    if (DiscussionChart *chart = m_rooms.peek(textMessage.roomId()))
        chart->onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(textMessage);
}

void DiscussionChartCache::update(const TextMessage &textMessage, const TextMessage &old)
{
    // Treated as a deletion followed by an insertion, so a message moved from room 3 to room 8
    // leaves the one chart and enters the other, as far as they are held.
    remove(old);
    insert(textMessage);
}

void DiscussionChartCache::remove(const TextMessage &old)
{
    if (DiscussionChart *chart = m_rooms.peek(old.roomId()))
        chart->onTextMessageDeleted_usedByDiscussionChartCacheOnly(old);
}

QByteArray DiscussionChartCache::toByteArray() const
{
    QByteArray list;
    appendTo(&list);
    return list;
}

void DiscussionChartCache::appendTo(QByteArray *list) const
{
    m_rooms.forEach([list](qint64 roomId, const DiscussionChart &chart) {
        // Room id first, then the chart's bytes: fromByteArray reads the pairs in this order.
        ArgListByteForm::appendInt64Item(list, roomId);
        ArgListByteForm::appendByteArrayItem(list, DiscussionChartSerializer::toByteArray(chart));
    });
}

bool DiscussionChartCache::fromByteArray(QByteArrayView bytes)
{
    ArgReader reader(bytes);
    // Charts are collected here first, so returning false at any point leaves the held ones as
    // they were.
    QList<DiscussionChart> charts;
    QHash<qint64, qsizetype> indexByRoomId;
    while (reader.hasNext()) {
        const qint64 roomId = reader.readInt64();
        // A failed read yields empty bytes, and those the null chart.
        const DiscussionChart chart = DiscussionChartSerializer::fromByteArray(reader.readByteArray());
        if (chart.isNull())
            return false;
        // A chart filed under another room would refuse every later change of its messages.
        if (chart.roomId() != roomId) {
            qCritical() << "Discussion chart of room" << chart.roomId() << "held under room" << roomId;
            return false;
        }
        // A repeated room keeps its first position but takes the later chart: rooms 3, 8, 3 give
        // two charts, with the last one read for room 3 in front.
        const auto known = indexByRoomId.constFind(roomId);
        if (known != indexByRoomId.cend()) {
            charts[*known] = chart;
        } else {
            indexByRoomId.insert(roomId, charts.size());
            charts.append(chart);
        }
    }
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return false;
    }
    // Reached only after the whole input was read without error. Input without items therefore
    // empties the cache and returns true.
    m_rooms.clear();
    for (const DiscussionChart &chart : std::as_const(charts))
        m_rooms.insert(chart.roomId(), chart);
    return true;
}

} // namespace storage_cache_impl
