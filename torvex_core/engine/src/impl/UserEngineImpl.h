#pragma once

#include "UserEngine.h"
#include "events/EngineEvent.h"

class Engine;
class StorageCache;

namespace engine_impl {

// Users over the storage cache. The finders by ids and by e-mail address use the cache's indexes, never a walk
// over every user.
class UserEngineImpl : public UserEngine
{
    Q_OBJECT

public:
    static constexpr int kDefaultDeletionDelayMillis = 1000;

    UserEngineImpl(StorageCache *storageCache, Engine *engine);

    qint64 nextUserId() override;
    void createUser(const User &user) override;
    void updateUser(const User &user) override;
    void deleteUser(qint64 userId) override;
    UserSet selectAllUsers() override;
    User findUserByUserId(qint64 userId) override;
    User findUserByUserName(const QString &userName) override;
    User findUserByEmailAddress(const QString &emailAddress) override;
    UserSet selectUsersByUserIds(const QList<qint64> &userIds) override;
    UserSet selectUsersByRoomId(qint64 roomId) override;
    QList<qint64> userIdsByRoomId(qint64 roomId) override;
    QList<qint64> adminAndMutualRoomUserIds(qint64 userId) override;

    // Tests shorten the wait between setting DeletionInProgress and the deletion; timers already started keep
    // their interval.
    void setDeletionDelayMillis(int delayMillis) { m_deletionDelayMillis = delayMillis; }

signals:
    void engineEvent(const EngineEvent &event);

private:
    // A single-shot timer, child of this engine, so that it dies with it.
    void scheduleDeletion(qint64 userId);
    void resumeDeferredDeletions();
    // The deletion's steps, inside the savepoint of deleteUser.
    void deleteExistingUser(const User &user);

    StorageCache *m_storageCache;
    Engine *m_engine;
    int m_deletionDelayMillis = kDefaultDeletionDelayMillis;
};

} // namespace engine_impl
