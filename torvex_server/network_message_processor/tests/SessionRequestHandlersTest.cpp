/*
 * Tests of what a logged-in client can do to sessions, presence, ping times and Web API tokens. A
 * test adds users straight to the engine, puts them in rooms where visibility matters, connects
 * clients, and then sends requests whose answers it compares with session state, the session pool,
 * engine snapshots, engine events or the log. Spies and snapshots are taken after the set-up they
 * must not count and before the request under test. SessionRequestTest holds the shared fixture
 * and helpers; tables of rows feed the parameterized tests built on it, with one test run per row.
 */
#include "Engine.h"
#include "LogCapture.h"
#include "ProcessingAnswer.h"
#include "RequestHandler.h"
#include "RequestProcessingFixture.h"
#include "RowName.h"
#include "ServerPropertyEngine.h"
#include "TcpConnection.h"
#include "UserEngine.h"
#include "core/UserSessionIdHash.h"
#include "messages/connection/InitConnectionResponse.h"
#include "messages/connection/LogoutRequest.h"
#include "messages/connection/LogoutResponse.h"
#include "messages/connection/RenewWebApiAccessTokenRequest.h"
#include "messages/connection/SetIdleStateRequest.h"
#include "messages/connection/SetPresenceStatusRequest.h"
#include "messages/connection/SetUserSessionSettingsRequest.h"
#include "messages/devices/SetPushNotificationEncryptionKeyRequest.h"
#include "messages/devices/SetVoIPDeviceTokenRequest.h"
#include "messages/diagnostics/PingScoresRequest.h"
#include "messages/diagnostics/PingTimesRequest.h"
#include "messages/permission_responses/RenewWebApiAccessTokenResponse.h"
#include "messages/ping/PingScoresResponse.h"
#include "messages/ping/PingTimesResponse.h"
#include "messages/presence/PresenceStatusesRequest.h"
#include "messages/presence/PresenceStatusesResponse.h"
#include "messages/user_sessions/DeleteUserSessionRequest.h"
#include "messages/user_sessions/UserSessionInfosRequest.h"
#include "messages/user_sessions/UserSessionInfosResponse.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionUtil.h"
#include "settings/WebApiAccessToken.h"
#include "settings/WebApiAccessTokens.h"
#include "users/User.h"

#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace client_server_protocol;

namespace {

// Takes the message over and hands it on as the wanted type. For another type, or for no message
// at all, the result is null and the message is destroyed with the parameter.
template<class Message>
std::unique_ptr<Message> answerAs(std::unique_ptr<NetworkMessage> message)
{
    if (!dynamic_cast<Message *>(message.get()))
        return nullptr;
    // The type was checked while the parameter still owned the message, so nothing leaks on a
    // mismatch and the static_cast here is sound.
    return std::unique_ptr<Message>(static_cast<Message *>(message.release()));
}

// Session requests through the real processor: clients on loopback, sessions of the real pool, the real engine.
class SessionRequestTest : public testing::Test
{
protected:
    // Creates the user without any request or session. The id is fetched first because the User
    // must already carry it, and the caller gets it back for rooms, logins and comparisons.
    qint64 addUser(const QString &userName, bool isAdmin = false, UserStatus status = UserStatus::Active)
    {
        UserEngine *const users = m_fixture.engine().userEngine();
        const qint64 userId = users->nextUserId();
        users->createUser(User(userId, userName, QStringLiteral("-"), status, isAdmin, UserProperties(), 0, 0));
        return userId;
    }

    // The answer to the request, after what the client was sent before (events of other clients' logins).
    template<class Response>
    std::unique_ptr<Response> ask(ProcessingClient &client, const NetworkMessage &request)
    {
        // An answer of another type than Response comes back as null, so callers assert the
        // pointer before reading it.
        m_fixture.drain(*client.peer);
        return answerAs<Response>(m_fixture.request(*client.peer, request));
    }

    // A new session of the user bound to a new client that sends no ping, so the session records no time.
    ProcessingClient connectWithoutPing(qint64 userId)
    {
        // The session has to exist before initConnection, which binds the new client to it by its
        // id.
        UserSession *const session = m_fixture.userSessionPool().createUserSession(
            userId, newUserSessionId(), ClientType::Windows, {}, {}, {}, true);
        ProcessingClient client = m_fixture.connect();
        m_fixture.initConnection(client, session->userSessionId());
        return client;
    }

    // Deletions scheduled by a handler have run once the session is gone.
    static bool waitUntilDeleted(QObject *object)
    {
        QSignalSpy gone(object, &QObject::destroyed);
        return gone.wait();
    }

    // Tests assert isValid() before anything else, then reach the engine, session pool, processor
    // and clock through this one object.
    RequestProcessingFixture m_fixture;
};

// One request that sets a single value of the sender's session. isSet is used in both directions:
// it must hold for the session that sent the request and must not hold for a session that was left
// alone.
struct SetterCase
{
    const char *name;
    // A factory instead of a finished message, since the table is static and each test run owns
    // and destroys its own request.
    std::function<NetworkMessage *()> request;
    int responseType;
    // The session's signal that announces the change.
    const char *signal;
    std::function<bool(const UserSession &)> isSet;
};

// The rows share request id 3, which the test expects back in the answer. Each value must differ
// from what a new session starts with, or the final check on Bob's untouched session would fail.
const SetterCase kSetterCases[] = {
    {"Settings", [] { return new SetUserSessionSettingsRequest(3, UserSessionSettings(true, false, true)); },
     NetworkMessageType::SetUserSessionSettingsResponse, SIGNAL(userSessionSettingsChanged(UserSession *)),
     [](const UserSession &session) {
         return session.userSessionSettings() == UserSessionSettings(true, false, true);
     }},
    {"IdleState", [] { return new SetIdleStateRequest(3, true); }, NetworkMessageType::SetIdleStateResponse,
     SIGNAL(idleStateChanged()), [](const UserSession &session) { return session.isIdleState(); }},
    {"VoIpDeviceToken", [] { return new SetVoIPDeviceTokenRequest(3, QStringLiteral("voip-token")); },
     NetworkMessageType::SetVoIPDeviceTokenResponse, SIGNAL(voIpDeviceTokenChanged(UserSession *)),
     [](const UserSession &session) { return session.voIpDeviceToken() == QStringLiteral("voip-token"); }},
    {"PushNotificationEncryptionKey",
     [] { return new SetPushNotificationEncryptionKeyRequest(3, QByteArray("0123456789abcdef")); },
     NetworkMessageType::SetPushNotificationEncryptionKeyResponse,
     SIGNAL(pushNotificationEncryptionKeyChanged(UserSession *)),
     [](const UserSession &session) { return session.pushNotificationEncryptionKey() == "0123456789abcdef"; }},
};

class SessionSetterTest : public SessionRequestTest, public testing::WithParamInterface<SetterCase>
{
};

} // namespace

TEST_P(SessionSetterTest, TheSessionTakesANewValueOnceAndNoSessionChangesNothing)
{
    ASSERT_TRUE(m_fixture.isValid());
    const SetterCase &row = GetParam();
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    ProcessingClient client = m_fixture.connectAs(aliceId);
    ASSERT_TRUE(client.session);
    // The signal is given in its string form, so signals with different parameters fit into one
    // table column. If the signature did not match, the spy would record nothing and the count of
    // 1 below would fail.
    QSignalSpy announced(client.session, row.signal);
    // The same object is sent twice and then given to a handler directly, so it is kept until the
    // test ends.
    const std::unique_ptr<NetworkMessage> request(row.request());

    // The second round sends the value the session already has. It must be answered just like the
    // first, yet the signal count stays at 1, so setting an equal value is not announced again.
    for (int i = 0; i < 2; ++i) {
        const ProcessingAnswer answer = ProcessingAnswer::of(m_fixture.request(*client.peer, *request));
        EXPECT_EQ(answer, (ProcessingAnswer{row.responseType, QString(), 3}));
    }
    EXPECT_TRUE(row.isSet(*client.session));
    EXPECT_EQ(announced.count(), 1);

    // A handler without a session, as the Web API makes them, answers the same and sets nothing.
    ProcessingClient bob = m_fixture.connectAs(addUser(QStringLiteral("bob")));
    QSignalSpy bobAnnounced(bob.session, row.signal);
    // The table holds plain NetworkMessage pointers, while the handler factory is given a Request.
    // This cast is not checked at run time, so a new row must create a class derived from Request.
    const auto *const typed = static_cast<const Request *>(request.get());
    // Bob's user id is passed, but the session argument is left empty. Bob does have a session at
    // this moment, so the checks below also show that the handler does not look one up by user.
    RequestHandler *const handler = m_fixture.processor().createRequestHandler(*typed, bob.session->userId(), {});
    ASSERT_TRUE(handler);
    std::unique_ptr<Response> response;
    // The connection must be made before start(), because the response is expected as soon as
    // start() returns, with no event loop run in between. The lambda takes ownership of the
    // response.
    QObject::connect(handler, &RequestHandler::responseCreated, [&response](Response *created) {
        response.reset(created);
    });
    handler->start();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->type().value(), row.responseType);
    EXPECT_EQ(response->error(), ResponseError());
    EXPECT_FALSE(row.isSet(*bob.session));
    EXPECT_EQ(bobAnnounced.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionSetterTest, testing::ValuesIn(kSetterCases), rowName<SetterCase>);

TEST_F(SessionRequestTest, AChosenPresenceIsWhatOthersSeeAfterTheRefresh)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    const qint64 bobId = addUser(QStringLiteral("bob"));
    // Sharing a room is what lets Bob see Alice; without it her status would be missing from the
    // answer, as the MemberHidden row below shows for Carol.
    m_fixture.addRoom({aliceId, bobId});
    ProcessingClient alice = m_fixture.connectAs(aliceId);
    ProcessingClient bob = m_fixture.connectAs(bobId);

    m_fixture.drain(*alice.peer);
    EXPECT_EQ(ProcessingAnswer::of(m_fixture.request(*alice.peer, SetPresenceStatusRequest(4, PresenceStatus::Sleeping))),
              (ProcessingAnswer{NetworkMessageType::SetPresenceStatusResponse, QString(), 4}));
    m_fixture.drain(*bob.peer);
    // Just the requested id may be in the answer, so the map has one entry although Bob can see
    // himself too.
    const auto statuses = ask<PresenceStatusesResponse>(bob, PresenceStatusesRequest(5, {aliceId}));
    ASSERT_TRUE(statuses);
    EXPECT_EQ(statuses->onlineStatuses(),
              (QMap<qint64, PresenceStatus>{{aliceId, PresenceStatus(PresenceStatus::Sleeping)}}));
}

namespace {

// The four senders differ in whom they see: an active administrator sees everyone, a member sees
// the people of the shared room, and a suspended administrator or a stranger sees just themselves.
enum class PresenceSender { Administrator, SuspendedAdministrator, Member, Stranger };

// Users are given by name because their ids exist only once the test has created them.
struct PresenceCase
{
    const char *name;
    PresenceSender sender;
    // Names of the users asked for; empty asks for all.
    QStringList asked;
    // Order does not matter here, as the test turns the names into ids and sorts those.
    QStringList expected;
};

// Has to list the same users the test creates. The name \"nobody\" is left out because its id
// belongs to no user.
const QStringList kEveryone = {"admin", "suspended", "alice", "bob", "carol", "stranger"};

// Asking for users who are hidden or do not exist is no error; they are just missing from the
// answer. MemberRepeated shows all of it: from bob, carol, bob, alice and nobody, the second bob
// collapses, carol shares no room with alice and nobody has no user, which leaves alice and bob.
const PresenceCase kPresenceCases[] = {
    {"AdministratorAll", PresenceSender::Administrator, {}, kEveryone},
    {"AdministratorVisible", PresenceSender::Administrator, {"carol"}, {"carol"}},
    {"AdministratorRepeated", PresenceSender::Administrator, {"carol", "alice", "carol", "nobody"}, {"alice", "carol"}},
    {"SuspendedAdministratorAll", PresenceSender::SuspendedAdministrator, {}, {"suspended"}},
    {"SuspendedAdministratorOthers", PresenceSender::SuspendedAdministrator, {"alice", "carol"}, {}},
    {"MemberAll", PresenceSender::Member, {}, {"alice", "bob"}},
    {"MemberVisible", PresenceSender::Member, {"bob"}, {"bob"}},
    {"MemberHidden", PresenceSender::Member, {"carol"}, {}},
    {"MemberRepeated", PresenceSender::Member, {"bob", "carol", "bob", "alice", "nobody"}, {"alice", "bob"}},
    {"StrangerAll", PresenceSender::Stranger, {}, {"stranger"}},
    {"StrangerHidden", PresenceSender::Stranger, {"alice"}, {}},
    {"StrangerRepeated", PresenceSender::Stranger, {"alice", "alice"}, {}},
};

class PresenceStatusesTest : public SessionRequestTest, public testing::WithParamInterface<PresenceCase>
{
};

} // namespace

TEST_P(PresenceStatusesTest, AnswersTheVisibleUsersAskedForAndChangesNothing)
{
    ASSERT_TRUE(m_fixture.isValid());
    const PresenceCase &row = GetParam();
    // Looking up an absent name with operator[] would insert it with id 0, so every name used in
    // the table needs an entry here.
    QHash<QString, qint64> ids;
    ids.insert(QStringLiteral("admin"), addUser(QStringLiteral("admin"), true));
    ids.insert(QStringLiteral("suspended"), addUser(QStringLiteral("suspended"), true, UserStatus::Suspended));
    ids.insert(QStringLiteral("alice"), addUser(QStringLiteral("alice")));
    ids.insert(QStringLiteral("bob"), addUser(QStringLiteral("bob")));
    ids.insert(QStringLiteral("carol"), addUser(QStringLiteral("carol")));
    ids.insert(QStringLiteral("stranger"), addUser(QStringLiteral("stranger")));
    ids.insert(QStringLiteral("nobody"), 404);
    // Carol gets a room of her own, so she is hidden from Alice for not sharing a room, not for
    // lacking one. The administrators and the stranger are in no room.
    m_fixture.addRoom({ids["alice"], ids["bob"]});
    m_fixture.addRoom({ids["carol"]});
    const QString senderName = row.sender == PresenceSender::Administrator            ? QStringLiteral("admin")
                               : row.sender == PresenceSender::SuspendedAdministrator ? QStringLiteral("suspended")
                               : row.sender == PresenceSender::Member                 ? QStringLiteral("alice")
                                                                              : QStringLiteral("stranger");
    // The sender is the one user who connects, which is why the checks below expect Available for
    // the sender and Offline for Carol.
    ProcessingClient client = m_fixture.connectAs(ids[senderName]);
    QList<qint64> asked;
    for (const QString &name : row.asked)
        asked.append(ids[name]);
    // Spy and snapshot come after the login, so its changes are not mistaken for effects of the
    // request.
    QSignalSpy engineEvents(&m_fixture.engine(), &Engine::engineEvent);
    const QString before = m_fixture.snapshot();

    const auto response = ask<PresenceStatusesResponse>(client, PresenceStatusesRequest(6, asked));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->requestId(), 6);
    QList<qint64> expected;
    for (const QString &name : row.expected)
        expected.append(ids[name]);
    // The answer's keys come from a QMap in ascending order, so the expected ids must be sorted to
    // compare equal.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(response->onlineStatuses().keys(), expected);
    // Not every row has the sender in the answer; MemberHidden, for one, gets an empty map.
    if (response->onlineStatuses().contains(ids[senderName]))
        EXPECT_EQ(response->onlineStatuses().value(ids[senderName]), PresenceStatus(PresenceStatus::Available));
    if (response->onlineStatuses().contains(ids["carol"]))
        EXPECT_EQ(response->onlineStatuses().value(ids["carol"]), PresenceStatus(PresenceStatus::Offline));
    EXPECT_EQ(m_fixture.snapshot(), before);
    EXPECT_EQ(engineEvents.count(), 0);
    EXPECT_TRUE(m_fixture.receivesNothingElse(*client.peer));
}

INSTANTIATE_TEST_SUITE_P(Cases, PresenceStatusesTest, testing::ValuesIn(kPresenceCases), rowName<PresenceCase>);

TEST_F(SessionRequestTest, ALongIdListIsAnsweredWithTheVisibleOnes)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    const qint64 bobId = addUser(QStringLiteral("bob"));
    m_fixture.addRoom({aliceId, bobId});
    ProcessingClient alice = m_fixture.connectAs(aliceId);
    QList<qint64> asked;
    // The ids run downwards from 10000 to 1, while the answer has just two, in ascending order.
    // The expected list counts on Alice having the smaller id, as she was added first.
    for (qint64 id = 10000; id > 0; --id)
        asked.append(id);

    const auto response = ask<PresenceStatusesResponse>(alice, PresenceStatusesRequest(6, asked));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->onlineStatuses().keys(), (QList<qint64>{aliceId, bobId}));
}

TEST_F(SessionRequestTest, PresenceOfAMissingSenderIsEmptyAndLogged)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    // No user has the id 404, but a session can be opened for it. So the request gets past the
    // login and meets the missing user only when it is handled.
    ProcessingClient ghost = m_fixture.connectAs(404);
    m_fixture.addRoom({aliceId});
    LogCapture log;

    const auto response = ask<PresenceStatusesResponse>(ghost, PresenceStatusesRequest(6, {aliceId}));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->onlineStatuses().isEmpty());
    // The escaped quotes are part of the logged text; Qt writes them around a QString streamed to
    // a debug message.
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("\"User not found by userId=404.\"")));
}

namespace {

// Selects the hash the request carries: that of a live session, a well-formed one that matches no
// session, or one too short to be a hash.
enum class SessionToEnd { OwnOtherSession, OthersSession, UnknownHash, WrongLength };

struct DeleteSessionCase
{
    const char *name;
    bool isAdmin;
    UserStatus::Value status;
    SessionToEnd target;
    QString expectedText;
    // Needed beside expectedText, because an empty text does not mean that something was ended:
    // UnknownHash and WrongLength are answered without error and delete nothing.
    bool isDeleted;
};

// A suspended administrator is refused just like an ordinary user. UnknownHash is sent by an
// active administrator, who may end the sessions of others, so its quiet answer has nothing to do
// with missing permission.
const DeleteSessionCase kDeleteSessionCases[] = {
    {"OwnOtherSession", false, UserStatus::Active, SessionToEnd::OwnOtherSession, QString(), true},
    {"AnothersAsUser", false, UserStatus::Active, SessionToEnd::OthersSession, QStringLiteral("Permission denied."), false},
    {"AnothersAsAdministrator", true, UserStatus::Active, SessionToEnd::OthersSession, QString(), true},
    {"AnothersAsSuspendedAdministrator", true, UserStatus::Suspended, SessionToEnd::OthersSession,
     QStringLiteral("Permission denied."), false},
    {"UnknownHash", true, UserStatus::Active, SessionToEnd::UnknownHash, QString(), false},
    {"WrongLength", false, UserStatus::Active, SessionToEnd::WrongLength, QString(), false},
};

class DeleteUserSessionTest : public SessionRequestTest, public testing::WithParamInterface<DeleteSessionCase>
{
};

} // namespace

TEST_P(DeleteUserSessionTest, EndsOnlyWhatTheSenderMayEnd)
{
    ASSERT_TRUE(m_fixture.isValid());
    const DeleteSessionCase &row = GetParam();
    const qint64 senderId = addUser(QStringLiteral("sender"), row.isAdmin, row.status);
    const qint64 otherId = addUser(QStringLiteral("other"));
    ProcessingClient sender = m_fixture.connectAs(senderId);
    // A second session is opened in every row, even where the hash will not name it. In those rows
    // it is the one that must survive.
    ProcessingClient target = m_fixture.connectAs(row.target == SessionToEnd::OwnOtherSession ? senderId : otherId);
    ASSERT_TRUE(sender.session && target.session);
    const QByteArray hash = row.target == SessionToEnd::UnknownHash   ? calcUserSessionIdHash("no such session")
                            : row.target == SessionToEnd::WrongLength ? QByteArray("short")
                                                                : target.session->userSessionIdHash();
    const int sessionsBefore = m_fixture.userSessionPool().userSessionCount();
    // The spy has to be attached before the request, as the session may be destroyed while the
    // answer is on its way. From then on target.session must not be used.
    QSignalSpy gone(target.session, &QObject::destroyed);
    m_fixture.drain(*sender.peer);
    const QString before = m_fixture.snapshot();

    const ProcessingAnswer answer =
        ProcessingAnswer::of(m_fixture.request(*sender.peer, DeleteUserSessionRequest(9, hash)));
    EXPECT_EQ(answer, (ProcessingAnswer{NetworkMessageType::DeleteUserSessionResponse, row.expectedText, 9}));

    if (row.isDeleted) {
        // The deletion may already have happened while the answer was awaited. wait() reacts only
        // to a further signal and would then time out, so the count is looked at first.
        ASSERT_TRUE(gone.count() == 1 || gone.wait());
        EXPECT_EQ(m_fixture.userSessionPool().userSessionCount(), sessionsBefore - 1);
        EXPECT_TRUE(target.peer->waitForClosed());
    } else {
        // Draining exchanges more traffic with the server, which gives a deletion scheduled for
        // after the answer the chance to show up before the count is checked.
        m_fixture.drain(*sender.peer);
        EXPECT_EQ(gone.count(), 0);
        EXPECT_EQ(m_fixture.userSessionPool().userSessionCount(), sessionsBefore);
        EXPECT_EQ(m_fixture.snapshot(), before);
    }
    // Whatever was asked, the sender's own session must still be in the pool.
    EXPECT_NE(m_fixture.userSessionPool().userSessionById(sender.session->userSessionId()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteUserSessionTest, testing::ValuesIn(kDeleteSessionCases),
                         rowName<DeleteSessionCase>);

TEST_F(SessionRequestTest, LogoutAnswersAndThenClosesEveryConnectionOfTheSession)
{
    ASSERT_TRUE(m_fixture.isValid());
    ProcessingClient alice = m_fixture.connectAs(addUser(QStringLiteral("alice")));
    ProcessingClient second = m_fixture.connect();
    // The second client joins Alice's session instead of getting its own, so one logout has two
    // connections to close.
    ASSERT_EQ(m_fixture.initConnection(second, alice.session->userSessionId()), InitConnectionResponse::Success);
    ProcessingClient bystander = m_fixture.connectAs(addUser(QStringLiteral("bob")));
    QSignalSpy gone(alice.session, &QObject::destroyed);
    m_fixture.drain(*second.peer);

    // The answer is read before the closing is awaited: the connection must not be cut until the
    // client has its LogoutResponse.
    EXPECT_EQ(ProcessingAnswer::of(m_fixture.request(*alice.peer, LogoutRequest(12))),
              (ProcessingAnswer{NetworkMessageType::LogoutResponse, QString(), 12}));
    EXPECT_TRUE(alice.peer->waitForClosed());
    EXPECT_TRUE(second.peer->waitForClosed());
    // There is no wait here, so the session must be gone by the time both of its connections are
    // seen closed.
    EXPECT_EQ(gone.count(), 1);
    // Three clients shared two sessions; after Alice's has ended, Bob's is the one left.
    EXPECT_EQ(m_fixture.userSessionPool().userSessionCount(), 1);
    EXPECT_TRUE(m_fixture.answersPingFirst(*bystander.peer));
}

TEST_F(SessionRequestTest, SessionInfosListTheUsersSessionsNewestFirst)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 adminId = addUser(QStringLiteral("admin"), true);
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    ProcessingClient admin = m_fixture.connectAs(adminId);
    // The clock moves on before each of Alice's logins, so her sessions have different creation
    // times and newest first has one possible order.
    m_fixture.clock().advance(1000);
    ProcessingClient first = m_fixture.connectAs(aliceId, ClientType::Windows);
    m_fixture.clock().advance(1000);
    ProcessingClient second = m_fixture.connectAs(aliceId, ClientType::Web);

    const auto infos = ask<UserSessionInfosResponse>(admin, UserSessionInfosRequest(13, aliceId));
    ASSERT_TRUE(infos);
    EXPECT_EQ(infos->userId(), aliceId);
    // Three sessions exist, but the administrator's own is not listed, since the request names
    // Alice.
    ASSERT_EQ(infos->userSessionInfos().size(), 2);
    const UserSessionInfo &newest = infos->userSessionInfos().at(0);
    EXPECT_EQ(newest.userSessionIdHash(), second.session->userSessionIdHash());
    EXPECT_EQ(newest.clientType(), ClientType(ClientType::Web));
    EXPECT_EQ(newest.userSessionCreatedUtcInMillis(), second.session->createdUtcInMillis());
    EXPECT_EQ(newest.clientIpV4Address(), 0x7f000001u);
    EXPECT_EQ(infos->userSessionInfos().at(1).userSessionIdHash(), first.session->userSessionIdHash());

    // A user id without a user is answered normally, with the id echoed and an empty list.
    const auto none = ask<UserSessionInfosResponse>(admin, UserSessionInfosRequest(14, 404));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->userId(), 404);
    EXPECT_TRUE(none->userSessionInfos().isEmpty());
}

namespace {

struct PingTimesCase
{
    const char *name;
    // Upper limit for the times returned per session, counted from the latest backwards.
    qint32 maxCount;
    QList<qint16> expected;
};

// Six times are on record: 0 from the login, then 10 to 50. A limit of 3 keeps 30, 40 and 50, and
// a limit of 9 returns all six. Zero and negative limits give an empty list.
const PingTimesCase kPingTimesCases[] = {
    {"LastThree", 3, {30, 40, 50}},
    // The first time is the one of the ping that followed the login.
    {"MoreThanRecorded", 9, {0, 10, 20, 30, 40, 50}},
    {"Zero", 0, {}},
    {"Negative", -1, {}},
};

class PingTimesTest : public SessionRequestTest, public testing::WithParamInterface<PingTimesCase>
{
};

} // namespace

TEST_P(PingTimesTest, AnswersTheLatestTimesOfEachSessionOldestFirst)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    const qint64 bobId = addUser(QStringLiteral("bob"));
    addUser(QStringLiteral("stranger"));
    m_fixture.addRoom({aliceId, bobId});
    ProcessingClient alice = m_fixture.connectAs(aliceId);
    // Times are put into the session directly, so the expected values do not depend on how fast
    // the connection really is.
    for (const qint16 time : {10, 20, 30, 40, 50})
        alice.session->appendPingTime(time);

    // No drain before: its ping would record one more time.
    const auto response =
        answerAs<PingTimesResponse>(m_fixture.request(*alice.peer, PingTimesRequest(15, GetParam().maxCount)));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->requestId(), 15);
    // Bob shares the room but has no session; the stranger shares none.
    const QMultiMap<qint64, QList<qint16>> expected{{aliceId, GetParam().expected}};
    // Comparing the whole map also rules out extra entries. For a limit of 0 or -1 Alice keeps her
    // entry, with an empty list in it.
    EXPECT_EQ(response->pingTimes().userIdToPingTimes(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PingTimesTest, testing::ValuesIn(kPingTimesCases), rowName<PingTimesCase>);

TEST_F(SessionRequestTest, EverySessionOfAUserHasItsOwnEntryTheOlderInFront)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    const qint64 bobId = addUser(QStringLiteral("bob"));
    const qint64 strangerId = addUser(QStringLiteral("stranger"));
    m_fixture.addRoom({aliceId, bobId});
    ProcessingClient alice = m_fixture.connectAs(aliceId);
    ProcessingClient older = connectWithoutPing(bobId);
    // Sets the creation times of Bob's two connected sessions apart, so that older and newer are
    // well defined.
    m_fixture.clock().advance(1000);
    ProcessingClient newer = connectWithoutPing(bobId);
    ProcessingClient stranger = connectWithoutPing(strangerId);
    stranger.session->appendPingTime(99);
    for (const qint16 time : {10, 20, 40})
        older.session->appendPingTime(time);
    newer.session->appendPingTime(100);
    // A session whose device has gone has times but no connection.
    UserSession *const away =
        m_fixture.userSessionPool().createUserSession(bobId, "away-session", ClientType::iOS, {}, {}, {}, true);
    away->appendPingTime(500);

    // The limit of 5 is above what any of Bob's sessions has recorded, so his lists come back
    // whole.
    const auto times = ask<PingTimesResponse>(alice, PingTimesRequest(16, 5));
    ASSERT_TRUE(times);
    EXPECT_EQ(times->pingTimes().userIdToPingTimes().values(bobId),
              (QList<QList<qint16>>{{10, 20, 40}, {100}, {500}}));
    // Just the number of Alice's entries is checked, because the drain inside ask() pings and so
    // adds times to her session.
    EXPECT_EQ(times->pingTimes().userIdToPingTimes().count(aliceId), 1);
    EXPECT_FALSE(times->pingTimes().userIdToPingTimes().contains(strangerId));

    // Scores leave out Bob's session without a connection, although its times were listed above.
    // The times 10, 20 and 40 average 23.33, which is reported as 23; the single time 100 gives
    // 100 with 0 as the second number.
    const auto scores = ask<PingScoresResponse>(alice, PingScoresRequest(17));
    ASSERT_TRUE(scores);
    EXPECT_EQ(scores->requestId(), 17);
    // Reading the records puts each before the user's earlier ones: the client sees the server's order reversed.
    EXPECT_EQ(scores->pingScores().values(bobId), (QList<PingScore>{PingScore(100, 0), PingScore(23, 15)}));
    EXPECT_EQ(scores->pingScores().values(aliceId), (QList<PingScore>{PingScore(0, 0)}));
    EXPECT_FALSE(scores->pingScores().contains(strangerId));
}

namespace {

class WebApiAccessTokenTest : public SessionRequestTest
{
protected:
    // Sends a renewal under a fresh request id and returns the typed answer, or null if another
    // type came back. The default expiry of -1 is stored as it is and means that the token has
    // none.
    std::unique_ptr<RenewWebApiAccessTokenResponse> renew(ProcessingClient &client, qint64 targetUserId,
                                                          qint64 expireUtcInMillis = -1)
    {
        return ask<RenewWebApiAccessTokenResponse>(
            client, RenewWebApiAccessTokenRequest(++m_requestId, targetUserId, expireUtcInMillis));
    }

    // The serialized form of the whole token list, so that comparing it with onlyToken() also
    // reveals a token that should have been replaced.
    QByteArray storedTokens() { return m_fixture.engine().serverPropertyEngine()->webApiAccessTokens().toByteArray(); }

    // The stored form of exactly one token: the user's, with that expiry, under the secret's digest.
    static QByteArray onlyToken(qint64 userId, qint64 expireUtcInMillis, const QByteArray &digest)
    {
        WebApiAccessTokens tokens;
        tokens.insert(WebApiAccessToken(userId, expireUtcInMillis, digest));
        return tokens.toByteArray();
    }

    qint32 m_requestId = 0;
};

// Computes the SHA-1 digest outside the server's code, so an error in that code cannot confirm
// itself. The bytes travel as hex because a command-line argument cannot hold arbitrary ones, such
// as zero. python3 must be on the path; if it does not start or finish in time, the result is
// empty.
QByteArray sha1ByPython(const QByteArray &bytes)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import hashlib,sys; print(hashlib.sha1(bytes.fromhex(sys.argv[1])).hexdigest())"),
                  QString::fromLatin1(bytes.toHex())});
    if (!python.waitForFinished())
        return QByteArray();
    return QByteArray::fromHex(python.readAllStandardOutput().trimmed());
}

} // namespace

TEST_F(WebApiAccessTokenTest, ARenewalVoidsThePreviousTokenAndKeepsOnlyTheDigest)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    ProcessingClient alice = m_fixture.connectAs(aliceId);

    // Two renewals for the same user: the second must replace the first, not add to it.
    const auto first = renew(alice, aliceId);
    const auto second = renew(alice, aliceId);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->error(), ResponseError());
    ASSERT_EQ(first->webApiAccessToken().size(), WebApiAccessToken::SecretSize);
    ASSERT_EQ(second->webApiAccessToken().size(), WebApiAccessToken::SecretSize);
    EXPECT_NE(first->webApiAccessToken(), second->webApiAccessToken());
    const WebApiAccessTokens tokens = m_fixture.engine().serverPropertyEngine()->webApiAccessTokens();
    EXPECT_EQ(tokens.count(), 1);
    // A digest that matches no stored token yields -1, which is how the voided first token shows.
    EXPECT_EQ(tokens.userIdByToken(sha1ByPython(first->webApiAccessToken())), -1);
    EXPECT_EQ(tokens.userIdByToken(sha1ByPython(second->webApiAccessToken())), aliceId);
    EXPECT_EQ(storedTokens(), onlyToken(aliceId, -1, sha1ByPython(second->webApiAccessToken())));
    // The client receives the secret once, in the answer. It must not turn up in the snapshot, nor
    // in the text form of the response, whether as hex or as Base64.
    EXPECT_FALSE(m_fixture.snapshot().contains(QString::fromLatin1(second->webApiAccessToken().toHex())));
    EXPECT_FALSE(second->toString().contains(QString::fromLatin1(second->webApiAccessToken().toHex())));
    EXPECT_FALSE(second->toString().contains(QString::fromLatin1(second->webApiAccessToken().toBase64())));
}

TEST_F(WebApiAccessTokenTest, AnExpiryIsKeptOnlyWhenItLiesAhead)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    ProcessingClient alice = m_fixture.connectAs(aliceId);
    // Read from the fixture's clock, so that the case of an expiry equal to now can be hit
    // exactly.
    const qint64 now = m_fixture.clock().utcNow();

    struct Expiry
    {
        qint64 requested;
        qint64 stored;
    };
    // An expiry one hour ahead is kept. One millisecond ago and exactly now are both stored as -1,
    // so the expiry must be strictly later than the current time.
    for (const Expiry expiry : {Expiry{now + 3600000, now + 3600000}, Expiry{now - 1, -1}, Expiry{now, -1}}) {
        const auto token = renew(alice, aliceId, expiry.requested);
        ASSERT_TRUE(token);
        // Each round replaces the token of the round before, so exactly one is expected every
        // time.
        EXPECT_EQ(storedTokens(),
                  onlyToken(aliceId, expiry.stored, WebApiAccessToken::digestOf(token->webApiAccessToken())))
            << expiry.requested - now;
    }
}

TEST_F(WebApiAccessTokenTest, AnAdministratorsTokenForAnotherIsLoggedWithBothIds)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 adminId = addUser(QStringLiteral("admin"), true);
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    ProcessingClient admin = m_fixture.connectAs(adminId);
    LogCapture log;

    const auto token = renew(admin, aliceId);
    ASSERT_TRUE(token);
    EXPECT_EQ(storedTokens(), onlyToken(aliceId, -1, WebApiAccessToken::digestOf(token->webApiAccessToken())));
    // The full list of warnings is compared, so there must be exactly one. It names the token's
    // owner first and the administrator who renewed it second.
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{QStringLiteral("Web API access token of userId=%1 renewed by "
                                                                  "userId=%2")
                                                       .arg(aliceId)
                                                       .arg(adminId)});
}

TEST_F(WebApiAccessTokenTest, AMissingTargetGetsNoTokenAndNothingIsStored)
{
    ASSERT_TRUE(m_fixture.isValid());
    ProcessingClient admin = m_fixture.connectAs(addUser(QStringLiteral("admin"), true));
    QSignalSpy engineEvents(&m_fixture.engine(), &Engine::engineEvent);
    const QString before = m_fixture.snapshot();
    LogCapture log;

    const auto token = renew(admin, 404);
    ASSERT_TRUE(token);
    // The missing user is not reported as an error; the client can tell only from the empty token,
    // and the server's log holds the reason.
    EXPECT_EQ(token->error(), ResponseError());
    EXPECT_TRUE(token->webApiAccessToken().isEmpty());
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{QStringLiteral("\"User not found by userId=404.\"")});
    EXPECT_EQ(m_fixture.snapshot(), before);
    EXPECT_EQ(engineEvents.count(), 0);
}

TEST_F(SessionRequestTest, RequestsBeforeLoginChangeNothingAndAnEndedSessionsConnectionIsClosed)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 aliceId = addUser(QStringLiteral("alice"));
    // Connected but never bound to a session, which is the state before a login.
    ProcessingClient stranger = m_fixture.connect();
    ProcessingClient ended = m_fixture.connectAs(aliceId);
    // Destroying the session directly must make the server close its connection. The pointer in
    // ended is dangling from here on.
    delete ended.session;
    EXPECT_TRUE(ended.peer->waitForClosed());
    QSignalSpy engineEvents(&m_fixture.engine(), &Engine::engineEvent);
    // Taken after the session has ended, so that just the refused request is measured.
    const QString before = m_fixture.snapshot();

    const ProcessingAnswer answer =
        ProcessingAnswer::of(m_fixture.request(*stranger.peer, RenewWebApiAccessTokenRequest(20, aliceId, -1)));
    // The refusal comes as a ServerErrorEvent, not as the response type that belongs to the
    // request. Its text goes on after the compared beginning, so just the start is checked.
    EXPECT_EQ(answer.type, NetworkMessageType::ServerErrorEvent);
    EXPECT_TRUE(answer.text.startsWith(QStringLiteral("You need to login first to perform this action: ")));
    EXPECT_EQ(m_fixture.snapshot(), before);
    EXPECT_EQ(engineEvents.count(), 0);
}
