#pragma once

#include "sets/UserSet.h"
#include "users/User.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

// Users: creation, changes, the deletion cascade and the user queries.
class UserEngine : public QObject
{
    Q_OBJECT

public:
    explicit UserEngine(QObject *parent);

    // Every call uses up one id.
    virtual qint64 nextUserId() = 0;
    virtual void createUser(const User &user) = 0;
    virtual void updateUser(const User &user) = 0;
    // The user and everything that belongs to the user.
    virtual void deleteUser(qint64 userId) = 0;
    virtual UserSet selectAllUsers() = 0;
    virtual User findUserByUserId(qint64 userId) = 0;
    virtual User findUserByUserName(const QString &userName) = 0;
    // The first user whose first address equals the argument, letter case ignored.
    virtual User findUserByEmailAddress(const QString &emailAddress) = 0;
    virtual UserSet selectUsersByUserIds(const QList<qint64> &userIds) = 0;
    virtual UserSet selectUsersByRoomId(qint64 roomId) = 0;
    virtual QList<qint64> userIdsByRoomId(qint64 roomId) = 0;
    // Every administrator and every user sharing a room with the user.
    virtual QList<qint64> adminAndMutualRoomUserIds(qint64 userId) = 0;
};
