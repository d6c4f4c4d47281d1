#include "storage_impl/UserSessionSnapshotDaoImpl.h"

#include "prime/ByteArrayUtil.h"
#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/SqlQueryRunner.h"

#include <QDebug>
#include <QSqlQuery>

namespace storage_impl {

namespace {

constexpr char kSnapshotTableDdl[] =
    "CREATE TABLE IF NOT EXISTS USER_SESSION_SNAPSHOT (USER_SESSION_ID TEXT PRIMARY KEY, USER_ID INTEGER NOT NULL, "
    "PROPERTIES BLOB NOT NULL, LAST_ACCESSED_BY_CLIENT_UTC_MILLIS INTEGER NOT NULL, "
    "FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID))";
constexpr char kSnapshotSelectAll[] = "SELECT * FROM USER_SESSION_SNAPSHOT";
constexpr char kSnapshotInsert[] =
    "INSERT INTO USER_SESSION_SNAPSHOT (USER_SESSION_ID, USER_ID, PROPERTIES, LAST_ACCESSED_BY_CLIENT_UTC_MILLIS) "
    "VALUES (?, ?, ?, ?)";
constexpr char kSnapshotDelete[] = "DELETE FROM USER_SESSION_SNAPSHOT WHERE USER_SESSION_ID = ?";
constexpr char kSnapshotDeleteAll[] = "DELETE FROM USER_SESSION_SNAPSHOT";
constexpr char kSnapshotDeleteByUserId[] = "DELETE FROM USER_SESSION_SNAPSHOT WHERE USER_ID = ?";

} // namespace

UserSessionSnapshotDaoImpl::UserSessionSnapshotDaoImpl(DaoImplNeeds *daoImplNeeds)
    : m_daoImplNeeds(daoImplNeeds)
{
    m_daoImplNeeds->execSqlQuery(QString::fromUtf8(kSnapshotTableDdl));
}

QList<UserSessionSnapshot> UserSessionSnapshotDaoImpl::allUserSessionSnapshots() const
{
    return SqlQueryRunner::selectList<UserSessionSnapshot>(m_daoImplNeeds->preparedQuery(kSnapshotSelectAll),
                                                           fromRow);
}

void UserSessionSnapshotDaoImpl::insertUserSessionSnapshot(const UserSessionSnapshot &userSessionSnapshot)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kSnapshotInsert);
    SqlQueryRunner::bind(query, userSessionSnapshot.userSessionId().toHex(), qlonglong(userSessionSnapshot.userId()),
                         userSessionSnapshot.properties().toByteArray(),
                         qlonglong(userSessionSnapshot.lastAccessedByClientUtcMillis()));
    SqlQueryRunner::exec(query);
}

void UserSessionSnapshotDaoImpl::deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kSnapshotDelete);
    SqlQueryRunner::bind(query, userSessionId.toHex());
    SqlQueryRunner::exec(query);
}

void UserSessionSnapshotDaoImpl::deleteAllUserSessionSnapshots()
{
    SqlQueryRunner::exec(m_daoImplNeeds->preparedQuery(kSnapshotDeleteAll));
}

void UserSessionSnapshotDaoImpl::deleteUserSessionSnapshotsByUserId(qint64 userId)
{
    QSqlQuery *query = m_daoImplNeeds->preparedQuery(kSnapshotDeleteByUserId);
    SqlQueryRunner::bind(query, qlonglong(userId));
    SqlQueryRunner::exec(query);
}

UserSessionSnapshot UserSessionSnapshotDaoImpl::fromRow(const QSqlQuery &query)
{
    const QString userSessionIdText = query.value(0).toString();
    QByteArray userSessionId;
    if (!ByteArrayUtil::fromHex(userSessionIdText.toLatin1(), &userSessionId))
        qCritical() << "Cannot parse userSessionIdStr:" << userSessionIdText;
    return UserSessionSnapshot(userSessionId, query.value(1).toLongLong(),
                               UserSessionSnapshotProperties::fromByteArray(query.value(2).toByteArray()),
                               query.value(3).toLongLong());
}

} // namespace storage_impl
