#pragma once

#include "rooms/UserToRoomRelation.h"
#include "sets/FlatSet.h"
#include "sets/UserToRoomRelationSet.h"

#include <QtGlobal>

// The USER_TO_ROOM_RELATION table: one row per membership of a user in a room.
class UserToRoomRelationDao
{
public:
    virtual ~UserToRoomRelationDao() {}

    virtual void insertUserToRoomRelation(const UserToRoomRelation &relation) = 0;
    // Rewrites the properties of the pair.
    virtual void updateUserToRoomRelation(const UserToRoomRelation &relation) = 0;
    virtual void deleteAllUserToRoomRelationsByUserId(qint64 userId) = 0;
    virtual void deleteAllUserToRoomRelationsByRoomId(qint64 roomId) = 0;
    virtual void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    virtual UserToRoomRelationSet selectUserToRoomRelationsByUserId(qint64 userId) = 0;
    virtual UserToRoomRelationSet selectUserToRoomRelationsByRoomId(qint64 roomId) = 0;
    virtual UserToRoomRelationSet selectUserToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds) = 0;
    virtual UserToRoomRelationSet selectAllUserToRoomRelations() = 0;
    // The null relation when absent.
    virtual UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    // Every user sharing a room with the given one, the given user always included.
    virtual FlatSet<qint64> userIdsByMutualRooms(qint64 userId) = 0;
};
