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
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kRoomInsert);
    SqlQueryRunner::bind(query, qlonglong(room.roomId()), room.roomType().toInt(), room.roomName(),
                         room.properties().toByteArray(), qlonglong(room.createdUtcMillis()),
                         qlonglong(room.lastModifiedUtcMillis()));
    SqlQueryRunner::exec(query);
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
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kRoomFind);
    SqlQueryRunner::bind(query, qlonglong(roomId));
    return SqlQueryRunner::findOne<Room>(query, fromRow);
}

RoomSet RoomDaoImpl::selectAllRooms()
{
    return SqlQueryRunner::selectSet<RoomSet>(m_daoImplNeeds->preparedQuery(kRoomSelectAll), fromRow);
}

void RoomDaoImpl::deleteRoomByRoomId(qint64 roomId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kRoomDelete);
    SqlQueryRunner::bind(query, qlonglong(roomId));
    SqlQueryRunner::exec(query);
}

Room RoomDaoImpl::fromRow(const QSqlQuery &query)
{
    return Room(query.value(0).toLongLong(), RoomType::fromInt(qint8(query.value(1).toInt())),
                query.value(2).toString(), RoomProperties::fromByteArray(query.value(3).toByteArray()),
                query.value(4).toLongLong(), query.value(5).toLongLong());
}

} // namespace storage_impl
