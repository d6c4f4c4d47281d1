#pragma once

#include "dao/RoomDao.h"

class QSqlQuery;
struct sqlite3_stmt;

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
    // The same columns through the driver and through SQLite itself.
    static Room fromQueryRow(const QSqlQuery &row);
    static Room fromRow(sqlite3_stmt *row);

    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
