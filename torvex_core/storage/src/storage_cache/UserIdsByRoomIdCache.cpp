/*
 * Keeps the author ids of recently used rooms and reads a room through the dao when it is not
 * held. A new message adds its author to the room's set, while a message that moves away drops its
 * old room.
 */
#include "storage_cache/UserIdsByRoomIdCache.h"

#include "dao/TextMessageDao.h"

namespace storage_cache_impl {

UserIdsByRoomIdCache::UserIdsByRoomIdCache(TextMessageDao *dao, qint64 maxRooms)
    : m_dao(dao)
    , m_rooms(maxRooms)
{
}

FlatSet<qint64> UserIdsByRoomIdCache::selectUserIdsWhoCreatedTextMessagesInRoom(qint64 roomId)
{
    return roomAuthors(roomId);
}

void UserIdsByRoomIdCache::insert(const TextMessage &textMessage)
{
    // The message is already stored, so a room read here already names its author.
    roomAuthors(textMessage.roomId()).insert(textMessage.userId());
}

void UserIdsByRoomIdCache::update(const TextMessage &textMessage, const TextMessage &old)
{
    if (textMessage.hasSameIds(old))
        return;
    // The old author may have no other message there, which the held set cannot tell. If the room
    // stays the same, the insert below reads it afresh.
    m_rooms.remove(old.roomId());
    insert(textMessage);
}

// The reference points into m_rooms, so use it before another room is loaded, which may push this
// one out.
FlatSet<qint64> &UserIdsByRoomIdCache::roomAuthors(qint64 roomId)
{
    if (FlatSet<qint64> *held = m_rooms.object(roomId))
        return *held;
    m_rooms.insert(roomId, m_dao->selectUserIdsWhoCreatedTextMessagesInRoom(roomId));
    return *m_rooms.peek(roomId);
}

} // namespace storage_cache_impl
