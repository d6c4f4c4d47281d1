/*
 * Follows user sessions through storage: a UserSessionPreserver writes snapshots of them and,
 * after a restart, brings back those still in time. restart() tears down the preserver, the pool
 * and the database and builds them again on the same file, and the tests compare the stored
 * snapshots with ones made by snapshot(). Restoring waits for a turn of the event loop, and the
 * periodic save and the timeouts wait for the test clock, so a test has to finish a turn or tick
 * the clock before it looks.
 */
#include "SessionFixture.h"

#include "SqliteCli.h"
#include "UserEngine.h"
#include "dao/UserDao.h"
#include "dao/UserSessionSnapshotDao.h"
#include "green_timer/GreenTimer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionExpirer.h"
#include "sessions/UserSessionPreserver.h"
#include "storage_cache/StorageCache.h"

#include <QPointer>

#include <algorithm>

namespace {


class UserSessionPreserverTest : public SessionFixture
{
protected:
    // Made after the base fixture's pool, and reset in the destructor before that pool goes.
    UserSessionPreserverTest() { m_preserver = std::make_unique<UserSessionPreserver>(m_pool.get(), nullptr); }
    ~UserSessionPreserverTest() override { m_preserver.reset(); }

    // Stops the server side and the database, then starts both again on the same file, as a restart does.
    void restart()
    {
        // What relies on the database goes first: the preserver, then the pool, and only then does
        // the engine reopen. The connection pool is kept.
        m_preserver.reset();
        m_pool.reset();
        m_engine.reopen();
        m_pool = std::make_unique<UserSessionPool>(m_connectionPool.get(), &m_engine, UserSessionTimeouts(), nullptr);
        m_preserver = std::make_unique<UserSessionPreserver>(m_pool.get(), nullptr);
    }

    // Sorted by session id so that comparisons do not depend on the order the DAO returns.
    QList<UserSessionSnapshot> storedSnapshots()
    {
        QList<UserSessionSnapshot> snapshots = m_engine.storageCache().userSessionSnapshotDao()->allUserSessionSnapshots();
        std::sort(snapshots.begin(), snapshots.end(), [](const UserSessionSnapshot &a, const UserSessionSnapshot &b) {
            return a.userSessionId() < b.userSessionId();
        });
        return snapshots;
    }

    static UserSessionSnapshot snapshot(const QString &name, qint64 userId, ClientType clientType,
                                        const QString &token, const QString &voIpToken, const QByteArray &key,
                                        qint64 lastAccessOffset)
    {
        return UserSessionSnapshot(sessionIdOf(name), userId,
                                   UserSessionSnapshotProperties(clientType, token, voIpToken, key, true),
                                   ServerTestClock::UtcStart + lastAccessOffset);
    }

    std::unique_ptr<UserSessionPreserver> m_preserver;
};

TEST_F(UserSessionPreserverTest, RestartBringsBackTheSessionsInTime)
{
    for (qint64 userId : {1, 2, 3, 4})
        m_engine.addUser(userId);
    // Lets the first preserver finish its own restore while the storage is still empty.
    SessionTestEngine::finishTurn();
    createSession(QStringLiteral("web-old"), 1, ClientType::Web);
    createSession(QStringLiteral("windows"), 1, ClientType::Windows);
    createSession(QStringLiteral("ios-voip-only"), 1, ClientType::iOS)->setVoIpDeviceToken(QStringLiteral("v0"));
    UserSession *const ios = createSession(QStringLiteral("ios"), 2, ClientType::iOS, QStringLiteral("apns"));
    ios->setVoIpDeviceToken(QStringLiteral("voip"));
    UserSession *const android = createSession(QStringLiteral("android"), 2, ClientType::Android, QStringLiteral("fcm"));
    // The Android snapshot below holds "fcm" in both token fields, so this value must not turn up
    // there.
    android->setVoIpDeviceToken(QStringLiteral("ignored"));
    android->setPushNotificationEncryptionKey(QByteArray(32, 'k'));
    createSession(QStringLiteral("web-deleted-user"), 3, ClientType::Web);
    createSession(QStringLiteral("android-suspended-user"), 4, ClientType::Android, QStringLiteral("fcm4"));
    m_clock.setTime(2000);
    UserSession *const web = createSession(QStringLiteral("web"), 1, ClientType::Web);
    // Triggers the periodic save. Being saved does not count as use: the last access of "web" is
    // still 2000 below.
    m_clock.tickAt(UserSessionPreserver::SaveIntervalInMillis);
    SessionTestEngine::finishTurn();

    // Six of the eight sessions have a row; the Windows one and the iOS one with only a VoIP token
    // do not.
    EXPECT_EQ(SqliteCli(m_engine.databasePath()).count(QStringLiteral("USER_SESSION_SNAPSHOT")), 6);
    const UserSessionSnapshot androidSnapshot =
        snapshot(QStringLiteral("android"), 2, ClientType::Android, QStringLiteral("fcm"), QStringLiteral("fcm"),
                 QByteArray(32, 'k'), 0);
    EXPECT_TRUE(storedSnapshots().contains(androidSnapshot));
    EXPECT_EQ(web->expirer()->lastAccessTimeUtcInMillis(), ServerTestClock::UtcStart + 2000);

    // The stored snapshots hold their users' rows, so a deleted user is one whose deletion is under way.
    for (const auto &[userId, status] :
         {std::pair{3, UserStatus::DeletionInProgress}, std::pair{4, UserStatus::Suspended}}) {
        const User user = m_engine.userEngine()->findUserByUserId(userId);
        m_engine.storageCache().userDao()->updateUser(User(userId, user.userName(), user.passwordHash(), status,
                                                           false, user.properties(), user.createdUtcMillis(),
                                                           user.lastModifiedUtcMillis()));
    }
    // "web" was used 1799 s before the restart, "web-old" 1801 s.
    const qint64 restartOffset = 2000 + WebTimeout - 1000;
    // The offset is 2000 + 1800000 - 1000 = 1801000 ms. Against the limit of 1800000 ms, "web" is
    // 1799000 ms old and stays, while "web-old", last used at 0, is 1801000 ms old and goes.
    m_clock.setTime(restartOffset);
    restart();
    // The log is emptied after restart() and before the turn, so the message found below shows
    // that the restore runs in that turn and not in the constructor.
    m_log.clear();
    SessionTestEngine::finishTurn();

    QStringList restored;
    // The ids from sessionIdOf start with "s" and the name, up to a dot, so "web" reads "sweb".
    for (const UserSession *const session : m_pool->allUserSessions())
        restored.append(QString::fromUtf8(session->userSessionId()).section(QLatin1Char('.'), 0, 0));
    restored.sort();
    EXPECT_EQ(restored, QStringList({QStringLiteral("sandroid"), QStringLiteral("sios"), QStringLiteral("sweb")}));
    EXPECT_TRUE(m_log.contains(QtDebugMsg, QStringLiteral("3 UserSession-s restored from UserSessionSnapshot-s.")));

    // The restored sessions count as used at the restart, and their rows are stored with that
    // time. The rows of the sessions not brought back are gone.
    const QList<UserSessionSnapshot> expected{
        snapshot(QStringLiteral("android"), 2, ClientType::Android, QStringLiteral("fcm"), QStringLiteral("fcm"),
                 QByteArray(32, 'k'), restartOffset),
        snapshot(QStringLiteral("ios"), 2, ClientType::iOS, QStringLiteral("apns"), QStringLiteral("voip"), {},
                 restartOffset),
        snapshot(QStringLiteral("web"), 1, ClientType::Web, {}, {}, {}, restartOffset),
    };
    EXPECT_EQ(storedSnapshots(), expected);
    UserSession *const restoredAndroid = m_pool->userSessionById(sessionIdOf(QStringLiteral("android")));
    ASSERT_NE(restoredAndroid, nullptr);
    EXPECT_EQ(restoredAndroid->callPushNotificationDeviceToken(), QStringLiteral("fcm"));
    EXPECT_EQ(restoredAndroid->pushNotificationEncryptionKey(), QByteArray(32, 'k'));

    // The restored Web session has a fresh 1800 s from the restart.
    QPointer<UserSession> restoredWeb = m_pool->userSessionById(sessionIdOf(QStringLiteral("web")));
    m_clock.tickAt(restartOffset + WebTimeout - 1000);
    runDeferredDeletions();
    EXPECT_FALSE(restoredWeb.isNull());
    // A live session ends at exactly the timeout, whereas a snapshot of exactly that age still
    // counts as valid in the expiry test below.
    m_clock.tickAt(restartOffset + WebTimeout);
    runDeferredDeletions();
    EXPECT_TRUE(restoredWeb.isNull());
}

TEST_F(UserSessionPreserverTest, NothingRestoredLogsNothing)
{
    SessionTestEngine::finishTurn();
    EXPECT_FALSE(m_log.containsSubstring(QtDebugMsg, QStringLiteral("restored from UserSessionSnapshot")));
    EXPECT_EQ(m_pool->userSessionCount(), 0);
}

TEST_F(UserSessionPreserverTest, ExpiryRuleKeepsTheExactEdge)
{
    struct Row
    {
        ClientType::Value clientType;
        qint64 ageMillis;
        bool isExpired;
    };
    const Row rows[] = {
        {ClientType::Web, WebTimeout - 1, false},      {ClientType::Web, WebTimeout, false},
        {ClientType::Web, WebTimeout + 1, true},       {ClientType::Android, 604800000, false},
        {ClientType::iOS, 604800001, true},            {ClientType::Windows, 0, true},
        {ClientType::Unknown, 0, true},
    };
    // The LL is needed because 6048000000 does not fit a 32-bit int. The time lies far enough
    // ahead that even the oldest row, at 604800001 ms, falls after the clock's start.
    m_clock.setTime(10 * 604800000LL);
    for (const Row &row : rows) {
        // Cleared per row, or the message of one row would count for the next.
        m_log.clear();
        const UserSessionSnapshot item(QByteArray(32, 'i'), 1,
                                       UserSessionSnapshotProperties(row.clientType, {}, {}, {}, true),
                                       m_clock.utcNow() - row.ageMillis);
        EXPECT_EQ(m_preserver->isUserSessionSnapshotExpired(item), row.isExpired)
            << ClientType(row.clientType).name().toStdString() << " " << row.ageMillis;
        // Windows and Unknown have no timeout: they are expired even at age 0, and the critical
        // message is expected for them alone.
        const bool hasNoTimeout = !ClientType(row.clientType).isMobile() && row.clientType != ClientType::Web;
        EXPECT_EQ(m_log.contains(QtCriticalMsg,
                                 QStringLiteral("Timeout is not defined, consider the UserSessionSnapshot expired")),
                  hasNoTimeout);
    }
}

TEST_F(UserSessionPreserverTest, TokenChangesRewriteAndDestructionDeletesTheSnapshot)
{
    m_engine.addUser(1);
    UserSession *const session = createSession(QStringLiteral("a"), 1, ClientType::iOS, QStringLiteral("apns"));
    EXPECT_EQ(storedSnapshots().size(), 1);
    m_clock.setTime(5000);
    session->expirer()->updateLastAccessTime();
    // The token change writes the snapshot at once, and with it the new last access time of 5000;
    // the test triggers no periodic save.
    session->setVoIpDeviceToken(QStringLiteral("voip"));
    EXPECT_EQ(storedSnapshots(), QList<UserSessionSnapshot>({snapshot(QStringLiteral("a"), 1, ClientType::iOS,
                                                                      QStringLiteral("apns"), QStringLiteral("voip"),
                                                                      {}, 5000)}));
    delete session;
    EXPECT_TRUE(storedSnapshots().isEmpty());
}

} // namespace
