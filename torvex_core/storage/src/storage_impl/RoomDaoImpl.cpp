/*
 * Stores rooms as rows of the ROOM table. The constructor creates the table; each later operation
 * asks DaoImplNeeds for the statement of its literal and passes the values to StatementRunner in
 * placeholder order. Rows are read back by column position, so the table definition and fromRow
 * have to change together.
 */
#include "storage_impl/RoomDaoImpl.h"

#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/EntityIdCounterDaoImpl.h"
#include "storage_impl/StatementRunner.h"

namespace storage_impl {

namespace {

// An existing table is left as it is, so a column added here does not reach a database that
// already has ROOM.
constexpr char kRoomTableDdl[] =
    "CREATE TABLE IF NOT EXISTS ROOM (ROOM_ID INTEGER PRIMARY KEY, ROOM_TYPE INTEGER NOT NULL, ROOM_NAME TEXT, "
    "PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)";
// A plain INSERT: a ROOM_ID that is already stored breaks the primary key and fails rather than
// replacing the row.
constexpr char kRoomInsert[] =
    "INSERT INTO ROOM (ROOM_ID, ROOM_TYPE, ROOM_NAME, PROPERTIES, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) "
    "VALUES (?, ?, ?, ?, ?, ?)";
// The created time is the one first inserted, whatever the room passed in holds.
constexpr char kRoomUpdate[] =
    "UPDATE ROOM SET ROOM_TYPE = ?, ROOM_NAME = ?, PROPERTIES = ?, LAST_MODIFIED_UTC_MILLIS = ? WHERE ROOM_ID = ?";
constexpr char kRoomFind[] = "SELECT * FROM ROOM WHERE ROOM_ID = ?";
// ROOM_ID is the table's row key, so this order needs no separate sort.
constexpr char kRoomSelectAll[] = "SELECT * FROM ROOM ORDER BY ROOM_ID ASC";
constexpr char kRoomDelete[] = "DELETE FROM ROOM WHERE ROOM_ID = ?";

} // namespace

// SQLite resolves table names when it prepares a statement, so the table has to exist before any
// of the other literals is prepared.
RoomDaoImpl::RoomDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSchemaStatement(QString::fromUtf8(kRoomTableDdl));
}

qint64 RoomDaoImpl::nextRoomId()
{
    return m_daoImplNeeds->entityIdCounterDao()->nextEntityId(EntityType::Room);
}

void RoomDaoImpl::insertRoom(const Room &room)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kRoomInsert), room.roomId(), room.roomType().toInt(),
                              room.roomName(), room.properties().toByteArray(), room.createdUtcMillis(),
                              room.lastModifiedUtcMillis());
}

void RoomDaoImpl::updateRoom(const Room &room)
{
    // The id comes last here, for the WHERE clause, whereas the insert binds it first.
    StatementRunner::execWith(m_daoImplNeeds->statement(kRoomUpdate), room.roomType().toInt(), room.roomName(),
                              room.properties().toByteArray(), qint64(room.lastModifiedUtcMillis()),
                              qint64(room.roomId()));
}

Room RoomDaoImpl::findRoomByRoomId(qint64 roomId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kRoomFind);
    StatementRunner::bind(statement, roomId);
    return StatementRunner::findOne<Room>(statement, fromRow);
}

RoomSet RoomDaoImpl::selectAllRooms()
{
    return StatementRunner::selectSet<RoomSet>(m_daoImplNeeds->statement(kRoomSelectAll), fromRow);
}

void RoomDaoImpl::deleteRoomByRoomId(qint64 roomId)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kRoomDelete), roomId);
}

Room RoomDaoImpl::fromRow(const SqlStatement &row)
{
    // The type code is narrowed to qint8, so only codes from -128 to 127 survive being stored and
    // read back.
    return Room(row.int64(0), RoomType::fromInt(qint8(row.int32(1))), row.text(2),
                RoomProperties::fromByteArray(row.bytes(3)), row.int64(4), row.int64(5));
}

} // namespace storage_impl
