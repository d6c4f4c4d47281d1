#pragma once

#include "dao/UserDao.h"

#include <gmock/gmock.h>

class MockUserDao : public UserDao
{
public:
    MOCK_METHOD(qint64, nextUserId, (), (override));
    MOCK_METHOD(void, insertUser, (const User &user), (override));
    MOCK_METHOD(void, deleteUserByUserId, (qint64 userId), (override));
    MOCK_METHOD(void, updateUser, (const User &user), (override));
    MOCK_METHOD(User, findUserByUserId, (qint64 userId), (override));
    MOCK_METHOD(User, findUserByUserName, (const QString &userName), (override));
    MOCK_METHOD(UserSet, selectAllUsers, (), (override));
    MOCK_METHOD(UserSet, selectUsersByAdminRole, (bool isAdmin), (override));
};
