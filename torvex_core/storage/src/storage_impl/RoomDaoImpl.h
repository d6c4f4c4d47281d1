#pragma once

#include "dao/RoomDao.h"

namespace storage_impl {

class SqlStatement;

class DaoImplNeeds;

// The ROOM table over SQLite.
// Its statements run pooled, through StatementRunner.
class RoomDaoImpl : public RoomDao
{
public:
    explicit RoomDaoImpl(DaoImplNeeds *daoImplNeeds);

    qint64 nextRoomId() override;
    void insertRoom(const Room &room) override;
    void updateRoom(const Room &room) override;
    Room findRoomByRoomId(qint64 roomId) override;
    RoomSet selectAllRooms() override;
    void deleteRoomByRoomId(qint64 roomId) override;

private:
    // The same columns through the driver and through SQLite itself.
    static Room fromRow(const SqlStatement &row);

    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
