#include "storage_impl/UserToRoomRelationDaoImpl.h"

#include "prime/TimeRange.h"
#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/NativeQueryRunner.h"
#include "storage_impl/SqlQueryRunner.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QSqlQuery>

namespace storage_impl {

namespace {

constexpr char kRelationTableDdl[] =
    "CREATE TABLE IF NOT EXISTS USER_TO_ROOM_RELATION (USER_ID INTEGER NOT NULL, ROOM_ID INTEGER NOT NULL, "
    "PROPERTIES BLOB, PRIMARY KEY (USER_ID, ROOM_ID), FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID), "
    "FOREIGN KEY (ROOM_ID) REFERENCES ROOM (ROOM_ID))";
constexpr char kRelationInsert[] = "INSERT INTO USER_TO_ROOM_RELATION (USER_ID, ROOM_ID, PROPERTIES) VALUES (?, ?, ?)";
constexpr char kRelationUpdate[] = "UPDATE USER_TO_ROOM_RELATION SET PROPERTIES = ? WHERE USER_ID = ? AND ROOM_ID = ?";
constexpr char kRelationDeleteByUser[] = "DELETE FROM USER_TO_ROOM_RELATION WHERE USER_ID = ?";
constexpr char kRelationDeleteByRoom[] = "DELETE FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = ?";
constexpr char kRelationDeleteOne[] = "DELETE FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? AND ROOM_ID = ?";
constexpr char kRelationSelectByUser[] = "SELECT * FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? ORDER BY ROOM_ID ASC";
constexpr char kRelationSelectByRoom[] = "SELECT * FROM USER_TO_ROOM_RELATION WHERE ROOM_ID = ? ORDER BY USER_ID ASC";
constexpr char kRelationSelectAll[] = "SELECT * FROM USER_TO_ROOM_RELATION ORDER BY USER_ID ASC, ROOM_ID ASC";
constexpr char kRelationFind[] = "SELECT * FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? AND ROOM_ID = ?";
constexpr char kRelationMutualUsers[] =
    "SELECT DISTINCT t1.USER_ID AS uid FROM USER_TO_ROOM_RELATION AS t1 INNER JOIN USER_TO_ROOM_RELATION AS t2 "
    "ON t1.ROOM_ID = t2.ROOM_ID WHERE t2.USER_ID = ? ORDER BY uid ASC";

} // namespace

UserToRoomRelationDaoImpl::UserToRoomRelationDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSqlQuery(QString::fromUtf8(kRelationTableDdl));
    m_daoImplNeeds->createIndexesIfNotExists(QStringLiteral("USER_TO_ROOM_RELATION"),
                                             {QStringLiteral("USER_ID"), QStringLiteral("ROOM_ID")});
}

void UserToRoomRelationDaoImpl::insertUserToRoomRelation(const UserToRoomRelation &relation)
{
    sqlite3_stmt *statement = m_daoImplNeeds->nativeStatement(kRelationInsert);
    NativeQueryRunner::bind(statement, relation.userId(), relation.roomId(), relation.properties().toByteArray());
    NativeQueryRunner::exec(statement);
}

void UserToRoomRelationDaoImpl::updateUserToRoomRelation(const UserToRoomRelation &relation)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kRelationUpdate);
    SqlQueryRunner::bind(query, relation.properties().toByteArray(), qlonglong(relation.userId()),
                         qlonglong(relation.roomId()));
    SqlQueryRunner::exec(query);
}

void UserToRoomRelationDaoImpl::deleteAllUserToRoomRelationsByUserId(qint64 userId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kRelationDeleteByUser);
    SqlQueryRunner::bind(query, qlonglong(userId));
    SqlQueryRunner::exec(query);
}

void UserToRoomRelationDaoImpl::deleteAllUserToRoomRelationsByRoomId(qint64 roomId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kRelationDeleteByRoom);
    SqlQueryRunner::bind(query, qlonglong(roomId));
    SqlQueryRunner::exec(query);
}

void UserToRoomRelationDaoImpl::deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kRelationDeleteOne);
    SqlQueryRunner::bind(query, qlonglong(userId), qlonglong(roomId));
    SqlQueryRunner::exec(query);
}

UserToRoomRelationSet UserToRoomRelationDaoImpl::selectUserToRoomRelationsByUserId(qint64 userId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kRelationSelectByUser);
    SqlQueryRunner::bind(query, qlonglong(userId));
    return SqlQueryRunner::selectSet<UserToRoomRelationSet>(query, fromQueryRow);
}

UserToRoomRelationSet UserToRoomRelationDaoImpl::selectUserToRoomRelationsByRoomId(qint64 roomId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kRelationSelectByRoom);
    SqlQueryRunner::bind(query, qlonglong(roomId));
    return SqlQueryRunner::selectSet<UserToRoomRelationSet>(query, fromQueryRow);
}

UserToRoomRelationSet UserToRoomRelationDaoImpl::selectUserToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds)
{
    // Only the typed integers of the set are written into the text.
    QSqlQuery query = SqlQueryRunner::perCallQuery(
        m_daoImplNeeds->database(), QStringLiteral("SELECT * FROM USER_TO_ROOM_RELATION WHERE ROOM_ID IN (")
                                        + int64ListToString(roomIds.values())
                                        + QStringLiteral(") ORDER BY USER_ID ASC, ROOM_ID ASC"));
    return SqlQueryRunner::selectSet<UserToRoomRelationSet>(&query, fromQueryRow);
}

UserToRoomRelationSet UserToRoomRelationDaoImpl::selectAllUserToRoomRelations()
{
    qDebug() << "Reading user-to-room relations...";
    QElapsedTimer elapsed;
    elapsed.start();
    // Most members keep the default settings, so consecutive rows mostly hold the same bytes: those are decoded
    // once and the record is shared.
    QByteArray lastBytes;
    UserToRoomRelationProperties lastProperties = UserToRoomRelationProperties::fromByteArray(lastBytes);
    const auto fromRowSharingProperties = [&lastBytes, &lastProperties](const QSqlQuery &row) {
        const QByteArray bytes = row.value(2).toByteArray();
        if (bytes != lastBytes || bytes.isNull() != lastBytes.isNull()) {
            lastProperties = UserToRoomRelationProperties::fromByteArray(bytes);
            lastBytes = bytes;
        }
        return UserToRoomRelation(row.value(0).toLongLong(), row.value(1).toLongLong(), lastProperties);
    };
    const UserToRoomRelationSet relations = SqlQueryRunner::selectSet<UserToRoomRelationSet>(
        m_daoImplNeeds->preparedQuery(kRelationSelectAll), fromRowSharingProperties);
    qDebug() << "Read" << relations.size() << "relations in" << elapsed.elapsed() << "millis.";
    return relations;
}

UserToRoomRelation UserToRoomRelationDaoImpl::findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    sqlite3_stmt *statement = m_daoImplNeeds->nativeStatement(kRelationFind);
    NativeQueryRunner::bind(statement, userId, roomId);
    return NativeQueryRunner::findOne<UserToRoomRelation>(statement, fromRow);
}

FlatSet<qint64> UserToRoomRelationDaoImpl::userIdsByMutualRooms(qint64 userId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kRelationMutualUsers);
    SqlQueryRunner::bind(query, qlonglong(userId));
    const FlatSet<qint64> userIds = SqlQueryRunner::selectIds(query);
    // A user without relations shares rooms with nobody but still counts as one of the users.
    return userIds.isEmpty() ? FlatSet<qint64>(QList<qint64>{userId}) : userIds;
}

UserToRoomRelation UserToRoomRelationDaoImpl::fromQueryRow(const QSqlQuery &row)
{
    return UserToRoomRelation(row.value(0).toLongLong(), row.value(1).toLongLong(),
                              UserToRoomRelationProperties::fromByteArray(row.value(2).toByteArray()));
}

UserToRoomRelation UserToRoomRelationDaoImpl::fromRow(sqlite3_stmt *row)
{
    return UserToRoomRelation(sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 1),
                              UserToRoomRelationProperties::fromByteArray(NativeQueryRunner::bytes(row, 2)));
}

} // namespace storage_impl
