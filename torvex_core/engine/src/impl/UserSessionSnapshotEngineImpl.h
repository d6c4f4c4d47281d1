#pragma once

#include "UserSessionSnapshotEngine.h"
#include "events/EngineEvent.h"

class Engine;
class StorageCache;

namespace engine_impl {

// Stores a snapshot only for a user that exists. Declares the engines' signal like its siblings but never
// emits it.
class UserSessionSnapshotEngineImpl : public UserSessionSnapshotEngine
{
    Q_OBJECT

public:
    UserSessionSnapshotEngineImpl(StorageCache *storageCache, Engine *engine);

    QList<UserSessionSnapshot> takeAllUserSessionSnapshots() override;
    void replaceAllUserSessionSnapshots(const QList<UserSessionSnapshot> &snapshots) override;
    void saveUserSessionSnapshot(const UserSessionSnapshot &snapshot) override;
    void deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId) override;

signals:
    void engineEvent(const EngineEvent &event);

private:
    StorageCache *m_storageCache;
    Engine *m_engine;
};

} // namespace engine_impl
