#pragma once

#include "sets/FlatSet.h"
#include "users/UserPicture.h"

#include <QByteArray>
#include <QtGlobal>

// The USER_PICTURE table: at most one picture per user.
class UserPictureDao
{
public:
    virtual ~UserPictureDao() {}

    virtual void insertUserPicture(const UserPicture &userPicture) = 0;
    virtual void updateUserPicture(const UserPicture &userPicture) = 0;
    virtual void deleteUserPictureByUserId(qint64 userId) = 0;
    // The null picture when absent.
    virtual UserPicture findUserPictureByUserId(qint64 userId) = 0;
    // SHA-1 over the (user id, last modified) pairs of the listed users' pictures, ascending by user id.
    virtual QByteArray usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds) = 0;
    virtual qint64 userPictureLastModifiedUtcMillisByUserId(qint64 userId) = 0;
    virtual qint64 userPictureCount() = 0;
};
