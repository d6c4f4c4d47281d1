#pragma once

#include "dao/UserDao.h"

namespace storage_impl {

class SqlStatement;

class DaoImplNeeds;

// The USER table over SQLite.
// Its statements run pooled, through StatementRunner.
class UserDaoImpl : public UserDao
{
public:
    explicit UserDaoImpl(DaoImplNeeds *daoImplNeeds);

    qint64 nextUserId() override;
    // Both writes refuse a bare password digest: only verifiers are stored.
    void insertUser(const User &user) override;
    void deleteUserByUserId(qint64 userId) override;
    void updateUser(const User &user) override;
    User findUserByUserId(qint64 userId) override;
    User findUserByUserName(const QString &userName) override;
    UserSet selectAllUsers() override;
    UserSet selectUsersByAdminRole(bool isAdmin) override;

private:
    static User fromRow(const SqlStatement &row);

    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
