#pragma once

#include "UserToRoomRelationEngine.h"
#include "events/EngineEvent.h"

class Engine;
class StorageCache;

namespace engine_impl {

// Works on the relation table alone: whether the user and the room exist is the room engine's check and the
// foreign keys' guard.
class UserToRoomRelationEngineImpl : public UserToRoomRelationEngine
{
    Q_OBJECT

public:
    UserToRoomRelationEngineImpl(StorageCache *storageCache, Engine *engine);

    void createUserToRoomRelation(const UserToRoomRelation &relation) override;
    void updateUserToRoomRelation(const UserToRoomRelation &relation) override;
    void deleteUserToRoomRelationsByUserId(qint64 userId) override;
    void deleteUserToRoomRelationsByRoomId(qint64 roomId) override;
    void deleteUserToRoomRelation(qint64 userId, qint64 roomId) override;
    FlatSet<qint64> roomIdsByUserId(qint64 userId) override;
    FlatSet<qint64> userIdsByRoomId(qint64 roomId) override;
    FlatSet<qint64> userIdsByMutualRooms(qint64 userId) override;
    UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds) override;
    UserToRoomRelationSet selectUserToRoomRelationsByUserId(qint64 userId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByRoomId(qint64 roomId) override;
    FlatSet<qint64> moderatorUserIdsByRoomId(qint64 roomId) override;
    UserToRoomRelationSet selectAllUserToRoomRelations() override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    // Deletes through the single-relation statement and announces it before the caller goes on.
    void deleteOneAndAnnounce(qint64 userId, qint64 roomId, const QList<qint64> &usersToNotify);

    StorageCache *m_storageCache;
    Engine *m_engine;
};

} // namespace engine_impl
