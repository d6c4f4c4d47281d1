#pragma once

#include "dao/UserDao.h"
#include "storage_cache/UserHash.h"
#include "storage_cache/UserLookup.h"

#include <QString>

#include <memory>

namespace storage_cache_impl {

// Loads the whole user table once and answers every read from memory; writes go to the database first.
class UserCache : public UserDao, public UserLookup
{
public:
    explicit UserCache(UserDao *dao);

    qint64 nextUserId() override;
    void insertUser(const User &user) override;
    void deleteUserByUserId(qint64 userId) override;
    void updateUser(const User &user) override;
    User findUserByUserId(qint64 userId) override;
    User findUserByUserName(const QString &userName) override;
    UserSet selectAllUsers() override;
    UserSet selectUsersByAdminRole(bool isAdmin) override;

    UserSet selectUsersByUserIds(const QList<qint64> &userIds) override;
    User findUserByEmailAddress(const QString &emailAddress) override;

    void clear();
    QString toString() const;

private:
    UserHash &userHash();

    UserDao *m_dao;
    std::unique_ptr<UserHash> m_userHashPtr;
};

} // namespace storage_cache_impl
