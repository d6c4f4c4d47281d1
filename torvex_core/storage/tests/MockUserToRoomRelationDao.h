#pragma once

#include "dao/UserToRoomRelationDao.h"

#include <gmock/gmock.h>

class MockUserToRoomRelationDao : public UserToRoomRelationDao
{
public:
    MOCK_METHOD(void, insertUserToRoomRelation, (const UserToRoomRelation &relation), (override));
    MOCK_METHOD(void, updateUserToRoomRelation, (const UserToRoomRelation &relation), (override));
    MOCK_METHOD(void, deleteAllUserToRoomRelationsByUserId, (qint64 userId), (override));
    MOCK_METHOD(void, deleteAllUserToRoomRelationsByRoomId, (qint64 roomId), (override));
    /* Both parameters are qint64, so the compiler does not notice swapped values in an
       expectation: the user id goes first. */
    MOCK_METHOD(void, deleteUserToRoomRelationByUserIdAndRoomId, (qint64 userId, qint64 roomId), (override));
    MOCK_METHOD(UserToRoomRelationSet, selectUserToRoomRelationsByUserId, (qint64 userId), (override));
    MOCK_METHOD(UserToRoomRelationSet, selectUserToRoomRelationsByRoomId, (qint64 roomId), (override));
    MOCK_METHOD(UserToRoomRelationSet, selectUserToRoomRelationsByRoomIds, (const FlatSet<qint64> &roomIds),
                (override));
    MOCK_METHOD(UserToRoomRelationSet, selectAllUserToRoomRelations, (), (override));
    MOCK_METHOD(UserToRoomRelation, findUserToRoomRelationByUserIdAndRoomId, (qint64 userId, qint64 roomId),
                (override));
    MOCK_METHOD(FlatSet<qint64>, userIdsByMutualRooms, (qint64 userId), (override));
};
