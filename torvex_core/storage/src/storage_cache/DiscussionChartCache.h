#pragma once

#include "discussion_charts/DiscussionChart.h"
#include "storage_cache/LruCache.h"
#include "text_messages/TextMessage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

class TextMessageDao;

namespace storage_cache_impl {

// Per room, the discussion chart: loaded once, then brought up to date message by message. Rooms are held least
// recently used, with at most the given number of them.
class DiscussionChartCache
{
public:
    static constexpr qint64 kDefaultMaxRooms = 4096;

    explicit DiscussionChartCache(TextMessageDao *dao, qint64 maxRooms = kDefaultMaxRooms);

    DiscussionChart discussionChartByRoomId(qint64 roomId);

    void insert(const TextMessage &textMessage);
    void update(const TextMessage &textMessage, const TextMessage &old);
    void remove(const TextMessage &old);
    void clear() { m_rooms.clear(); }
    qint64 size() const { return m_rooms.size(); }

    QByteArray toByteArray() const;
    // Appends the same bytes to the list, so that the snapshot is composed in one buffer.
    void appendTo(QByteArray *list) const;
    bool fromByteArray(QByteArrayView bytes);

private:
    TextMessageDao *m_dao;
    LruCache<qint64, DiscussionChart> m_rooms;
};

} // namespace storage_cache_impl
