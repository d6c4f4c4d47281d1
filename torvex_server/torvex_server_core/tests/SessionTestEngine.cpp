/*
 * Puts a temporary real engine behind the Engine interface. Accessors forward to it and its
 * signals are passed on, so a listener connects once to this object and still hears the inner
 * engine after a reopen. Users, rooms and relations are inserted through the DAOs of the storage
 * cache, not through the engines. Only userEngine can be switched, to a stub whose methods all
 * throw StorageException.
 */
#include "SessionTestEngine.h"

#include "StorageException.h"
#include "UserEngine.h"
#include "dao/RoomDao.h"
#include "dao/UserDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "storage_cache/StorageCache.h"

// Every call fails as a read from a broken database file does.
class SessionTestEngine::FailingUserEngine : public UserEngine
{
public:
    FailingUserEngine()
        : UserEngine(nullptr)
    {
    }

    // None of these overrides needs a return statement, because fail never returns. A new virtual
    // method of UserEngine that is used in failure tests needs its line here as well.
    qint64 nextUserId() override { fail("nextUserId"); }
    void createUser(const User &) override { fail("createUser"); }
    void updateUser(const User &) override { fail("updateUser"); }
    void deleteUser(qint64) override { fail("deleteUser"); }
    UserSet selectAllUsers() override { fail("selectAllUsers"); }
    User findUserByUserId(qint64) override { fail("findUserByUserId"); }
    User findUserByUserName(const QString &) override { fail("findUserByUserName"); }
    User findUserByEmailAddress(const QString &) override { fail("findUserByEmailAddress"); }
    UserSet selectUsersByUserIds(const QList<qint64> &) override { fail("selectUsersByUserIds"); }
    UserSet selectUsersByRoomId(qint64) override { fail("selectUsersByRoomId"); }
    QList<qint64> userIdsByRoomId(qint64) override { fail("userIdsByRoomId"); }
    QList<qint64> adminAndMutualRoomUserIds(qint64) override { fail("adminAndMutualRoomUserIds"); }

private:
    [[noreturn]] static void fail(const char *function)
    {
        // The message names the method called, for example "FailingUserEngine::nextUserId".
        throw StorageException(QStringLiteral("FailingUserEngine::") + QLatin1String(function),
                               QStringLiteral("disk I/O error"));
    }
};

SessionTestEngine::SessionTestEngine()
    : Engine(nullptr)
    , m_failingUserEngine(std::make_unique<FailingUserEngine>())
{
    open();
}

// Defaulted here and not in the header, because the unique_ptr needs the complete
// FailingUserEngine to delete it.
SessionTestEngine::~SessionTestEngine() = default;

void SessionTestEngine::open()
{
    Engine *const engine = &m_engine.engine();
    // isTransactionOpen reads through this pointer, so it has to be set anew at each opening.
    m_openEngine = engine;
    // Signal is connected to signal, so this object emits whatever the inner engine emits. The
    // connections belong to the engine fetched above, which is why reopen has to run open again.
    connect(engine, &Engine::engineEvent, this, &Engine::engineEvent);
    connect(engine, &Engine::transactionCommitted, this, &Engine::transactionCommitted);
    connect(engine, &Engine::transactionRolledBack, this, &Engine::transactionRolledBack);
}

void SessionTestEngine::reopen()
{
    // The close comes first, so that open fetches and wires the engine of the reopened database
    // and not the one about to go.
    m_engine.close();
    open();
}

void SessionTestEngine::addUser(qint64 userId, bool isAdmin, UserStatus status, bool isForcedToChangePassword)
{
    UserProperties properties;
    properties.m_isUserForcedToChangeItsPassword = isForcedToChangePassword;
    // The values derive from the id, so users stay distinct: user 5 is named "user5", stores
    // "$argon2id$stored5" as password text and gets 1005 and 2005 as the last two numbers.
    storageCache().userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId),
                                              QStringLiteral("$argon2id$stored%1").arg(userId), status, isAdmin,
                                              properties, 1000 + userId, 2000 + userId));
}

void SessionTestEngine::addRoom(qint64 roomId)
{
    // Room 3 is called "Room 3" and ends with the numbers 5003 and 6003.
    storageCache().roomDao()->insertRoom(Room(roomId, RoomType::Public, QStringLiteral("Room %1").arg(roomId),
                                              RoomProperties(), 5000 + roomId, 6000 + roomId));
}

void SessionTestEngine::relate(qint64 userId, qint64 roomId)
{
    storageCache().userToRoomRelationDao()->insertUserToRoomRelation(
        UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
}

UserEngine *SessionTestEngine::userEngine()
{
    // The flag is read at each call, so code that keeps the returned pointer goes on with the
    // engine it got before the switch.
    return m_isUserReadFailing ? m_failingUserEngine.get() : m_engine.engine().userEngine();
}

UserPictureEngine *SessionTestEngine::userPictureEngine() { return m_engine.engine().userPictureEngine(); }
RoomEngine *SessionTestEngine::roomEngine() { return m_engine.engine().roomEngine(); }
UserToRoomRelationEngine *SessionTestEngine::userToRoomRelationEngine()
{
    return m_engine.engine().userToRoomRelationEngine();
}
TextMessageEngine *SessionTestEngine::textMessageEngine() { return m_engine.engine().textMessageEngine(); }
AttachmentEngine *SessionTestEngine::attachmentEngine() { return m_engine.engine().attachmentEngine(); }
AttachmentUploadTaskEngine *SessionTestEngine::attachmentUploadTaskEngine()
{
    return m_engine.engine().attachmentUploadTaskEngine();
}
AttachmentDownloadTaskEngine *SessionTestEngine::attachmentDownloadTaskEngine()
{
    return m_engine.engine().attachmentDownloadTaskEngine();
}
LocalDataItemEngine *SessionTestEngine::localDataItemEngine() { return m_engine.engine().localDataItemEngine(); }
const QString &SessionTestEngine::databaseFilePathName() { return m_engine.engine().databaseFilePathName(); }
ServerPropertyEngine *SessionTestEngine::serverPropertyEngine() { return m_engine.engine().serverPropertyEngine(); }
UserSessionSnapshotEngine *SessionTestEngine::userSessionSnapshotEngine()
{
    return m_engine.engine().userSessionSnapshotEngine();
}
bool SessionTestEngine::isTransactionOpen() const
{
    return m_openEngine->isTransactionOpen();
}
