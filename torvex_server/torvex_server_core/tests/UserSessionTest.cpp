/*
 * Checks how a user session lives and ends: which client kinds expire, when UDP keys are made,
 * what the setters announce and what destruction takes along. The session tests create sessions
 * through the fixture, set a test clock instead of waiting, and read the outcome from signal spies
 * on the pool and from the captured log. Some effects come later than the call that causes them,
 * so a test finishes the event loop turn or runs the deferred deletions before it looks. Small
 * table tests at the start and end cover timeouts, signal order and address conversion without a
 * session.
 */
#include "SessionFixture.h"

#include "RowName.h"
#include "TcpConnection.h"
#include "green_timer/GreenTimer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionExpirer.h"
#include "sessions/UserSessionTimeouts.h"
#include "sessions/UserSessionUtil.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QMetaMethod>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// The signals a class declares itself, in declaration order, which fixes their indices.
QStringList declaredSignalsOf(const QMetaObject &metaObject)
{
    QStringList names;
    // Starting at methodOffset() leaves out what the class inherits, such as destroyed() from
    // QObject.
    for (int i = metaObject.methodOffset(); i < metaObject.methodCount(); ++i) {
        // The meta-object also lists slots and invokable methods, which would otherwise end up
        // among the names.
        if (metaObject.method(i).methodType() == QMetaMethod::Signal)
            names.append(QString::fromLatin1(metaObject.method(i).methodSignature()));
    }
    return names;
}

// Seven days in milliseconds: 7 * 24 * 3600 * 1000. The test below multiplies it by ten, and
// 6048000000 no longer fits in 32 bits, so the type has to stay 64-bit.
constexpr qint64 MobileTimeout = 604800000;

// What happens to the session before the test looks whether it still exists. A new scenario needs
// its own branch in the switch of the test below.
enum class ExpiryScenario { LastConnectionLost, TimeoutReached, RequestJustBeforeTimeout };

struct ExpiryCase
{
    const char *name;
    ClientType::Value clientType;
    const char *clientDeviceToken;
    const char *voIpDeviceToken;
    ExpiryScenario scenario;
    // Whether the session object must still exist once the deferred deletions have run.
    bool isKept;
    // Null when nothing is logged about the deletion.
    const char *logLine;
};

// Both lines lack their beginning: the test puts "The " and the name of the client type in front,
// so one text serves all client kinds.
const char *const LostLine = "client UserSession will be deleted because the last TcpConnection with the client was "
                             "destroyed.";
const char *const ExpiredLine = "client UserSession will be deleted because it has expired by timeout.";

// Losing the last connection ends desktop, web and unknown sessions, while a mobile session
// outlives it if it has a client device token; a VoIP token alone is not enough. Timeouts concern
// web and mobile sessions, and the Windows row shows that a desktop session outlasts them. A
// request shortly before the deadline starts the time anew.
const ExpiryCase expiryCases[] = {
    {"WindowsLost", ClientType::Windows, "", "", ExpiryScenario::LastConnectionLost, false, LostLine},
    {"MacOSLost", ClientType::MacOS, "", "", ExpiryScenario::LastConnectionLost, false, LostLine},
    {"LinuxDesktopLost", ClientType::LinuxDesktop, "", "", ExpiryScenario::LastConnectionLost, false, LostLine},
    {"UnknownLost", ClientType::Unknown, "", "", ExpiryScenario::LastConnectionLost, false, LostLine},
    {"WindowsNeverExpires", ClientType::Windows, "", "", ExpiryScenario::TimeoutReached, true, nullptr},
    {"WebLost", ClientType::Web, "", "", ExpiryScenario::LastConnectionLost, false, LostLine},
    {"WebExpires", ClientType::Web, "", "", ExpiryScenario::TimeoutReached, false, ExpiredLine},
    {"WebRequestRestartsTimeout", ClientType::Web, "", "", ExpiryScenario::RequestJustBeforeTimeout, true, nullptr},
    {"AndroidWithTokenLost", ClientType::Android, "fcm", "", ExpiryScenario::LastConnectionLost, true, nullptr},
    {"AndroidWithTokenExpires", ClientType::Android, "fcm", "", ExpiryScenario::TimeoutReached, false, ExpiredLine},
    {"AndroidRequestRestartsTimeout", ClientType::Android, "fcm", "", ExpiryScenario::RequestJustBeforeTimeout, true,
     nullptr},
    {"AndroidWithoutTokenLost", ClientType::Android, "", "", ExpiryScenario::LastConnectionLost, false, LostLine},
    {"IosWithOnlyVoIpTokenLost", ClientType::iOS, "", "voip", ExpiryScenario::LastConnectionLost, false, LostLine},
    {"IosWithTokenLost", ClientType::iOS, "apns", "voip", ExpiryScenario::LastConnectionLost, true, nullptr},
    {"IosWithTokenExpires", ClientType::iOS, "apns", "", ExpiryScenario::TimeoutReached, false, ExpiredLine},
};

class UserSessionExpiryTest : public SessionFixture, public testing::WithParamInterface<ExpiryCase>
{
};

TEST_P(UserSessionExpiryTest, KeepsOrDeletesTheSession)
{
    const ExpiryCase &row = GetParam();
    const ClientType clientType(row.clientType);
    m_engine.addUser(7);
    // A QPointer, because several rows end with the session destroyed; it then turns null instead
    // of dangling.
    QPointer<UserSession> session =
        createSession(QStringLiteral("a"), 7, clientType, QString::fromLatin1(row.clientDeviceToken),
                      QString::fromLatin1(row.voIpDeviceToken));
    // Desktop kinds get WebTimeout here too, but no row uses it for them: the timeout branch below
    // picks its own, far longer time.
    const qint64 timeout = clientType.isMobile() ? MobileTimeout : WebTimeout;
    switch (row.scenario) {
    case ExpiryScenario::LastConnectionLost: {
        TcpConnection *const connection = bindConnection(session->userSessionId());
        // These three values differ from those of a new session, so that the checks at the end can
        // tell a reset from state that was never set.
        session->setUserIntercomSummary(UserIntercomSummary(7, {1}, {1}, {}, {}));
        session->setUserSessionSettings(UserSessionSettings(true, false, true));
        session->appendPingTime(12);
        // This is the one connection bound to the session, so deleting it leaves the session with
        // none.
        delete connection;
        break;
    }
    case ExpiryScenario::TimeoutReached:
        // A kind without a timeout has no deadline to hit, so the clock goes to ten times the
        // mobile timeout, 70 days, and the session must still be there.
        m_clock.tickAt(clientType == ClientType::Web || clientType.isMobile() ? timeout : 10 * MobileTimeout);
        break;
    case ExpiryScenario::RequestJustBeforeTimeout:
        // The request comes one second before the deadline, and the clock then reaches the
        // original deadline. For Android that is an access at 604799000 and a tick at 604800000:
        // 1000 ms of idle time, far below the timeout, so the session stays.
        m_clock.setTime(timeout - 1000);
        session->expirer()->updateLastAccessTime();
        m_clock.tickAt(timeout);
        // The clock is set in milliseconds since the start of the test, while the expirer reports
        // UTC, hence the added UtcStart. The value also shows that the tick itself did not count
        // as an access.
        EXPECT_EQ(session->expirer()->lastAccessTimeUtcInMillis(), ServerTestClock::UtcStart + timeout - 1000);
        break;
    }
    // Must come before the checks: a session whose deletion is merely pending would still look
    // kept.
    runDeferredDeletions();

    EXPECT_EQ(!session.isNull(), row.isKept);
    const QString expectedLine =
        row.logLine ? clientType.name() + QLatin1Char(' ') + QString::fromLatin1(row.logLine) : QString();
    QStringList deletionLines;
    // All deletion lines are collected and compared as a list, which also catches a deletion
    // logged twice or one logged for a session that stays.
    for (const QString &text : m_log.texts(QtDebugMsg)) {
        if (text.contains(QLatin1String("client UserSession will be deleted")))
            deletionLines.append(text);
    }
    EXPECT_EQ(deletionLines, row.logLine ? QStringList{QStringLiteral("The ") + expectedLine} : QStringList());
    // A session that outlives its last connection drops what that connection's client had
    // reported: rooms, settings and ping times return to their initial state, while the user id 7
    // stays in the summary. The null test comes first because the session is dereferenced inside.
    if (session && row.scenario == ExpiryScenario::LastConnectionLost) {
        EXPECT_EQ(session->userIntercomSummary(), UserIntercomSummary(7, {}, {}, {}, {}));
        EXPECT_EQ(session->userSessionSettings(), UserSessionSettings());
        EXPECT_TRUE(session->pingTimes().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, UserSessionExpiryTest, testing::ValuesIn(expiryCases),
                         rowName<ExpiryCase>);

// The settings are in 32-bit seconds and the result is in 64-bit milliseconds; an expected value
// of -1 stands for a kind that has no timeout.
struct TimeoutCase
{
    ClientType::Value clientType;
    qint32 webSeconds;
    qint32 mobileSeconds;
    qint64 expected;
};

TEST(UserSessionTimeoutTest, IsWorkedOutPerKindIn64Bits)
{
    // The rows with 2147483647 seconds give 2147483647000 ms, which overflows if the
    // multiplication is done in 32 bits. Their other setting is 1, so picking the wrong one would
    // give 1000 and fail.
    const TimeoutCase rows[] = {
        {ClientType::Web, 1800, 604800, 1800000},
        {ClientType::Android, 1800, 604800, 604800000},
        {ClientType::iOS, 1800, 604800, 604800000},
        {ClientType::Web, 2147483647, 1, 2147483647000},
        {ClientType::iOS, 1, 2147483647, 2147483647000},
        {ClientType::Windows, 1800, 604800, -1},
        {ClientType::MacOS, 1800, 604800, -1},
        {ClientType::LinuxDesktop, 1800, 604800, -1},
        {ClientType::Unknown, 1800, 604800, -1},
    };
    // All rows share one test body, so the message names the kind and both settings of the row
    // that failed.
    for (const TimeoutCase &row : rows) {
        EXPECT_EQ(userSessionTimeoutInMillis(ClientType(row.clientType),
                                             UserSessionTimeouts(row.webSeconds, row.mobileSeconds)),
                  row.expected)
            << ClientType(row.clientType).name().toStdString() << " " << row.webSeconds << " " << row.mobileSeconds;
    }
}

class UserSessionTest : public SessionFixture
{
};

TEST_F(UserSessionTest, DesktopKindsHaveNoExpiryTimer)
{
    for (const ClientType::Value kind : {ClientType::Unknown, ClientType::Windows, ClientType::MacOS,
                                         ClientType::LinuxDesktop}) {
        // All these sessions belong to user 1, but each gets a new id.
        UserSession *const session = m_pool->createUserSession(1, newUserSessionId(), kind, {}, {}, {}, true);
        EXPECT_EQ(session->expirer()->expiryTimer(), nullptr) << ClientType(kind).name().toStdString();
    }
    UserSession *const web = m_pool->createUserSession(1, newUserSessionId(), ClientType::Web, {}, {}, {}, true);
    // An ASSERT, since the next line dereferences the timer and must not run if there is none.
    ASSERT_NE(web->expirer()->expiryTimer(), nullptr);
    EXPECT_EQ(web->expirer()->expiryTimer()->interval(), WebTimeout);
}

TEST_F(UserSessionTest, IdHashIsTheFirstSixteenBytesOfSha1)
{
    const QByteArray id = newUserSessionId();
    ASSERT_EQ(id.size(), 32);
    EXPECT_NE(id, newUserSessionId());
    UserSession *const session = m_pool->createUserSession(3, id, ClientType::Windows, {}, {}, {}, false);
    // SHA-1 yields 20 bytes, of which the last four are dropped.
    EXPECT_EQ(session->userSessionIdHash(), QCryptographicHash::hash(id, QCryptographicHash::Sha1).left(16));
    // The clock has not been moved yet, so the creation time is exactly its start.
    EXPECT_EQ(session->createdUtcInMillis(), ServerTestClock::UtcStart);
    EXPECT_TRUE(m_log.contains(QtDebugMsg, QStringLiteral("UserSession created (userId: 3)")));
}

TEST_F(UserSessionTest, UdpKeyComesOnTheNextTurnThenEveryHour)
{
    UserSession *const session = createSession(QStringLiteral("a"), 1, ClientType::Windows);
    QSignalSpy spy(m_pool.get(), &UserSessionPool::userSessionUdpCryptKeyChanged);
    // Creating the session does not make the key. Code that runs in the same turn as the login has
    // to cope with an empty one.
    EXPECT_TRUE(session->udpCryptKey().isEmpty());
    SessionTestEngine::finishTurn();
    ASSERT_EQ(spy.count(), 1);
    // The first key is kept in a variable of its own for the comparison after the renewal.
    const QByteArray first = session->udpCryptKey();
    EXPECT_EQ(first.size(), 32);

    // One second short of the interval nothing may change. The three ticks, at the interval less
    // 1000 ms, at the interval and at twice the interval, bring the count to 1, 2 and 3.
    m_clock.tickAt(UserSession::UdpCryptKeyRenewalIntervalInMillis - 1000);
    EXPECT_EQ(spy.count(), 1);
    m_clock.tickAt(UserSession::UdpCryptKeyRenewalIntervalInMillis);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(session->udpCryptKey().size(), 32);
    // The size alone would not show a renewal, since the old key has 32 bytes too.
    EXPECT_NE(session->udpCryptKey(), first);
    m_clock.tickAt(2 * UserSession::UdpCryptKeyRenewalIntervalInMillis);
    EXPECT_EQ(spy.count(), 3);
}

// Each key keeps its own place in the turn: what was queued between two logins comes between their keys.
TEST_F(UserSessionTest, UdpKeysOfOneTurnComeInCreationOrderAmongOtherQueuedWork)
{
    QStringList order;
    QObject::connect(m_pool.get(), &UserSessionPool::userSessionUdpCryptKeyChanged, m_pool.get(),
                     [&order](UserSession *session) {
                         // The fixture's ids begin with "s" and the given name, so two characters
                         // tell the sessions apart.
                         order.append(QString::fromLatin1(session->userSessionId().left(2)));
                     });
    createSession(QStringLiteral("a"), 1, ClientType::Windows);
    // Qt delivers posted events of equal priority in the order of posting. This one is posted
    // between the two logins, so the expected order holds if each login queues its own key, but
    // not if one shared event makes all the keys of a turn.
    QMetaObject::invokeMethod(
        m_pool.get(), [&order] { order.append(QStringLiteral("queued")); }, Qt::QueuedConnection);
    createSession(QStringLiteral("b"), 2, ClientType::Web);
    EXPECT_TRUE(order.isEmpty());
    SessionTestEngine::finishTurn();
    EXPECT_EQ(order, QStringList({"sa", "queued", "sb"}));
}

// Under the sanitizers a key made for a session already gone would be a use after free.
TEST_F(UserSessionTest, SessionEndedBeforeTheNextTurnGetsNoKey)
{
    UserSession *const gone = createSession(QStringLiteral("g"), 1, ClientType::Windows);
    UserSession *const kept = createSession(QStringLiteral("k"), 2, ClientType::Windows);
    QSignalSpy spy(m_pool.get(), &UserSessionPool::userSessionUdpCryptKeyChanged);
    // A direct delete and not a deferred one: the session is gone while its key is still due.
    delete gone;
    SessionTestEngine::finishTurn();
    ASSERT_EQ(spy.count(), 1);
    // The first argument of the first emission, which is the session that got the key.
    EXPECT_EQ(spy.at(0).at(0).value<UserSession *>(), kept);
    EXPECT_EQ(kept->udpCryptKey().size(), 32);
}

// The order matters: the test uses the enumerator's number as an index into its list of signal
// counts, so both must be changed together.
enum class Setter { IdleState, Settings, IntercomSummary, VoIpToken, EncryptionKey };

TEST_F(UserSessionTest, SettersAnnounceOnlyChanges)
{
    struct Row
    {
        Setter setter;
        const char *name;
    };
    const Row rows[] = {{Setter::IdleState, "idle"},
                        {Setter::Settings, "settings"},
                        {Setter::IntercomSummary, "summary"},
                        {Setter::VoIpToken, "voip"},
                        {Setter::EncryptionKey, "key"}};
    UserSession *const session = createSession(QStringLiteral("a"), 1, ClientType::iOS, QStringLiteral("apns"));
    // The client device token is fixed at login: nothing announces a change of it.
    QSignalSpy clientToken(m_pool.get(), &UserSessionPool::userSessionClientDeviceTokenChanged);
    for (const Row &row : rows) {
        // The spies are created anew for every row, so the counts start at zero and hold just what
        // this row's setter caused.
        QSignalSpy idle(m_pool.get(), &UserSessionPool::userSessionIdleStateChanged);
        QSignalSpy settings(m_pool.get(), &UserSessionPool::userSessionClientSettingsChanged);
        QSignalSpy summary(m_pool.get(), &UserSessionPool::userSessionUserIntercomSummaryChanged);
        QSignalSpy voIp(m_pool.get(), &UserSessionPool::userSessionVoIpDeviceTokenChanged);
        QSignalSpy key(m_pool.get(), &UserSessionPool::userSessionPushNotificationEncryptionKeyChanged);
        // The same value is set twice. The first round changes it and must announce it, the second
        // changes nothing and must stay silent, which leaves a count of one.
        for (int round = 0; round < 2; ++round) {
            switch (row.setter) {
            case Setter::IdleState:
                session->setIdleState(true);
                break;
            case Setter::Settings:
                session->setUserSessionSettings(UserSessionSettings(true, false, false));
                break;
            case Setter::IntercomSummary:
                session->setUserIntercomSummary(UserIntercomSummary(1, {4}, {}, {}, {}));
                break;
            case Setter::VoIpToken:
                session->setVoIpDeviceToken(QStringLiteral("voip"));
                break;
            case Setter::EncryptionKey:
                session->setPushNotificationEncryptionKey(QByteArray(16, 'k'));
                break;
            }
        }
        // The counts follow the order of Setter. The casts keep the braces valid where count()
        // returns a type wider than int, as in Qt 6.
        const QList<int> counts{int(idle.count()), int(settings.count()), int(summary.count()), int(voIp.count()),
                                int(key.count())};
        QList<int> expected(5, 0);
        // For VoIpToken, which is number 3, this gives 0, 0, 0, 1, 0. The zeros matter as well: a
        // setter must not set off the signal of another property.
        expected[int(row.setter)] = 1;
        EXPECT_EQ(counts, expected) << row.name;
    }
    EXPECT_EQ(clientToken.count(), 0);
    EXPECT_TRUE(session->isIdleState());
    EXPECT_EQ(session->voIpDeviceToken(), QStringLiteral("voip"));
    EXPECT_EQ(session->pushNotificationEncryptionKey(), QByteArray(16, 'k'));
}

TEST_F(UserSessionTest, CallPushTokenIsTheDeviceTokenOnlyOnAndroid)
{
    UserSession *const android = createSession(QStringLiteral("a"), 1, ClientType::Android, QStringLiteral("fcm"));
    UserSession *const ios = createSession(QStringLiteral("i"), 1, ClientType::iOS, QStringLiteral("apns"));
    EXPECT_EQ(android->callPushNotificationDeviceToken(), QStringLiteral("fcm"));
    // An iOS session without a VoIP token has no token for calls; its ordinary token "apns" is not
    // used as a fallback.
    EXPECT_EQ(ios->callPushNotificationDeviceToken(), QString());
    android->setVoIpDeviceToken(QStringLiteral("voip-a"));
    ios->setVoIpDeviceToken(QStringLiteral("voip-i"));
    // Android sticks to its ordinary token even after a VoIP token has been set.
    EXPECT_EQ(android->callPushNotificationDeviceToken(), QStringLiteral("fcm"));
    EXPECT_EQ(ios->callPushNotificationDeviceToken(), QStringLiteral("voip-i"));
    EXPECT_EQ(ios->view(), UserSessionView(1, sessionIdOf(QStringLiteral("i")), ClientType::iOS,
                                           QStringLiteral("apns"), QStringLiteral("voip-i"), {}, true));
    // The view applies the same rule for the call token as the session it was taken from.
    EXPECT_EQ(ios->view().callPushNotificationDeviceToken(), QStringLiteral("voip-i"));
}

TEST_F(UserSessionTest, DestructionDeletesItsConnectionsAndNamesTheUser)
{
    m_engine.addUser(7);
    UserSession *const session = createSession(QStringLiteral("a"), 7, ClientType::Windows);
    QPointer<TcpConnection> first = bindConnection(session->userSessionId());
    QPointer<TcpConnection> second = bindConnection(session->userSessionId());
    // Bound to an id that belongs to no session here; its survival shows that destruction picks
    // connections by session id.
    QPointer<TcpConnection> other = bindConnection(sessionIdOf(QStringLiteral("other")));
    // User 99 was never added to the engine, so the lookup for the log line finds nobody and the
    // name stays empty.
    UserSession *const gone = createSession(QStringLiteral("g"), 99, ClientType::Android, QStringLiteral("t"));

    delete session;
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_FALSE(other.isNull());
    // The remaining session is the Android one, deleted next.
    EXPECT_EQ(m_pool->userSessionCount(), 1);
    delete gone;
    const QStringList lines = m_log.texts(QtDebugMsg).filter(QStringLiteral("UserSession destroyed"));
    EXPECT_EQ(lines, QStringList({QStringLiteral("UserSession destroyed for user \"user7\" (Windows)"),
                                  QStringLiteral("UserSession destroyed for user \"\" (Android)")}));
}

TEST_F(UserSessionTest, DestructorLogsAFailingUserLookupInsteadOfThrowing)
{
    UserSession *const session = createSession(QStringLiteral("a"), 7, ClientType::Web);
    QPointer<TcpConnection> connection = bindConnection(session->userSessionId());
    // The destructor looks up the user's name for its log line. A destructor is noexcept by
    // default, so an exception leaving it would end the process; it has to be caught and logged
    // inside. Reads fail just while the session is being deleted.
    m_engine.setUserReadsFail(true);
    delete session;
    m_engine.setUserReadsFail(false);
    // The failed lookup must not keep the session's connection from being deleted.
    EXPECT_TRUE(connection.isNull());
    EXPECT_EQ(m_log.texts(QtCriticalMsg),
              QStringList({QStringLiteral("Caught while a UserSession was destroyed: StorageException at "
                                          "FailingUserEngine::findUserByUserId - disk I/O error")}));
}

TEST_F(UserSessionTest, InfoGivesTheNewestConnectionsIpV4AddressOnADualStackListener)
{
    // Port 0 lets the system choose a free port, which serverPort() then reports to the client.
    QTcpServer listener;
    // Qt's dual-stack "any": IPv4 peers arrive as IPv4-mapped IPv6 addresses.
    ASSERT_TRUE(listener.listen(QHostAddress::Any, 0));
    QTcpSocket client;
    client.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), listener.serverPort());
    // Waits for the connection without a running event loop, for at most 30 seconds.
    ASSERT_TRUE(listener.waitForNewConnection(30000)) << listener.errorString().toStdString();
    QTcpSocket *const accepted = listener.nextPendingConnection();
    ASSERT_NE(accepted, nullptr);
    // The accepted socket is a child of the listener, which would delete it at the end of the
    // test. Without a parent it can be handed to the connection pool below.
    accepted->setParent(nullptr);
    // Makes sure that the peer really arrives in the mapped form; otherwise the last check would
    // not exercise the conversion.
    EXPECT_EQ(accepted->peerAddress().protocol(), QAbstractSocket::IPv6Protocol);

    UserSession *const session = createSession(QStringLiteral("a"), 1, ClientType::MacOS);
    // Without a connection the address is 0.
    EXPECT_EQ(userSessionInfo(session), UserSessionInfo(session->userSessionIdHash(), ServerTestClock::UtcStart, 0,
                                                        ClientType::MacOS));
    m_connectionPool->newConnection(accepted)->setUserSessionId(session->userSessionId());
    EXPECT_EQ(userSessionInfo(session).clientIpV4Address(), 0x7F000001u);
}

TEST(UserSessionSignalsTest, AreDeclaredInTheirFixedOrder)
{
    // The whole list is compared, so a signal that is added, removed, moved or given other
    // parameters makes this fail.
    EXPECT_EQ(declaredSignalsOf(UserSession::staticMetaObject),
              QStringList({"isAboutToBeDestroyed(UserSession*)", "idleStateChanged()", "userIntercomSummaryChanged()",
                           "userSessionSettingsChanged(UserSession*)", "udpCryptKeyChanged(UserSession*)",
                           "clientDeviceTokenChanged(UserSession*)", "voIpDeviceTokenChanged(UserSession*)",
                           "pushNotificationEncryptionKeyChanged(UserSession*)"}));
}

TEST(UserSessionInfoAddressTest, MapsIpV4AndIpV4MappedAddresses)
{
    EXPECT_EQ(ipV4AddressOf(QHostAddress(QStringLiteral("127.0.0.1"))), 0x7F000001u);
    EXPECT_EQ(ipV4AddressOf(QHostAddress(QStringLiteral("::ffff:10.1.2.3"))), 0x0A010203u);
    EXPECT_EQ(ipV4AddressOf(QHostAddress(QStringLiteral("::1"))), 0u);
    EXPECT_EQ(ipV4AddressOf(QHostAddress()), 0u);
}

} // namespace
