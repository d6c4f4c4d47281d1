#pragma once

#include "dao/UserPictureDao.h"

#include <gmock/gmock.h>

class MockUserPictureDao : public UserPictureDao
{
public:
    MOCK_METHOD(void, insertUserPicture, (const UserPicture &userPicture), (override));
    MOCK_METHOD(void, updateUserPicture, (const UserPicture &userPicture), (override));
    MOCK_METHOD(void, deleteUserPictureByUserId, (qint64 userId), (override));
    MOCK_METHOD(UserPicture, findUserPictureByUserId, (qint64 userId), (override));
    MOCK_METHOD(QByteArray, usersPicturesChecksumByUsersIds, (const FlatSet<qint64> &userIds), (override));
    MOCK_METHOD(qint64, userPictureLastModifiedUtcMillisByUserId, (qint64 userId), (override));
    MOCK_METHOD(qint64, userPictureCount, (), (override));
};
