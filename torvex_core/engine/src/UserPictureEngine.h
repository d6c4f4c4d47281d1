#pragma once

#include "sets/FlatSet.h"
#include "users/UserPicture.h"
#include "users/UserPictureProperties.h"

#include <QByteArray>
#include <QObject>
#include <QtGlobal>

// Users' pictures and their thumbnails.
class UserPictureEngine : public QObject
{
    Q_OBJECT

public:
    explicit UserPictureEngine(QObject *parent);

    // Only for an existing user.
    virtual void saveUserPicture(const UserPicture &userPicture) = 0;
    // Saves a picture stamped with the current time.
    virtual void setUserPicture(qint64 userId, const QByteArray &imageData,
                                const UserPictureProperties &properties) = 0;
    virtual void deleteUserPicture(qint64 userId) = 0;
    virtual UserPicture findUserPictureByUserId(qint64 userId) = 0;
    // JPEG bytes, or empty bytes.
    virtual QByteArray userPictureThumbnail(qint64 userId) = 0;
    virtual QByteArray usersPicturesChecksumByUsersIds(const FlatSet<qint64> &userIds) = 0;
    virtual qint64 userPictureLastModifiedUtcMillisByUserId(qint64 userId) = 0;
    virtual qint64 userPictureCount() = 0;
};
