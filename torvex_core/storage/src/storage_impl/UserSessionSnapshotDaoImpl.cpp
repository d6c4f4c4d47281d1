/*
 * Stores snapshots of user sessions, keyed by session id, and reads them back as one list. The id
 * is converted to hexadecimal on the way in, for the insert and the delete by id, and back to raw
 * bytes in fromRow. The constructor creates the table and has to run before the other methods.
 * There is no update here: a changed snapshot has to be deleted and inserted again.
 */
#include "storage_impl/UserSessionSnapshotDaoImpl.h"

#include "prime/ByteArrayUtil.h"
#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/StatementRunner.h"

#include <QDebug>

namespace storage_impl {

namespace {

// TEXT affinity does not convert a BLOB value, so the ids bound as byte arrays stay blobs in this
// column.
constexpr char kSnapshotTableDdl[] =
    "CREATE TABLE IF NOT EXISTS USER_SESSION_SNAPSHOT (USER_SESSION_ID TEXT PRIMARY KEY, USER_ID INTEGER NOT NULL, "
    "PROPERTIES BLOB NOT NULL, LAST_ACCESSED_BY_CLIENT_UTC_MILLIS INTEGER NOT NULL, "
    "FOREIGN KEY (USER_ID) REFERENCES USER (USER_ID))";
// Without ORDER BY the order of the rows is unspecified, so callers must not rely on it.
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
    m_daoImplNeeds->execSchemaStatement(QString::fromUtf8(kSnapshotTableDdl));
}

QList<UserSessionSnapshot> UserSessionSnapshotDaoImpl::allUserSessionSnapshots() const
{
    return StatementRunner::selectList<UserSessionSnapshot>(m_daoImplNeeds->statement(kSnapshotSelectAll), fromRow);
}

// toHex doubles the length: the two bytes AB 01 become the four characters "ab01". Inserting a
// session id that is already stored breaks the primary key.
void UserSessionSnapshotDaoImpl::insertUserSessionSnapshot(const UserSessionSnapshot &userSessionSnapshot)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kSnapshotInsert), userSessionSnapshot.userSessionId().toHex(),
                              qint64(userSessionSnapshot.userId()), userSessionSnapshot.properties().toByteArray(),
                              qint64(userSessionSnapshot.lastAccessedByClientUtcMillis()));
}

// Needs the same conversion and the same bound type as the insert. Passing a QString here would
// match no row.
void UserSessionSnapshotDaoImpl::deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kSnapshotDelete), userSessionId.toHex());
}

void UserSessionSnapshotDaoImpl::deleteAllUserSessionSnapshots()
{
    // exec and not execWith, as this statement has no placeholder to bind.
    StatementRunner::exec(m_daoImplNeeds->statement(kSnapshotDeleteAll));
}

void UserSessionSnapshotDaoImpl::deleteUserSessionSnapshotsByUserId(qint64 userId)
{
    StatementRunner::execWith(m_daoImplNeeds->statement(kSnapshotDeleteByUserId), userId);
}

// toLatin1 turns characters outside Latin-1 into '?', which is no hexadecimal digit, so such text
// does not pass as an id. Several unreadable rows all come back with the same empty id, so the id
// cannot be taken as unique in the loaded list.
UserSessionSnapshot UserSessionSnapshotDaoImpl::fromRow(const SqlStatement &row)
{
    const QString userSessionIdText = row.text(0);
    QByteArray userSessionId;
    if (!ByteArrayUtil::fromHex(userSessionIdText.toLatin1(), &userSessionId))
        qCritical() << "Cannot parse userSessionIdStr:" << userSessionIdText;
    return UserSessionSnapshot(userSessionId, row.int64(1), UserSessionSnapshotProperties::fromByteArray(row.bytes(2)),
                               row.int64(3));
}

} // namespace storage_impl
