#pragma once

#include "impl/SortedEntityList.h"
#include "rooms/Room.h"
#include "sets/FlatSet.h"

#include <QList>
#include <QString>

// Rooms ordered by id, one per id.
class RoomSet
{
public:
    using const_iterator = QList<Room>::const_iterator;

    RoomSet() = default;
    explicit RoomSet(const QList<Room> &rooms);

    // Replaces the room with the same id.
    void insert(const Room &room);
    void remove(qint64 roomId);
    // A null room when there is none.
    Room findRoom(qint64 roomId) const;
    FlatSet<qint64> roomIds() const;
    RoomSet filterByRoomIds(const FlatSet<qint64> &roomIds) const;

    qsizetype size() const { return m_rooms.size(); }
    bool isEmpty() const { return m_rooms.isEmpty(); }
    const Room &at(qsizetype index) const { return m_rooms.at(index); }
    const_iterator begin() const { return m_rooms.begin(); }
    const_iterator end() const { return m_rooms.end(); }

    bool operator==(const RoomSet &other) const = default;
    QString toString() const;

private:
    persistent_data_entities_impl::SortedEntityList<Room, qint64> m_rooms;
};
