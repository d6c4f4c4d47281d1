/*
 * Manages users on top of the storage cache: it creates, updates, looks up and deletes them, and
 * emits an event after each successful change. Changing methods wrap their work in runAllOrNothing
 * and emit inside that block, so directly connected listeners run before it ends. Deletion usually
 * takes two steps: an update sets DeletionInProgress, then a timer checks the stored status again
 * and calls deleteUser. Outside GUI processes, pending deletions are picked up again at startup.
 * Deleting a user first collects what the final event must report, then removes dependent data,
 * and removes the user row last.
 */
#include "impl/UserEngineImpl.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "Engine.h"
#include "EngineErrorTexts.h"
#include "EngineUtil.h"
#include "RoomEngine.h"
#include "UserPictureEngine.h"
#include "UserToRoomRelationEngine.h"
#include "dao/AttachmentDao.h"
#include "dao/TextMessageDao.h"
#include "dao/UserDao.h"
#include "dao/UserSessionSnapshotDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "events/UserCreatedEngineEvent.h"
#include "events/UserDeletedEngineEvent.h"
#include "events/UserUpdatedEngineEvent.h"
#include "impl/AllOrNothing.h"
#include "storage_cache/StorageCache.h"
#include "storage_cache/UserLookup.h"

#include <QDebug>
#include <QTimer>

namespace engine_impl {

UserEngineImpl::UserEngineImpl(StorageCache *storageCache, Engine *engine)
    : UserEngine(engine)
    , m_storageCache(storageCache)
    , m_engine(engine)
{
    // Once the event loop runs, so that the whole engine exists by then.
    if (!isGuiApplication())
        QMetaObject::invokeMethod(this, &UserEngineImpl::resumeDeferredDeletions, Qt::QueuedConnection);
}

void UserEngineImpl::resumeDeferredDeletions()
{
    // The deletions that the last process had scheduled but not run.
    for (const User &user : m_storageCache->userDao()->selectAllUsers()) {
        // Each such user waits the full delay again, counted from this start and not from the time
        // when the status was set.
        if (user.status() == UserStatus::DeletionInProgress)
            scheduleDeletion(user.userId());
    }
}

qint64 UserEngineImpl::nextUserId()
{
    return m_storageCache->userDao()->nextUserId();
}

void UserEngineImpl::createUser(const User &user)
{
    runAllOrNothing(m_storageCache, [&] {
        // A taken name or id is refused by the table itself; callers check the name beforehand.
        m_storageCache->userDao()->insertUser(user);
        // Emitted after the insert, so that a listener that looks up the id finds the row.
        emit engineEvent(UserCreatedEngineEvent(user.userId()));
    });
}

void UserEngineImpl::updateUser(const User &user)
{
    runAllOrNothing(m_storageCache, [&] {
        // Read before the write, because the event carries both the old and the new state.
        const User oldUser = findUserByUserId(user.userId());
        if (oldUser.isNull()) {
            // The return leaves only the lambda: an unknown id writes nothing and emits nothing,
            // and the caller learns of it only through the log.
            QMessageLogger().critical() << userNotFoundErrorText(user.userId());
            return;
        }
        m_storageCache->userDao()->updateUser(user);
        emit engineEvent(UserUpdatedEngineEvent(user, oldUser));
        // Every update that carries this status starts a timer, even if the status was set before.
        // With a delay of 1000 ms, updates at 0 and 400 ms fire at 1000 and 1400 ms; the first
        // deletes the user and the second finds none.
        if (!isGuiApplication() && user.status() == UserStatus::DeletionInProgress)
            scheduleDeletion(user.userId());
    });
}

void UserEngineImpl::scheduleDeletion(qint64 userId)
{
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    // Qt's default coarse timer may be off by about 5 percent, which is 50 ms for a delay of 1000
    // ms.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(m_deletionDelayMillis);
    // The lambda runs long after this method has returned, so it captures the timer and the id by
    // value. Passing this as context drops the connection when the engine is destroyed.
    connect(timer, &QTimer::timeout, this, [this, timer, userId] {
        // The timer is still emitting its signal here, so it cannot be deleted directly. Doing
        // this first frees it on both paths below.
        timer->deleteLater();
        // A later update may have restored the user, and an earlier timer may have deleted them already.
        const User user = m_storageCache->userDao()->findUserByUserId(userId);
        if (!user.isNull() && user.status() == UserStatus::DeletionInProgress)
            deleteUser(userId);
    });
    timer->start();
}

// Does not look at the status: a direct call deletes an active user at once, without the delay.
void UserEngineImpl::deleteUser(qint64 userId)
{
    runAllOrNothing(m_storageCache, [&] {
        const User user = findUserByUserId(userId);
        if (user.isNull()) {
            QMessageLogger().critical() << userNotFoundErrorText(userId);
            return;
        }
        deleteExistingUser(user);
    });
}

void UserEngineImpl::deleteExistingUser(const User &user)
{
    const qint64 userId = user.userId();
    QMessageLogger().debug() << "Starting to delete a user:" << user.toString();
    // Must come before the rooms and relations are removed, since the mutual rooms are worked out
    // from those relations.
    const QList<qint64> usersToNotify = adminAndMutualRoomUserIds(userId);

    AttachmentDao *attachmentDao = m_storageCache->attachmentDao();
    // Kept from before the attachment rows disappear: both task engines and the final event need
    // these ids.
    const FlatSet<qint64> deletedAttachmentIds = attachmentDao->attachmentIdsByUserId(userId);
    m_engine->attachmentUploadTaskEngine()->deleteAttachmentUploadTasksByAttachmentIds(deletedAttachmentIds.values());
    m_engine->attachmentDownloadTaskEngine()->deleteAttachmentDownloadTasksByAttachmentIds(
        deletedAttachmentIds.values());
    attachmentDao->deleteAttachmentsByUserId(userId);
    m_storageCache->textMessageDao()->deleteTextMessagesByUserId(userId);

    RoomEngine *roomEngine = m_engine->roomEngine();
    // Only private rooms go away with the user; in other rooms the user merely loses the relation,
    // removed in the next step.
    for (qint64 roomId : roomEngine->roomIdsByUserIdAndRoomType(userId, RoomType::Private))
        roomEngine->deleteRoom(roomId);
    m_engine->userToRoomRelationEngine()->deleteUserToRoomRelationsByUserId(userId);
    m_engine->userPictureEngine()->deleteUserPicture(userId);
    // Preserved sessions refer to the user row, which the foreign key would otherwise keep.
    m_storageCache->userSessionSnapshotDao()->deleteUserSessionSnapshotsByUserId(userId);

    UserDao *userDao = m_storageCache->userDao();
    userDao->deleteUserByUserId(userId);
    // The delete call gives no result that is checked, so the row is read again. If it is still
    // there, no deletion event goes out.
    if (!userDao->findUserByUserId(userId).isNull()) {
        QMessageLogger().critical() << "Cannot delete user:" << user.toString();
        return;
    }
    QMessageLogger().debug() << "User deleted successfully:" << user.toString();
    // Listeners can no longer look up the attachments or the mutual rooms, so the event brings
    // both lists along.
    emit engineEvent(UserDeletedEngineEvent(userId, deletedAttachmentIds, usersToNotify));
}

UserSet UserEngineImpl::selectAllUsers()
{
    return m_storageCache->userDao()->selectAllUsers();
}

User UserEngineImpl::findUserByUserId(qint64 userId)
{
    return m_storageCache->userDao()->findUserByUserId(userId);
}

User UserEngineImpl::findUserByUserName(const QString &userName)
{
    return m_storageCache->userDao()->findUserByUserName(userName);
}

User UserEngineImpl::findUserByEmailAddress(const QString &emailAddress)
{
    // A blank address names nobody: users without an address must not be found by it.
    if (emailAddress.trimmed().isEmpty())
        return User();
    // Trimming serves only the blank test above; the address is passed on exactly as given.
    return m_storageCache->userLookup()->findUserByEmailAddress(emailAddress);
}

UserSet UserEngineImpl::selectUsersByUserIds(const QList<qint64> &userIds)
{
    return m_storageCache->userLookup()->selectUsersByUserIds(userIds);
}

UserSet UserEngineImpl::selectUsersByRoomId(qint64 roomId)
{
    return selectUsersByUserIds(userIdsByRoomId(roomId));
}

QList<qint64> UserEngineImpl::userIdsByRoomId(qint64 roomId)
{
    return m_storageCache->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId).userIds().values();
}

// Merges two lists that may overlap: admins 1 and 4 with mutual room users 4 and 9 give 1, 4, 4,
// 9, and then 1, 4, 9. The given user is not filtered out, so an admin's own id is in the result.
QList<qint64> UserEngineImpl::adminAndMutualRoomUserIds(qint64 userId)
{
    QList<qint64> userIds = m_storageCache->userDao()->selectUsersByAdminRole(true).userIds().values();
    userIds.append(m_storageCache->userToRoomRelationDao()->userIdsByMutualRooms(userId).values());
    sortAndRemoveDuplicates(userIds);
    return userIds;
}

} // namespace engine_impl
