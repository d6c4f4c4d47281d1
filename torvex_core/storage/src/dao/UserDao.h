#pragma once

#include "sets/UserSet.h"
#include "users/User.h"

#include <QString>
#include <QtGlobal>

// The USER table.
class UserDao
{
public:
    virtual ~UserDao() {}

    virtual qint64 nextUserId() = 0;
    virtual void insertUser(const User &user) = 0;
    virtual void deleteUserByUserId(qint64 userId) = 0;
    virtual void updateUser(const User &user) = 0;
    // The null User when absent; names compare case-sensitively.
    virtual User findUserByUserId(qint64 userId) = 0;
    virtual User findUserByUserName(const QString &userName) = 0;
    // Ascending by user id.
    virtual UserSet selectAllUsers() = 0;
    virtual UserSet selectUsersByAdminRole(bool isAdmin) = 0;
};
