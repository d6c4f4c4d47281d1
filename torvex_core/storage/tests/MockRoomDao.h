#pragma once

#include "dao/RoomDao.h"

#include <gmock/gmock.h>

class MockRoomDao : public RoomDao
{
public:
    MOCK_METHOD(qint64, nextRoomId, (), (override));
    MOCK_METHOD(void, insertRoom, (const Room &room), (override));
    MOCK_METHOD(void, updateRoom, (const Room &room), (override));
    MOCK_METHOD(Room, findRoomByRoomId, (qint64 roomId), (override));
    MOCK_METHOD(RoomSet, selectAllRooms, (), (override));
    MOCK_METHOD(void, deleteRoomByRoomId, (qint64 roomId), (override));
};
