/*
 * Keeps rooms in a sorted list keyed by room id and passes changes and lookups on to it. Searches
 * and filters return copies, so altering a result leaves the set as it was.
 */
#include "sets/RoomSet.h"

#include "prime/StringUtil.h"

// The key of a room for the list template; its type has to match the qint64 in the instantiation
// below.
static qint64 entityKey(const Room &room)
{
    return room.roomId();
}

#include "impl/SortedEntityListImpl.h"

template class persistent_data_entities_impl::SortedEntityList<Room, qint64>;

RoomSet::RoomSet(const QList<Room> &rooms)
    : m_rooms(rooms)
{
}

void RoomSet::insert(const Room &room)
{
    m_rooms.insert(room);
}

void RoomSet::remove(qint64 roomId)
{
    m_rooms.remove(roomId);
}

Room RoomSet::findRoom(qint64 roomId) const
{
    const Room *room = m_rooms.find(roomId);
    return room ? *room : Room();
}

FlatSet<qint64> RoomSet::roomIds() const
{
    FlatSet<qint64> ids;
    for (const Room &room : m_rooms) {
        ids.insert(room.roomId());
    }
    return ids;
}

// Ids without a room are ignored: rooms 3, 5 and 9 filtered by {5, 7} give room 5 alone.
RoomSet RoomSet::filterByRoomIds(const FlatSet<qint64> &roomIds) const
{
    QList<Room> matching;
    for (const Room &room : m_rooms) {
        if (roomIds.contains(room.roomId())) {
            matching.append(room);
        }
    }
    return RoomSet(matching);
}

QString RoomSet::toString() const
{
    QStringList items;
    for (const Room &room : m_rooms) {
        items.append(room.toString());
    }
    return StringUtil::shortClassNameFromFullMethodName(QStringLiteral("RoomSet::toString")) + QLatin1Char('[')
        + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}
