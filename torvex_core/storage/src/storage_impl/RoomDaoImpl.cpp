#include "storage_impl/RoomDaoImpl.h"

#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/EntityIdCounterDaoImpl.h"
#include "storage_impl/NativeQueryRunner.h"
#include "storage_impl/SqlQueryRunner.h"

#include <QSqlQuery>

namespace storage_impl {

namespace {

constexpr char kRoomTableDdl[] =
    "CREATE TABLE IF NOT EXISTS ROOM (ROOM_ID INTEGER PRIMARY KEY, ROOM_TYPE INTEGER NOT NULL, ROOM_NAME TEXT, "
    "PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)";
constexpr char kRoomInsert[] =
    "INSERT INTO ROOM (ROOM_ID, ROOM_TYPE, ROOM_NAME, PROPERTIES, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) "
    "VALUES (?, ?, ?, ?, ?, ?)";
// The created time is the one first inserted, whatever the room passed in holds.
constexpr char kRoomUpdate[] =
    "UPDATE ROOM SET ROOM_TYPE = ?, ROOM_NAME = ?, PROPERTIES = ?, LAST_MODIFIED_UTC_MILLIS = ? WHERE ROOM_ID = ?";
constexpr char kRoomFind[] = "SELECT * FROM ROOM WHERE ROOM_ID = ?";
constexpr char kRoomSelectAll[] = "SELECT * FROM ROOM ORDER BY ROOM_ID ASC";
constexpr char kRoomDelete[] = "DELETE FROM ROOM WHERE ROOM_ID = ?";

} // namespace

RoomDaoImpl::RoomDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSqlQuery(QString::fromUtf8(kRoomTableDdl));
}

qint64 RoomDaoImpl::nextRoomId()
{
    return m_daoImplNeeds->entityIdCounterDao()->nextEntityId(EntityType::Room);
}

void RoomDaoImpl::insertRoom(const Room &room)
{
    sqlite3_stmt *statement = m_daoImplNeeds->nativeStatement(kRoomInsert);
    NativeQueryRunner::bind(statement, room.roomId(), room.roomType().toInt(), room.roomName(),
                            room.properties().toByteArray(), room.createdUtcMillis(), room.lastModifiedUtcMillis());
    NativeQueryRunner::exec(statement);
}

void RoomDaoImpl::updateRoom(const Room &room)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kRoomUpdate);
    SqlQueryRunner::bind(query, room.roomType().toInt(), room.roomName(), room.properties().toByteArray(),
                         qlonglong(room.lastModifiedUtcMillis()), qlonglong(room.roomId()));
    SqlQueryRunner::exec(query);
}

Room RoomDaoImpl::findRoomByRoomId(qint64 roomId)
{
    sqlite3_stmt *statement = m_daoImplNeeds->nativeStatement(kRoomFind);
    NativeQueryRunner::bind(statement, roomId);
    return NativeQueryRunner::findOne<Room>(statement, fromRow);
}

RoomSet RoomDaoImpl::selectAllRooms()
{
    return SqlQueryRunner::selectSet<RoomSet>(m_daoImplNeeds->preparedQuery(kRoomSelectAll), fromQueryRow);
}

void RoomDaoImpl::deleteRoomByRoomId(qint64 roomId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kRoomDelete);
    SqlQueryRunner::bind(query, qlonglong(roomId));
    SqlQueryRunner::exec(query);
}

Room RoomDaoImpl::fromQueryRow(const QSqlQuery &row)
{
    return Room(row.value(0).toLongLong(), RoomType::fromInt(qint8(row.value(1).toInt())), row.value(2).toString(),
                RoomProperties::fromByteArray(row.value(3).toByteArray()), row.value(4).toLongLong(),
                row.value(5).toLongLong());
}

Room RoomDaoImpl::fromRow(sqlite3_stmt *row)
{
    return Room(sqlite3_column_int64(row, 0), RoomType::fromInt(qint8(sqlite3_column_int(row, 1))),
                NativeQueryRunner::text(row, 2), RoomProperties::fromByteArray(NativeQueryRunner::bytes(row, 3)),
                sqlite3_column_int64(row, 4), sqlite3_column_int64(row, 5));
}

} // namespace storage_impl
