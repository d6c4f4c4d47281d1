/*
 * Reads and writes meet in one RoomSet: the first call that needs it selects all rooms, and
 * clear() drops it so that the next such call selects again.
 */
#include "storage_cache/RoomCache.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

namespace storage_cache_impl {

RoomCache::RoomCache(RoomDao *dao)
    : m_dao(dao)
{
}

qint64 RoomCache::nextRoomId()
{
    return m_dao->nextRoomId();
}

void RoomCache::insertRoom(const Room &room)
{
    // The database goes first, so a write that throws leaves the held set as it was.
    m_dao->insertRoom(room);
    roomSet().insert(room);
}

void RoomCache::updateRoom(const Room &room)
{
    m_dao->updateRoom(room);
    roomSet().insert(room);
}

Room RoomCache::findRoomByRoomId(qint64 roomId)
{
    return roomSet().findRoom(roomId);
}

RoomSet RoomCache::selectAllRooms()
{
    return roomSet();
}

void RoomCache::deleteRoomByRoomId(qint64 roomId)
{
    m_dao->deleteRoomByRoomId(roomId);
    roomSet().remove(roomId);
}

void RoomCache::clear()
{
    m_roomSetPtr.reset();
}

QString RoomCache::toString() const
{
    DebugStringBuilder builder(
        StringUtil::shortClassNameFromFullMethodName(QStringLiteral("storage_cache_impl::RoomCache::toString")));
    // A set that is not loaded is left out of the text rather than fetched for it.
    if (m_roomSetPtr)
        builder.addInt64(QStringLiteral("m_roomSetPtr->size()"), m_roomSetPtr->size());
    return builder.toString();
}

RoomSet &RoomCache::roomSet()
{
    // A select that throws leaves the pointer null, and the next call tries again.
    if (!m_roomSetPtr)
        m_roomSetPtr = std::make_unique<RoomSet>(m_dao->selectAllRooms());
    return *m_roomSetPtr;
}

} // namespace storage_cache_impl
