#include "storage_impl/RoomDaoImpl.h"

#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/EntityIdCounterDaoImpl.h"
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
    SqlQueryRunner::execDirect(m_daoImplNeeds->preparedQuery(kRoomInsert),
                               {qlonglong(room.roomId()), room.roomType().toInt(), room.roomName(),
                                room.properties().toByteArray(), qlonglong(room.createdUtcMillis()),
                                qlonglong(room.lastModifiedUtcMillis())});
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
    return SqlQueryRunner::findOneDirect<Room>(m_daoImplNeeds->preparedQuery(kRoomFind), {qlonglong(roomId)},
                                               fromRow<SqliteRow>);
}

RoomSet RoomDaoImpl::selectAllRooms()
{
    return SqlQueryRunner::selectSet<RoomSet>(m_daoImplNeeds->preparedQuery(kRoomSelectAll), fromRow<QSqlQuery>);
}

void RoomDaoImpl::deleteRoomByRoomId(qint64 roomId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kRoomDelete);
    SqlQueryRunner::bind(query, qlonglong(roomId));
    SqlQueryRunner::exec(query);
}

template <typename Row>
Room RoomDaoImpl::fromRow(const Row &row)
{
    return Room(row.value(0).toLongLong(), RoomType::fromInt(qint8(row.value(1).toInt())), row.value(2).toString(),
                RoomProperties::fromByteArray(row.value(3).toByteArray()), row.value(4).toLongLong(),
                row.value(5).toLongLong());
}

} // namespace storage_impl
