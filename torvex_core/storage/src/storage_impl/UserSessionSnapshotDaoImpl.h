#pragma once

#include "dao/UserSessionSnapshotDao.h"

namespace storage_impl {

class SqlStatement;

class DaoImplNeeds;

// The USER_SESSION_SNAPSHOT table over SQLite. The session id is stored as lower-case hexadecimal bound as a
// byte array (a BLOB value), by the insert and the delete alike: SQLite never finds a text equal to a blob.
// Its statements run pooled, through StatementRunner.
class UserSessionSnapshotDaoImpl : public UserSessionSnapshotDao
{
public:
    explicit UserSessionSnapshotDaoImpl(DaoImplNeeds *daoImplNeeds);

    QList<UserSessionSnapshot> allUserSessionSnapshots() const override;
    void insertUserSessionSnapshot(const UserSessionSnapshot &userSessionSnapshot) override;
    void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) override;
    void deleteAllUserSessionSnapshots() override;
    void deleteUserSessionSnapshotsByUserId(qint64 userId) override;

    // A session id that is no hexadecimal text is logged and read as empty; the row is still used.
    static UserSessionSnapshot fromRow(const SqlStatement &row);

private:
    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
