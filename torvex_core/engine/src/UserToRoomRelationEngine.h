#pragma once

#include "rooms/UserToRoomRelation.h"
#include "sets/FlatSet.h"
#include "sets/UserToRoomRelationSet.h"

#include <QObject>
#include <QtGlobal>

// Memberships of users in rooms. Refusals are one Critical line, without a change or an event.
class UserToRoomRelationEngine : public QObject
{
    Q_OBJECT

public:
    explicit UserToRoomRelationEngine(QObject *parent);

    virtual void createUserToRoomRelation(const UserToRoomRelation &relation) = 0;
    virtual void updateUserToRoomRelation(const UserToRoomRelation &relation) = 0;
    // One deleted event per relation, each delivered before the next relation is deleted.
    virtual void deleteUserToRoomRelationsByUserId(qint64 userId) = 0;
    virtual void deleteUserToRoomRelationsByRoomId(qint64 roomId) = 0;
    virtual void deleteUserToRoomRelation(qint64 userId, qint64 roomId) = 0;
    virtual FlatSet<qint64> roomIdsByUserId(qint64 userId) = 0;
    virtual FlatSet<qint64> userIdsByRoomId(qint64 roomId) = 0;
    // The user included.
    virtual FlatSet<qint64> userIdsByMutualRooms(qint64 userId) = 0;
    virtual UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    virtual UserToRoomRelationSet selectUserToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds) = 0;
    virtual UserToRoomRelationSet selectUserToRoomRelationsByUserId(qint64 userId) = 0;
    virtual UserToRoomRelationSet selectUserToRoomRelationsByRoomId(qint64 roomId) = 0;
    virtual FlatSet<qint64> moderatorUserIdsByRoomId(qint64 roomId) = 0;
    virtual UserToRoomRelationSet selectAllUserToRoomRelations() = 0;
};
