/*
 * Checks how UserSessionPool finds sessions, keeps a user's sessions in order and announces their
 * changes and their end. The tests create sessions through the fixture, bind connections to some
 * of them and then delete one or the other, watching the pool's signals with lambdas or signal
 * spies. Timing is a main subject: lookups and settings are inspected inside a signal handler,
 * where the state before the change must still be visible, and again afterwards. Deletions that
 * are deferred take effect when runDeferredDeletions is called.
 */
#include "SessionFixture.h"

#include "TcpConnection.h"
#include "dao/UserSessionSnapshotDao.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPreserver.h"
#include "storage_cache/StorageCache.h"

#include <QMetaMethod>
#include <QPointer>
#include <QSignalSpy>

namespace {

class UserSessionPoolTest : public SessionFixture
{
};

// A separate suite, since GoogleTest does not allow TEST and TEST_F under one suite name, and the
// meta-object needs no pool.
TEST(UserSessionPoolSignalsTest, AreDeclaredInTheirFixedOrderBeforeTheSlots)
{
    const QMetaObject &metaObject = UserSessionPool::staticMetaObject;
    QStringList methods;
    // Starting at methodOffset leaves out what QObject itself declares. Qt's moc lists signals
    // before slots, so the ten signals come first and the four slots after; adding, renaming or
    // moving one changes this list.
    for (int i = metaObject.methodOffset(); i < metaObject.methodCount(); ++i)
        methods.append(QString::fromLatin1(metaObject.method(i).methodSignature()));
    EXPECT_EQ(methods, QStringList({"userSessionCreated(UserSession*)",
                                    "userSessionIsAboutToBeDestroyed(UserSession*)",
                                    "userSessionIdleStateChanged(UserSession*)",
                                    "userSessionUserIntercomSummaryChanged(UserSession*)",
                                    "userSessionClientSettingsChanged(UserSession*)",
                                    "userSessionUdpCryptKeyChanged(UserSession*)",
                                    "userSessionClientDeviceTokenChanged(UserSession*)",
                                    "userSessionVoIpDeviceTokenChanged(UserSession*)",
                                    "userSessionPushNotificationEncryptionKeyChanged(UserSession*)",
                                    "lastConnectionForUserSessionIsAboutToBeDestroyed(UserSession*)",
                                    "onUserSessionIsAboutToBeDestroyed(UserSession*)",
                                    "onUserSessionIdleStateChanged()",
                                    "onUserSessionUserIntercomSummaryChanged()",
                                    "onConnectionIsAboutToBeDestroyed(TcpConnection*)"}));
}

struct CheckedLookupCase
{
    const char *name;
    // "own", "other", "unknown" or "short".
    const char *target;
    bool isRequesterAdministrator;
    bool isFound;
};

// The requester is user 1 in each row, so "own" is user 1's session and "other" is user 2's.
TEST_F(UserSessionPoolTest, CheckedLookupByHashFindsOnlyOwnSessionsUnlessAdministrator)
{
    const CheckedLookupCase rows[] = {
        {"own", "own", false, true},
        {"another's", "other", false, false},
        {"another's as administrator", "other", true, true},
        {"unknown", "unknown", true, false},
        {"15 bytes", "short", true, false},
    };
    UserSession *const own = createSession(QStringLiteral("own"), 1, ClientType::Windows);
    UserSession *const other = createSession(QStringLiteral("other"), 2, ClientType::Windows);
    for (const CheckedLookupCase &row : rows) {
        const QByteArray target = QByteArray(row.target);
        QByteArray hash = target == "own" ? own->userSessionIdHash() : other->userSessionIdHash();
        // Sixteen bytes that match no session, asked for as administrator, so a miss comes from
        // the hash and not from the rights check.
        if (target == "unknown")
            hash = QByteArray(16, 'x');
        // A hash cut to 15 bytes must not match by its prefix, even for an administrator.
        if (target == "short")
            hash = other->userSessionIdHash().left(15);
        UserSession *const expected = !row.isFound ? nullptr : (target == "own" ? own : other);
        EXPECT_EQ(m_pool->userSessionByIdHashForRequester(hash, 1, row.isRequesterAdministrator), expected)
            << row.name;
    }
    // The unchecked form finds any user's session.
    EXPECT_EQ(m_pool->userSessionByIdHash(other->userSessionIdHash()), other);
}

TEST_F(UserSessionPoolTest, SessionLeavesTheLookupsOnlyAfterItsAnnouncement)
{
    UserSession *const older = createSession(QStringLiteral("a"), 1, ClientType::Windows);
    UserSession *const newer = createSession(QStringLiteral("b"), 1, ClientType::Windows);
    EXPECT_EQ(m_pool->userSessionsByUserId(1), QList<UserSession *>({newer, older}));
    // Copied now, because older no longer exists when they are looked up again.
    const QByteArray id = older->userSessionId();
    const QByteArray hash = older->userSessionIdHash();
    int announcements = 0;
    // The handler runs while the session is still in the lookups by id and by hash and in the list
    // of user 1, which still counts two.
    const QMetaObject::Connection watch = QObject::connect(m_pool.get(), &UserSessionPool::userSessionIsAboutToBeDestroyed, [&](UserSession *session) {
        ++announcements;
        EXPECT_EQ(session, older);
        EXPECT_EQ(m_pool->userSessionById(id), older);
        EXPECT_EQ(m_pool->userSessionByIdHash(hash), older);
        EXPECT_EQ(m_pool->userSessionsByUserId(1).size(), 2);
    });
    // The deletion is deferred here and direct for newer below, so both ways out of the pool are
    // covered.
    older->deleteLater();
    runDeferredDeletions();
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(m_pool->userSessionById(id), nullptr);
    EXPECT_EQ(m_pool->userSessionByIdHash(hash), nullptr);
    EXPECT_EQ(m_pool->userSessionsByUserId(1), QList<UserSession *>({newer}));
    EXPECT_EQ(m_pool->userSessionCount(), 1);
    // Without this, deleting newer would run the handler again and fail its check that the session
    // is older.
    QObject::disconnect(watch);
    delete newer;
    EXPECT_TRUE(m_pool->userSessionsByUserId(1).isEmpty());
}

TEST_F(UserSessionPoolTest, AUsersSessionsStayNewestFirstWhicheverOneEnds)
{
    UserSession *const first = createSession(QStringLiteral("a"), 1, ClientType::Windows);
    // Another user's session in between shows that removals from user 1's list leave user 2's
    // untouched.
    UserSession *const other = createSession(QStringLiteral("o"), 2, ClientType::Windows);
    UserSession *const second = createSession(QStringLiteral("b"), 1, ClientType::Web);
    UserSession *const third = createSession(QStringLiteral("c"), 1, ClientType::MacOS);
    // A span does not own its elements, so they are copied before a deletion can change the pool's
    // storage.
    const auto bulk = [this](qint64 userId) {
        const std::span<UserSession *const> sessions = m_pool->userSessionsOfUser(userId);
        return QList<UserSession *>(sessions.begin(), sessions.end());
    };
    EXPECT_EQ(m_pool->userSessionsByUserId(1), QList<UserSession *>({third, second, first}));
    EXPECT_EQ(bulk(1), QList<UserSession *>({third, second, first}));
    // Takes out the middle one, then the newest, then the last one left: {c, b, a} becomes {c, a},
    // then {a}, then empty.
    delete second;
    EXPECT_EQ(m_pool->userSessionsByUserId(1), QList<UserSession *>({third, first}));
    EXPECT_EQ(bulk(1), QList<UserSession *>({third, first}));
    delete third;
    EXPECT_EQ(bulk(1), QList<UserSession *>({first}));
    EXPECT_EQ(bulk(2), QList<UserSession *>({other}));
    delete first;
    EXPECT_TRUE(bulk(1).isEmpty());
    EXPECT_TRUE(m_pool->userSessionsByUserId(1).isEmpty());
    EXPECT_EQ(m_pool->userSessionsByUserId(2), QList<UserSession *>({other}));
}

TEST_F(UserSessionPoolTest, OnlyTheLastConnectionGoingIsAnnouncedBeforeTheSessionReacts)
{
    UserSession *const session = createSession(QStringLiteral("a"), 1, ClientType::Windows);
    session->setUserSessionSettings(UserSessionSettings(true, true, true));
    TcpConnection *const first = bindConnection(session->userSessionId());
    TcpConnection *const second = bindConnection(session->userSessionId());
    TcpConnection *const unbound = m_connectionPool->newConnection(m_sockets.acceptOne());
    QList<UserSessionSettings> settingsWhenAnnounced;
    // Reads the settings at the moment of the announcement, which shows whether the session has
    // already reacted.
    QObject::connect(m_pool.get(), &UserSessionPool::lastConnectionForUserSessionIsAboutToBeDestroyed,
                     [&](UserSession *announced) { settingsWhenAnnounced.append(announced->userSessionSettings()); });
    QSignalSpy settingsChanged(m_pool.get(), &UserSessionPool::userSessionClientSettingsChanged);

    // Neither a connection without a session nor the first of two bound connections to go counts
    // as the last.
    delete unbound;
    delete first;
    EXPECT_TRUE(settingsWhenAnnounced.isEmpty());
    EXPECT_EQ(settingsChanged.count(), 0);
    delete second;
    EXPECT_EQ(settingsWhenAnnounced, QList<UserSessionSettings>({UserSessionSettings(true, true, true)}));
    // The settings change follows the announcement, which still saw all three flags true; the
    // session itself then ends with the deferred deletions.
    EXPECT_EQ(settingsChanged.count(), 1);
    QPointer<UserSession> watched = session;
    runDeferredDeletions();
    EXPECT_TRUE(watched.isNull());
}

TEST_F(UserSessionPoolTest, ReceiversRunInTheOrderTheyConnected)
{
    // The server creates the preserver before the components after it: they find the snapshot stored.
    m_engine.addUser(1);
    // Qt calls directly connected receivers in the order they connected, so the preserver must be
    // created before the lambdas below: they then see 1 snapshot on creation and 0 on destruction.
    UserSessionPreserver preserver(m_pool.get(), nullptr);
    QStringList order;
    QObject::connect(m_pool.get(), &UserSessionPool::userSessionCreated, [&](UserSession *) {
        order.append(QStringLiteral("later receiver, snapshots %1")
                         .arg(m_engine.storageCache().userSessionSnapshotDao()->allUserSessionSnapshots().size()));
    });
    QObject::connect(m_pool.get(), &UserSessionPool::userSessionIsAboutToBeDestroyed, [&](UserSession *) {
        order.append(QStringLiteral("later receiver, snapshots %1")
                         .arg(m_engine.storageCache().userSessionSnapshotDao()->allUserSessionSnapshots().size()));
    });
    UserSession *const session = createSession(QStringLiteral("a"), 1, ClientType::Web);
    delete session;
    EXPECT_EQ(order, QStringList({QStringLiteral("later receiver, snapshots 1"),
                                  QStringLiteral("later receiver, snapshots 0")}));
}

TEST_F(UserSessionPoolTest, RepublishesEverySessionSignalWithTheSession)
{
    UserSession *const session = createSession(QStringLiteral("a"), 1, ClientType::Android, QStringLiteral("t"));
    QSignalSpy idle(m_pool.get(), &UserSessionPool::userSessionIdleStateChanged);
    QSignalSpy summary(m_pool.get(), &UserSessionPool::userSessionUserIntercomSummaryChanged);
    session->setIdleState(true);
    session->setUserIntercomSummary(UserIntercomSummary(1, {2}, {}, {}, {}));
    ASSERT_EQ(idle.count(), 1);
    ASSERT_EQ(summary.count(), 1);
    EXPECT_EQ(idle.at(0).at(0).value<UserSession *>(), session);
    EXPECT_EQ(summary.at(0).at(0).value<UserSession *>(), session);
}

TEST_F(UserSessionPoolTest, IntercomPermissionsRemoveEveryRoomUntilAFunctionIsInstalled)
{
    const UserIntercomSummary summary(3, {1, 2}, {2}, {5}, {6});
    // With no function installed the user id 3 survives and the four lists come back empty; a null
    // summary stays null.
    EXPECT_EQ(m_pool->intercomPermissionsOfUser(summary), UserIntercomSummary(3, {}, {}, {}, {}));
    EXPECT_TRUE(m_pool->intercomPermissionsOfUser(UserIntercomSummary()).isNull());
    // This function keeps room 2 and passes on the rooms to stream audio to, {2} in the summary
    // above, which gives (3, {2}, {2}, {}, {}).
    m_pool->setIntercomPermissionsFunction([](Engine *, const UserIntercomSummary &in) {
        return UserIntercomSummary(in.userId(), {2}, in.peersToStreamAudioTo().roomIds(), {}, {});
    });
    EXPECT_EQ(m_pool->intercomPermissionsOfUser(summary), UserIntercomSummary(3, {2}, {2}, {}, {}));
}

TEST_F(UserSessionPoolTest, DestroyingThePoolAnnouncesNothing)
{
    createSession(QStringLiteral("a"), 1, ClientType::Web);
    QPointer<TcpConnection> connection =
        bindConnection(createSession(QStringLiteral("b"), 1, ClientType::Windows)->userSessionId());
    QSignalSpy destroyed(m_pool.get(), &UserSessionPool::userSessionIsAboutToBeDestroyed);
    QSignalSpy last(m_pool.get(), &UserSessionPool::lastConnectionForUserSessionIsAboutToBeDestroyed);
    // release() gives up ownership, so the fixture does not delete the pool a second time.
    UserSessionPool *const pool = m_pool.release();
    delete pool;
    // The spies keep their own records and can be read after the pool is gone.
    EXPECT_EQ(destroyed.count(), 0);
    EXPECT_EQ(last.count(), 0);
    // The session's own destruction still cuts its connection.
    EXPECT_TRUE(connection.isNull());
}

} // namespace
