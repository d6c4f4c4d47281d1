#pragma once

#include "dao/UserToRoomRelationDao.h"

namespace storage_impl {

class SqlStatement;

class DaoImplNeeds;

// The USER_TO_ROOM_RELATION table over SQLite.
// Its statement literals run pooled and the texts built per call on statements of their own, all through
// StatementRunner.
class UserToRoomRelationDaoImpl : public UserToRoomRelationDao
{
public:
    explicit UserToRoomRelationDaoImpl(DaoImplNeeds *daoImplNeeds);

    void insertUserToRoomRelation(const UserToRoomRelation &relation) override;
    void updateUserToRoomRelation(const UserToRoomRelation &relation) override;
    void deleteAllUserToRoomRelationsByUserId(qint64 userId) override;
    void deleteAllUserToRoomRelationsByRoomId(qint64 roomId) override;
    void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByUserId(qint64 userId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByRoomId(qint64 roomId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds) override;
    // The cache's bulk load; logs how long it took.
    UserToRoomRelationSet selectAllUserToRoomRelations() override;
    UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    FlatSet<qint64> userIdsByMutualRooms(qint64 userId) override;

private:
    // The same columns through the driver and through SQLite itself.
    static UserToRoomRelation fromRow(const SqlStatement &row);

    DaoImplNeeds *m_daoImplNeeds;
};

} // namespace storage_impl
