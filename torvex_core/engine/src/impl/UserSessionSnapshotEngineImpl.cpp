/*
 * Maintains the table of session snapshots, which can be taken out whole, replaced whole, or
 * changed one session at a time. Each operation runs in one runAllOrNothing block, so an exception
 * halfway brings the earlier rows back.
 */
#include "impl/UserSessionSnapshotEngineImpl.h"

#include "Engine.h"
#include "dao/UserDao.h"
#include "dao/UserSessionSnapshotDao.h"
#include "impl/AllOrNothing.h"
#include "sets/FlatSet.h"
#include "sets/UserSet.h"
#include "storage_cache/StorageCache.h"

namespace engine_impl {

UserSessionSnapshotEngineImpl::UserSessionSnapshotEngineImpl(StorageCache *storageCache, Engine *engine)
    : UserSessionSnapshotEngine(engine)
    , m_storageCache(storageCache)
    , m_engine(engine)
{
}

QList<UserSessionSnapshot> UserSessionSnapshotEngineImpl::takeAllUserSessionSnapshots()
{
    // Reading and emptying share the block: if the deletion throws, the caller gets no list, but
    // the rows are still there to be taken later.
    return runAllOrNothing(m_storageCache, [&] {
        UserSessionSnapshotDao *dao = m_storageCache->userSessionSnapshotDao();
        const QList<UserSessionSnapshot> snapshots = dao->allUserSessionSnapshots();
        dao->deleteAllUserSessionSnapshots();
        return snapshots;
    });
}

void UserSessionSnapshotEngineImpl::replaceAllUserSessionSnapshots(const QList<UserSessionSnapshot> &snapshots)
{
    runAllOrNothing(m_storageCache, [&] {
        UserSessionSnapshotDao *dao = m_storageCache->userSessionSnapshotDao();
        dao->deleteAllUserSessionSnapshots();
        if (snapshots.isEmpty())
            return;
        // Read once for the whole list; snapshots of unknown users are skipped without a log line.
        // A session id that occurs twice makes the second insert throw, which also restores the
        // rows deleted above.
        const FlatSet<qint64> userIds = m_storageCache->userDao()->selectAllUsers().userIds();
        for (const UserSessionSnapshot &snapshot : snapshots) {
            if (userIds.contains(snapshot.userId()))
                dao->insertUserSessionSnapshot(snapshot);
        }
    });
}

void UserSessionSnapshotEngineImpl::saveUserSessionSnapshot(const UserSessionSnapshot &snapshot)
{
    runAllOrNothing(m_storageCache, [&] {
        UserSessionSnapshotDao *dao = m_storageCache->userSessionSnapshotDao();
        // Goes first because the table's key refuses a second row for the session. Standing before
        // the user check, it also clears the old row when the user is gone.
        dao->deleteUserSessionSnapshotByUserSessionId(snapshot.userSessionId());
        if (m_storageCache->userDao()->findUserByUserId(snapshot.userId()).isNull())
            return;
        dao->insertUserSessionSnapshot(snapshot);
    });
}

void UserSessionSnapshotEngineImpl::deleteUserSessionSnapshotByUserSessionId(const QByteArray &userSessionId)
{
    runAllOrNothing(m_storageCache, [&] {
        m_storageCache->userSessionSnapshotDao()->deleteUserSessionSnapshotByUserSessionId(userSessionId);
    });
}

} // namespace engine_impl
