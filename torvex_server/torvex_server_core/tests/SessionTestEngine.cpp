#include "SessionTestEngine.h"

#include "StorageException.h"
#include "StorageImpl.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "dao/RoomDao.h"
#include "dao/UserDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "events/UserUpdatedEngineEvent.h"
#include "impl/EngineImpl.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "storage_cache/StorageCache.h"

#include <QEventLoop>
#include <QTimer>

// Enough of a user engine for the session components: reads and updates over the cache's user table.
class SessionTestEngine::CachedUserEngine : public UserEngine
{
public:
    CachedUserEngine(SessionTestEngine *engine)
        : UserEngine(engine)
        , m_engine(engine)
    {
    }

    UserDao *dao() { return m_engine->m_storageCache->userDao(); }

    qint64 nextUserId() override { return dao()->nextUserId(); }
    void createUser(const User &user) override { dao()->insertUser(user); }
    void updateUser(const User &user) override
    {
        const User old = dao()->findUserByUserId(user.userId());
        dao()->updateUser(user);
        emit m_engine->engineEvent(UserUpdatedEngineEvent(user, old));
    }
    void deleteUser(qint64 userId) override { dao()->deleteUserByUserId(userId); }
    UserSet selectAllUsers() override { return dao()->selectAllUsers(); }
    User findUserByUserId(qint64 userId) override
    {
        if (m_engine->m_isUserReadFailing)
            throw StorageException(QStringLiteral("CachedUserEngine::findUserByUserId"), QStringLiteral("disk I/O error"));
        return dao()->findUserByUserId(userId);
    }
    User findUserByUserName(const QString &userName) override { return dao()->findUserByUserName(userName); }
    User findUserByEmailAddress(const QString &) override { return User(); }
    UserSet selectUsersByUserIds(const QList<qint64> &userIds) override
    {
        UserSet users;
        for (qint64 userId : userIds) {
            const User user = findUserByUserId(userId);
            if (!user.isNull())
                users.insert(user);
        }
        return users;
    }
    UserSet selectUsersByRoomId(qint64 roomId) override { return selectUsersByUserIds(userIdsByRoomId(roomId)); }
    QList<qint64> userIdsByRoomId(qint64 roomId) override
    {
        return m_engine->userToRoomRelationEngine()->userIdsByRoomId(roomId).values();
    }
    QList<qint64> adminAndMutualRoomUserIds(qint64) override { return {}; }

private:
    SessionTestEngine *m_engine;
};

SessionTestEngine::SessionTestEngine()
    : Engine(nullptr)
{
    open();
}

SessionTestEngine::~SessionTestEngine()
{
    close();
}

void SessionTestEngine::open()
{
    m_storageCache = StorageCache::create(new StorageImpl(databasePath(), nullptr), nullptr);
    m_engine = std::make_unique<engine_impl::EngineImpl>(m_storageCache, nullptr);
    connect(m_engine.get(), &Engine::engineEvent, this, &Engine::engineEvent);
    m_userEngine = new CachedUserEngine(this);
}

void SessionTestEngine::close()
{
    delete m_userEngine;
    m_userEngine = nullptr;
    // The engine deletes the cache, and the cache the storage, which commits.
    m_engine.reset();
    m_storageCache = nullptr;
}

void SessionTestEngine::reopen()
{
    close();
    open();
}

void SessionTestEngine::finishTurn()
{
    // Zero-interval timers fire in the order they were started, so the commit timer comes before this one.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

void SessionTestEngine::addUser(qint64 userId, bool isAdmin, UserStatus status, bool isForcedToChangePassword)
{
    UserProperties properties;
    properties.m_isUserForcedToChangeItsPassword = isForcedToChangePassword;
    m_storageCache->userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId),
                                               QStringLiteral("$argon2id$stored%1").arg(userId), status, isAdmin,
                                               properties, 1000 + userId, 2000 + userId));
}

void SessionTestEngine::addRoom(qint64 roomId)
{
    m_storageCache->roomDao()->insertRoom(Room(roomId, RoomType::Public, QStringLiteral("Room %1").arg(roomId),
                                               RoomProperties(), 5000 + roomId, 6000 + roomId));
}

void SessionTestEngine::relate(qint64 userId, qint64 roomId)
{
    m_storageCache->userToRoomRelationDao()->insertUserToRoomRelation(
        UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
}

UserEngine *SessionTestEngine::userEngine()
{
    if (m_isUserReadFailing)
        return m_userEngine;
    if (UserEngine *const real = m_engine->userEngine())
        return real;
    return m_userEngine;
}

UserPictureEngine *SessionTestEngine::userPictureEngine() { return m_engine->userPictureEngine(); }
RoomEngine *SessionTestEngine::roomEngine() { return m_engine->roomEngine(); }
UserToRoomRelationEngine *SessionTestEngine::userToRoomRelationEngine() { return m_engine->userToRoomRelationEngine(); }
TextMessageEngine *SessionTestEngine::textMessageEngine() { return m_engine->textMessageEngine(); }
AttachmentEngine *SessionTestEngine::attachmentEngine() { return m_engine->attachmentEngine(); }
AttachmentUploadTaskEngine *SessionTestEngine::attachmentUploadTaskEngine()
{
    return m_engine->attachmentUploadTaskEngine();
}
AttachmentDownloadTaskEngine *SessionTestEngine::attachmentDownloadTaskEngine()
{
    return m_engine->attachmentDownloadTaskEngine();
}
LocalDataItemEngine *SessionTestEngine::localDataItemEngine() { return m_engine->localDataItemEngine(); }
const QString &SessionTestEngine::databaseFilePathName() { return m_engine->databaseFilePathName(); }
ServerPropertyEngine *SessionTestEngine::serverPropertyEngine() { return m_engine->serverPropertyEngine(); }
UserSessionSnapshotEngine *SessionTestEngine::userSessionSnapshotEngine()
{
    return m_engine->userSessionSnapshotEngine();
}
