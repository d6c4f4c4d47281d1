/*
 * Records which users belong to which rooms, one row per pair, with the settings of that
 * membership as a blob. Relations can be read and deleted by user, by room or by pair. Fixed
 * statements come from DaoImplNeeds, while the query over several rooms is built for each call.
 * Rows become relations through fromRow, except in the bulk load, which uses its own reader to
 * avoid decoding equal settings again. The constructor creates the table and its indexes and has
 * to run first.
 */
#include "storage_impl/UserToRoomRelationDaoImpl.h"

#include "prime/TimeRange.h"
#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/StatementRunner.h"

#include <QDebug>
#include <QElapsedTimer>

namespace storage_impl {

namespace {

// The key is the pair, so a user can be in many rooms but in each of them once. Its columns come
// first in fromRow too: user 0, room 1, properties 2.
constexpr char kRelationTableDdl[] =
    "CREATE TABLE IF NOT EXISTS USER_TO_ROOM_RELATION (USER_ID INTEGER NOT NULL, ROOM_ID INTEGER NOT NULL, "
    "PROPERTIES BLOB, PRIMARY KEY (USER_ID, ROOM_ID), FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID), "
    "FOREIGN KEY (ROOM_ID) REFERENCES ROOM (ROOM_ID))";
constexpr char kRelationInsert[] = "INSERT INTO USER_TO_ROOM_RELATION (USER_ID, ROOM_ID, PROPERTIES) VALUES (?, ?, ?)";
// The properties come first here but last in kRelationInsert, so the bind order of the update
// differs from that of the insert.
constexpr char kRelationUpdate[] = "UPDATE USER_TO_ROOM_RELATION SET PROPERTIES = ? WHERE USER_ID = ? AND ROOM_ID = ?";
constexpr char kRelationDeleteByUser[] = "DELETE FROM USER_TO_ROOM_RELATION WHERE USER_ID = ?";
constexpr char kRelationDeleteByRoom[] = "DELETE FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = ?";
constexpr char kRelationDeleteOne[] = "DELETE FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? AND ROOM_ID = ?";
constexpr char kRelationSelectByUser[] = "SELECT * FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? ORDER BY ROOM_ID ASC";
constexpr char kRelationSelectByRoom[] = "SELECT * FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = ? ORDER BY USER_ID ASC";
constexpr char kRelationSelectAll[] = "SELECT * FROM USER_TO_ROOM_RELATION ORDER BY USER_ID ASC, ROOM_ID ASC";
constexpr char kRelationFind[] = "SELECT * FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? AND ROOM_ID = ?";
// t2 finds the rooms of the given user and t1 everyone in those rooms. With the rows (1,7), (2,7),
// (2,8) and (3,8), user 1 gives 1 and 2, and user 2 gives 1, 2 and 3. The given user matches its
// own rows and so is in the result. DISTINCT drops the repeats that arise when two users share
// several rooms.
constexpr char kRelationMutualUsers[] =
    "SELECT DISTINCT t1.USER_ID AS uid FROM USER_TO_ROOM_RELATION AS t1 INNER JOIN USER_TO_ROOM_RELATION AS t2 "
    "ON t1.ROOM_ID = t2.ROOM_ID WHERE t2.USER_ID = ? ORDER BY uid ASC";

} // namespace

UserToRoomRelationDaoImpl::UserToRoomRelationDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSchemaStatement(QString::fromUtf8(kRelationTableDdl));
    // The primary key starts with USER_ID and so does not help a search by room alone. The ROOM_ID
    // index serves the queries and deletes by room and the join in kRelationMutualUsers.
    m_daoImplNeeds->createIndexesIfNotExists(QStringLiteral("USER_TO_ROOM_RELATION"),
                                             {QStringLiteral("USER_ID"), QStringLiteral("ROOM_ID")});
}

// A pair that is already stored breaks the primary key; changed settings go through
// updateUserToRoomRelation.
void UserToRoomRelationDaoImpl::insertUserToRoomRelation(const UserToRoomRelation &relation)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kRelationInsert), relation.userId(), relation.roomId(),
                              relation.properties().toByteArray());
}

// Changes just the properties. The user and the room select the row, so moving a user to another
// room takes a delete and an insert.
void UserToRoomRelationDaoImpl::updateUserToRoomRelation(const UserToRoomRelation &relation)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kRelationUpdate), relation.properties().toByteArray(),
                              qint64(relation.userId()), qint64(relation.roomId()));
}

void UserToRoomRelationDaoImpl::deleteAllUserToRoomRelationsByUserId(qint64 userId)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kRelationDeleteByUser), userId);
}

void UserToRoomRelationDaoImpl::deleteAllUserToRoomRelationsByRoomId(qint64 roomId)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kRelationDeleteByRoom), roomId);
}

void UserToRoomRelationDaoImpl::deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kRelationDeleteOne), userId, roomId);
}

UserToRoomRelationSet UserToRoomRelationDaoImpl::selectUserToRoomRelationsByUserId(qint64 userId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kRelationSelectByUser);
    StatementRunner::bind(statement, userId);
    return StatementRunner::selectSet<UserToRoomRelationSet>(statement, fromRow);
}

UserToRoomRelationSet UserToRoomRelationDaoImpl::selectUserToRoomRelationsByRoomId(qint64 roomId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kRelationSelectByRoom);
    StatementRunner::bind(statement, roomId);
    return StatementRunner::selectSet<UserToRoomRelationSet>(statement, fromRow);
}

// Rows come sorted by user first, so the rooms are interleaved: with user 1 in rooms 7 and 8 and
// user 2 in room 7, the order is (1,7), (1,8), (2,7).
UserToRoomRelationSet UserToRoomRelationDaoImpl::selectUserToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds)
{
    // Only the typed integers of the set are written into the text.
    const PreparedSqlStatement perCall = StatementRunner::perCallStatement(
        m_daoImplNeeds->database(),
        QStringLiteral("SELECT * FROM USER_TO_ROOM_RELATION WHERE ROOM_ID IN (") + int64ListToString(roomIds.values())
            + QStringLiteral(") ORDER BY USER_ID ASC, ROOM_ID ASC"));
    // perCall is a named local so that it stays alive while the rows are read from its statement.
    return StatementRunner::selectSet<UserToRoomRelationSet>(perCall.statement(), fromRow);
}

UserToRoomRelationSet UserToRoomRelationDaoImpl::selectAllUserToRoomRelations()
{
    qDebug() << "Reading user-to-room relations...";
    QElapsedTimer elapsed;
    elapsed.start();
    // Most members keep the default settings, so consecutive rows mostly hold the same bytes: those are decoded
    // once and the record is shared.
    QByteArray lastBytes;
    // Decoding the null array up front makes the two variables agree before the first row. A first
    // row with NULL properties can then use lastProperties as it is.
    UserToRoomRelationProperties lastProperties = UserToRoomRelationProperties::fromByteArray(lastBytes);
    // Captures the locals by reference, so it must not outlive this method; selectSet is done with
    // the rows before they go out of scope.
    const auto fromRowSharingProperties = [&lastBytes, &lastProperties](const SqlStatement &row) {
        const QByteArray bytes = row.bytes(2);
        // QByteArray compares a null and an empty array as equal, so isNull is compared as well to
        // keep a NULL column apart from an empty blob. Only the previous row is remembered: the
        // bytes A, A, B, A are decoded at the first, third and fourth row.
        if (bytes != lastBytes || bytes.isNull() != lastBytes.isNull()) {
            lastProperties = UserToRoomRelationProperties::fromByteArray(bytes);
            lastBytes = bytes;
        }
        return UserToRoomRelation(row.int64(0), row.int64(1), lastProperties);
    };
    const UserToRoomRelationSet relations = StatementRunner::selectSet<UserToRoomRelationSet>(
        m_daoImplNeeds->statement(kRelationSelectAll), fromRowSharingProperties);
    qDebug() << "Read" << relations.size() << "relations in" << elapsed.elapsed() << "millis.";
    return relations;
}

// Both key columns are bound, user first, so at most one row can match.
UserToRoomRelation UserToRoomRelationDaoImpl::findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kRelationFind);
    StatementRunner::bind(statement, userId, roomId);
    return StatementRunner::findOne<UserToRoomRelation>(statement, fromRow);
}

// The result contains userId itself in both cases: through the self-join when the user has rooms,
// and through the fallback below when the query finds nothing.
FlatSet<qint64> UserToRoomRelationDaoImpl::userIdsByMutualRooms(qint64 userId)
{
    const SqlStatement statement = m_daoImplNeeds->statement(kRelationMutualUsers);
    StatementRunner::bind(statement, userId);
    const FlatSet<qint64> userIds = StatementRunner::selectIds(statement);
    // A user without relations shares rooms with nobody but still counts as one of the users.
    return userIds.isEmpty() ? FlatSet<qint64>(QList<qint64>{userId}) : userIds;
}

// Decodes the properties of each row separately. A change of columns here has to be repeated in
// the row reader of selectAllUserToRoomRelations.
UserToRoomRelation UserToRoomRelationDaoImpl::fromRow(const SqlStatement &row)
{
    return UserToRoomRelation(row.int64(0), row.int64(1), UserToRoomRelationProperties::fromByteArray(row.bytes(2)));
}

} // namespace storage_impl
