#pragma once

#include "rooms/Room.h"
#include "sets/RoomSet.h"

#include <QtGlobal>

// The ROOM table.
class RoomDao
{
public:
    virtual ~RoomDao() {}

    virtual qint64 nextRoomId() = 0;
    virtual void insertRoom(const Room &room) = 0;
    // Keeps the stored created time.
    virtual void updateRoom(const Room &room) = 0;
    // The null Room when absent.
    virtual Room findRoomByRoomId(qint64 roomId) = 0;
    // Ascending by room id.
    virtual RoomSet selectAllRooms() = 0;
    virtual void deleteRoomByRoomId(qint64 roomId) = 0;
};
