#pragma once

#include "sets/FlatSet.h"
#include "storage_cache/LruCache.h"
#include "text_messages/TextMessage.h"

#include <QtGlobal>

class TextMessageDao;

namespace storage_cache_impl {

// Per room, the ascending ids of the users who wrote at least one message there. Rooms are held least recently
// used, with at most the given number of them.
class UserIdsByRoomIdCache
{
public:
    static constexpr qint64 kDefaultMaxRooms = 4096;

    explicit UserIdsByRoomIdCache(TextMessageDao *dao, qint64 maxRooms = kDefaultMaxRooms);

    FlatSet<qint64> selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId);

    void insert(const TextMessage &textMessage);
    void update(const TextMessage &textMessage, const TextMessage &old);
    // The author may have no other message there: the room is read again when next needed.
    void remove(const TextMessage &old) { m_rooms.remove(old.roomId()); }
    void clear() { m_rooms.clear(); }
    qint64 size() const { return m_rooms.size(); }

private:
    FlatSet<qint64> &roomAuthors(qint64 roomId);

    TextMessageDao *m_dao;
    LruCache<qint64, FlatSet<qint64>> m_rooms;
};

} // namespace storage_cache_impl
