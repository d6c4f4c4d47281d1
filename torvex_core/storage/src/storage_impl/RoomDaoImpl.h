#pragma once

#include "dao/RoomDao.h"

class QSqlQuery;

namespace storage_impl {

class DaoImplNeeds;

// The ROOM table over SQLite.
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
    static Room fromRow(const QSqlQuery &query);

    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
