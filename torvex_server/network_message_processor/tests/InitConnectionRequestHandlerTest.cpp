/*
 * Checks when an InitConnection request binds a connection to an existing user session, and what
 * becomes of the connection when that session ends. The parameterised test prepares a free or a
 * bound connection, picks the session id to ask for, and then compares the status, the binding,
 * the number of binding signals and the log. The last test deletes a session, sees its connection
 * close, and binds a new connection to another user's session. There a permission decider records
 * the user for whom each request was judged.
 */
#include "impl/handlers/InitConnectionRequestHandler.h"

#include "LogCapture.h"
#include "ProcessingAnswer.h"
#include "RequestProcessingFixture.h"
#include "RowName.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "messages/connection/InitConnectionResponse.h"
#include "messages/invites/SendInviteRequest.h"
#include "misc/RandomValues.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using client_server_protocol::InitConnectionResponse;
using client_server_protocol::NetworkMessage;

namespace {

// Which session id the request carries. LiveSession and OtherLiveSession both send the id of Bob's
// session; they differ in whether the connection is free or already bound to Alice's.
enum class Target { LiveSession, UnknownSession, EmptyId, OwnSession, OtherLiveSession };

struct InitConnectionCase
{
    const char *name;
    // Whether the connection is bound to a session of its own before the request.
    bool isBoundBefore;
    Target target;
    int expectedStatus;
    // Whose session the connection is bound to afterwards: 0 none, 1 its own, 2 the target.
    int expectedBinding;
    // Null means that no warning at all may be logged, since the test compares the complete list
    // of warnings.
    const char *expectedWarning;
};

const InitConnectionCase kInitConnectionCases[] = {
    {"LiveSessionBinds", false, Target::LiveSession, InitConnectionResponse::Success, 2, nullptr},
    {"UnknownSessionStaysUnbound", false, Target::UnknownSession, InitConnectionResponse::NoSuchUserSessionError, 0,
     nullptr},
    {"EmptyIdStaysUnbound", false, Target::EmptyId, InitConnectionResponse::NoSuchUserSessionError, 0, nullptr},
    {"AlreadyBoundToItIsNoSecondBind", true, Target::OwnSession, InitConnectionResponse::Success, 1, nullptr},
    {"BoundToAnotherLiveSessionKeepsIt", true, Target::OtherLiveSession,
     InitConnectionResponse::NoSuchUserSessionError, 1,
     "InitConnection refused: the connection is bound to another user session."},
};

class InitConnectionRequestHandlerTest : public testing::TestWithParam<InitConnectionCase>
{
protected:
    RequestProcessingFixture m_fixture;
};

} // namespace

TEST_P(InitConnectionRequestHandlerTest, BindsOnlyALiveSessionToAFreeConnection)
{
    const InitConnectionCase &row = GetParam();
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 aliceId = m_fixture.addUser(QStringLiteral("alice"));
    const qint64 bobId = m_fixture.addUser(QStringLiteral("bob"));
    ProcessingClient client = row.isBoundBefore ? m_fixture.connectAs(aliceId) : m_fixture.connect();
    ASSERT_TRUE(client.peer);
    // Set only in the rows with isBoundBefore. A row that uses Target::OwnSession or an
    // expectedBinding of 1 must therefore have isBoundBefore true, because both read the id
    // through this pointer.
    UserSession *const ownSession = client.session;
    // Bob's session is created in every row, even where the request does not name it, so the rows
    // with an unknown or empty id fail although a live session exists.
    UserSession *const targetSession =
        m_fixture.userSessionPool().createUserSession(bobId, randomBytes(32), ClientType::Windows, {}, {}, {}, true);
    QByteArray targetId;
    switch (row.target) {
    case Target::LiveSession:
    case Target::OtherLiveSession:
        targetId = targetSession->userSessionId();
        break;
    case Target::UnknownSession:
        targetId = randomBytes(32);
        break;
    case Target::EmptyId:
        break;
    case Target::OwnSession:
        targetId = ownSession->userSessionId();
        break;
    }
    // The spy starts after connectAs(), so the binding made while preparing the row is not
    // counted.
    QSignalSpy bindings(m_fixture.server().tcpConnectionPool(), &TcpConnectionPool::userSessionIdSet);
    LogCapture log;

    EXPECT_EQ(m_fixture.initConnection(client, targetId), row.expectedStatus);

    const QByteArray expectedBinding = row.expectedBinding == 0   ? QByteArray()
                                       : row.expectedBinding == 1 ? ownSession->userSessionId()
                                                                  : targetSession->userSessionId();
    EXPECT_EQ(client.connection->userSessionId(), expectedBinding);
    // One signal is expected only for a new binding. Asking again for the session already bound
    // answers Success but must give 0 signals.
    EXPECT_EQ(bindings.count(), row.expectedBinding == 2 ? 1 : 0);
    EXPECT_EQ(log.count(QtCriticalMsg), 0);
    EXPECT_EQ(log.texts(QtWarningMsg),
              row.expectedWarning ? QStringList{QString::fromLatin1(row.expectedWarning)} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(Cases, InitConnectionRequestHandlerTest, testing::ValuesIn(kInitConnectionCases),
                         rowName<InitConnectionCase>);

TEST(InitConnectionAfterSessionEndTest, TheEndedSessionsConnectionClosesAndANewOneServesAnotherUser)
{
    RequestProcessingFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    const qint64 aliceId = fixture.addUser(QStringLiteral("alice"));
    const qint64 bobId = fixture.addUser(QStringLiteral("bob"));
    // Collects the user id handed to the permission decider, one entry for each judged request.
    // Both invites get the same answer text, so this list is what tells whose session each request
    // ran under.
    QList<qint64> deciders;
    fixture.processor().setPermissionDecider([&deciders](const NetworkMessage &, qint64 userId) {
        deciders.append(userId);
        return Permission(true, QString());
    });
    ProcessingClient client = fixture.connectAs(aliceId);
    ASSERT_TRUE(client.peer);
    const client_server_protocol::SendInviteRequest invite(5, 1, 2);
    EXPECT_EQ(ProcessingAnswer::of(fixture.request(*client.peer, invite)).text, QStringLiteral("Unhandled case: 248"));

    // Ending the session must close its connection from the server's side. The test waits for that
    // at the client's end before it connects again.
    delete client.session;
    EXPECT_TRUE(client.peer->waitForClosed());
    ProcessingClient next = fixture.connect();
    UserSession *const bobSession =
        fixture.userSessionPool().createUserSession(bobId, randomBytes(32), ClientType::Windows, {}, {}, {}, true);
    ASSERT_EQ(fixture.initConnection(next, bobSession->userSessionId()), InitConnectionResponse::Success);
    // Takes away what the new binding has sent to the peer before the next request is made.
    fixture.drain(*next.peer);

    EXPECT_EQ(ProcessingAnswer::of(fixture.request(*next.peer, invite)).text, QStringLiteral("Unhandled case: 248"));
    // The order matters as well: Alice for the first connection, then Bob for the second, with no
    // further call of the decider in between.
    EXPECT_EQ(deciders, (QList<qint64>{aliceId, bobId}));
    EXPECT_EQ(next.connection->userSessionId(), bobSession->userSessionId());
}
