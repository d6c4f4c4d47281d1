/*
 * Creates, changes, deletes and looks up the relations between users and rooms, and announces each
 * change by an event. Writes run in a runAllOrNothing block that first looks at the present rows,
 * then writes, then emits, so an exception from the DAO or from a receiver undoes the whole
 * operation. The three deletions work out whom to notify before a row goes and share
 * deleteOneAndAnnounce. Reads pass to the relation DAO, with some results reduced to ids.
 */
#include "impl/UserToRoomRelationEngineImpl.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "EngineUtil.h"
#include "dao/UserToRoomRelationDao.h"
#include "events/UserToRoomRelationCreatedEngineEvent.h"
#include "events/UserToRoomRelationDeletedEngineEvent.h"
#include "events/UserToRoomRelationUpdatedEngineEvent.h"
#include "impl/AllOrNothing.h"
#include "storage_cache/StorageCache.h"

#include <QDebug>

namespace engine_impl {

UserToRoomRelationEngineImpl::UserToRoomRelationEngineImpl(StorageCache *storageCache, Engine *engine)
    : UserToRoomRelationEngine(engine)
    , m_storageCache(storageCache)
    , m_engine(engine)
{
}

void UserToRoomRelationEngineImpl::createUserToRoomRelation(const UserToRoomRelation &relation)
{
    runAllOrNothing(m_storageCache, [&] {
        UserToRoomRelationDao *dao = m_storageCache->userToRoomRelationDao();
        // A refusal is logged and returns normally: the caller gets no exception, and no event
        // follows.
        if (!dao->findUserToRoomRelationByUserIdAndRoomId(relation.userId(), relation.roomId()).isNull()) {
            QMessageLogger().critical() << "UserToRoomRelation already exists";
            return;
        }
        dao->insertUserToRoomRelation(relation);
        emit engineEvent(UserToRoomRelationCreatedEngineEvent(relation.userId(), relation.roomId()));
    });
}

void UserToRoomRelationEngineImpl::updateUserToRoomRelation(const UserToRoomRelation &relation)
{
    runAllOrNothing(m_storageCache, [&] {
        UserToRoomRelationDao *dao = m_storageCache->userToRoomRelationDao();
        // An update does not fall back to an insert; a missing pair is logged and left missing.
        if (dao->findUserToRoomRelationByUserIdAndRoomId(relation.userId(), relation.roomId()).isNull()) {
            QMessageLogger().critical() << userToRoomRelationNotFoundErrorText(relation.userId(), relation.roomId());
            return;
        }
        dao->updateUserToRoomRelation(relation);
        emit engineEvent(UserToRoomRelationUpdatedEngineEvent(relation.userId(), relation.roomId()));
    });
}

void UserToRoomRelationEngineImpl::deleteUserToRoomRelationsByUserId(qint64 userId)
{
    runAllOrNothing(m_storageCache, [&] {
        // Has to be read before the loop: the answer rests on the relations that the loop deletes.
        // If users 1 and 2 share only room 10, user 2 could no longer be found once user 1's row
        // is gone. The same list goes into the event of each room.
        const QList<qint64> usersToNotify = m_engine->userToRoomRelationEngine()->userIdsByMutualRooms(userId).values();
        // Held in a local set, so the loop runs over the rows as they were before the first
        // deletion.
        const UserToRoomRelationSet relations =
            m_storageCache->userToRoomRelationDao()->selectUserToRoomRelationsByUserId(userId);
        for (const UserToRoomRelation &relation : relations)
            deleteOneAndAnnounce(userId, relation.roomId(), usersToNotify);
    });
}

void UserToRoomRelationEngineImpl::deleteUserToRoomRelationsByRoomId(qint64 roomId)
{
    runAllOrNothing(m_storageCache, [&] {
        const UserToRoomRelationSet relations =
            m_storageCache->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId);
        // Fixed before the first deletion, so it names members whose rows are already gone: with
        // members 1, 2 and 3, the event for 3 still lists 1 and 2.
        const QList<qint64> usersToNotify = relations.userIds().values();
        // Each event goes out before the next row is deleted. If the third deletion throws, two
        // events have been delivered although their rows come back.
        for (const UserToRoomRelation &relation : relations)
            deleteOneAndAnnounce(relation.userId(), roomId, usersToNotify);
    });
}

void UserToRoomRelationEngineImpl::deleteUserToRoomRelation(qint64 userId, qint64 roomId)
{
    runAllOrNothing(m_storageCache, [&] {
        if (m_storageCache->userToRoomRelationDao()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId).isNull()) {
            QMessageLogger().critical() << userToRoomRelationNotFoundErrorText(userId, roomId);
            return;
        }
        // Taken before the row goes, and asked for by user alone, so the list is not narrowed to
        // the room being left.
        const QList<qint64> usersToNotify = m_engine->userToRoomRelationEngine()->userIdsByMutualRooms(userId).values();
        deleteOneAndAnnounce(userId, roomId, usersToNotify);
    });
}

void UserToRoomRelationEngineImpl::deleteOneAndAnnounce(qint64 userId, qint64 roomId,
                                                        const QList<qint64> &usersToNotify)
{
    m_storageCache->userToRoomRelationDao()->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    // Emitted while the caller's block is still open: a directly connected receiver finds the row
    // gone, and an exception it throws rolls the deletion back.
    emit engineEvent(UserToRoomRelationDeletedEngineEvent(userId, roomId, usersToNotify));
}

FlatSet<qint64> UserToRoomRelationEngineImpl::roomIdsByUserId(qint64 userId)
{
    // The full relations are selected and then reduced to their room ids; userIdsByRoomId does the
    // same for users.
    return m_storageCache->userToRoomRelationDao()->selectUserToRoomRelationsByUserId(userId).roomIds();
}

FlatSet<qint64> UserToRoomRelationEngineImpl::userIdsByRoomId(qint64 roomId)
{
    return m_storageCache->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId).userIds();
}

FlatSet<qint64> UserToRoomRelationEngineImpl::userIdsByMutualRooms(qint64 userId)
{
    return m_storageCache->userToRoomRelationDao()->userIdsByMutualRooms(userId);
}

UserToRoomRelation UserToRoomRelationEngineImpl::findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    return m_storageCache->userToRoomRelationDao()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
}

UserToRoomRelationSet UserToRoomRelationEngineImpl::selectUserToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds)
{
    return m_storageCache->userToRoomRelationDao()->selectUserToRoomRelationsByRoomIds(roomIds);
}

UserToRoomRelationSet UserToRoomRelationEngineImpl::selectUserToRoomRelationsByUserId(qint64 userId)
{
    return m_storageCache->userToRoomRelationDao()->selectUserToRoomRelationsByUserId(userId);
}

UserToRoomRelationSet UserToRoomRelationEngineImpl::selectUserToRoomRelationsByRoomId(qint64 roomId)
{
    return m_storageCache->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId);
}

FlatSet<qint64> UserToRoomRelationEngineImpl::moderatorUserIdsByRoomId(qint64 roomId)
{
    // Filters the room's relations here instead of in a query. A room without relations or without
    // moderators gives an empty set.
    QList<qint64> moderatorIds;
    for (const UserToRoomRelation &relation : selectUserToRoomRelationsByRoomId(roomId)) {
        if (relation.properties().m_isModerator)
            moderatorIds.append(relation.userId());
    }
    // The set is built from ascending ids without repeats: 3, 1 becomes 1, 3.
    sortAndRemoveDuplicates(moderatorIds);
    return FlatSet<qint64>(moderatorIds);
}

UserToRoomRelationSet UserToRoomRelationEngineImpl::selectAllUserToRoomRelations()
{
    return m_storageCache->userToRoomRelationDao()->selectAllUserToRoomRelations();
}

} // namespace engine_impl
