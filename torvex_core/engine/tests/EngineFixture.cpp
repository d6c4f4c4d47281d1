/*
 * Opens a real engine in steps, each on first use: storage() opens the database file, engine()
 * puts a cache over that storage and an engine over the cache. The steps share the fixture's
 * pointers, and closeEngine() sets them back to null so that the next call starts over. Set-up
 * rows go through writer(), which picks the layer in use at that moment. The rest reruns tests in
 * a child process and records emitted events as plain values.
 */
#include "EngineFixture.h"

#include "storage_cache/StorageCache.h"
#include "dao/RoomDao.h"
#include "dao/UserDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "impl/EngineImpl.h"
#include "rooms/Room.h"
#include "users/User.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

void expectPassUnderAGuiApplication(const QString &gtestFilter, int passedCount)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set only in the child's copy of the environment, so this process keeps running as it was
    // started.
    environment.insert(QString::fromLatin1(kGuiApplicationVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // What the GUI platform keeps until exit is not this test's subject.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + gtestFilter});
    // A failed ASSERT returns from this helper only; the calling test goes on after it.
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(process.readAll());
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
    // The count matters because a filter that matches nothing still exits with 0, reporting 0
    // tests passed.
    const QString passed = passedCount == 1 ? QStringLiteral("[  PASSED  ] 1 test")
                                            : QStringLiteral("[  PASSED  ] %1 tests").arg(passedCount);
    EXPECT_TRUE(output.contains(passed)) << output.toStdString();
}

EngineFixture::EngineFixture() = default;

EngineFixture::~EngineFixture()
{
    closeEngine();
}

StorageImpl &EngineFixture::storage()
{
    // Tests m_storage rather than m_ownStorage, which is empty once the cache has taken the
    // storage; testing that one would open the file a second time.
    if (!m_storage) {
        m_ownStorage = std::make_unique<StorageImpl>(databasePath(), nullptr);
        m_storage = m_ownStorage.get();
    }
    return *m_storage;
}

Engine &EngineFixture::engine()
{
    if (!m_engine) {
        storage();
        // release() gives up ownership without deleting, so m_storage still points at the same
        // object, now owned by the cache.
        m_storageCache = StorageCache::create(m_ownStorage.release(), nullptr);
        m_engine = std::make_unique<engine_impl::EngineImpl>(m_storageCache, nullptr);
    }
    return *m_engine;
}

StorageCache &EngineFixture::storageCache()
{
    engine();
    return *m_storageCache;
}

Storage &EngineFixture::writer()
{
    if (m_storageCache)
        return *m_storageCache;
    return storage();
}

void EngineFixture::closeEngine()
{
    // The engine deletes the cache, and the cache the storage.
    m_engine.reset();
    m_storageCache = nullptr;
    // Does something only if a storage was opened but no engine was made; otherwise the pointer is
    // already empty.
    m_ownStorage.reset();
    m_storage = nullptr;
}

void EngineFixture::finishTurn()
{
    // Zero-interval timers fire in the order they were started, so the commit timer comes before this one.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The timer can fire only inside exec(), so quit() cannot come before the loop runs and get
    // lost.
    timer.start(0);
    loop.exec();
}

void EngineFixture::addUsers(const QList<qint64> &userIds)
{
    for (qint64 userId : userIds) {
        const QString name = QStringLiteral("user%1").arg(userId);
        // The other values derive from the id, so rows stay distinct: id 7 gives "user7", 1007 and
        // 2007.
        writer().userDao()->insertUser(User(userId, name, QStringLiteral("not a verifier"), UserStatus::Active, false,
                                             UserProperties(), 1000 + userId, 2000 + userId));
    }
}

void EngineFixture::addRooms(const QList<qint64> &roomIds)
{
    for (qint64 roomId : roomIds) {
        writer().roomDao()->insertRoom(Room(roomId, RoomType::Public, QStringLiteral("Room %1").arg(roomId),
                                             RoomProperties(), 5000 + roomId, 6000 + roomId));
    }
}

void EngineFixture::addRelation(qint64 userId, qint64 roomId, bool isModerator)
{
    writer().userToRoomRelationDao()->insertUserToRoomRelation(relation(userId, roomId, isModerator));
}

UserToRoomRelation EngineFixture::relation(qint64 userId, qint64 roomId, bool isModerator)
{
    UserToRoomRelationProperties properties;
    properties.m_isModerator = isModerator;
    return UserToRoomRelation(userId, roomId, properties);
}

UserSessionSnapshot EngineFixture::snapshot(const char *sessionId, qint64 userId, qint64 lastAccess)
{
    return UserSessionSnapshot(QByteArray(sessionId), userId, UserSessionSnapshotProperties(), lastAccess);
}

EventLog::EventLog(Engine *engine)
{
    // The lambda captures this, so the connection must not outlive the log; the destructor cuts
    // it.
    m_connection = QObject::connect(engine, &Engine::engineEvent, [this](const EngineEvent &event) {
        m_types.append(event.type().value());
        m_texts.append(event.toString());
    });
}

EventLog::~EventLog()
{
    QObject::disconnect(m_connection);
}

void EventLog::clear()
{
    m_types.clear();
    m_texts.clear();
}
