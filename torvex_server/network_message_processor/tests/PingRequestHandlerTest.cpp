/*
 * Checks that a ping is answered with the client's own time stamp and the server's clock, and that
 * the reported round trip time is kept in the session only after a login. The ping helper sends a
 * request and returns both stamps, while the tests look at the session's pingTimes directly. The
 * last test builds its frame by hand to leave out an item.
 */
#include "impl/handlers/PingRequestHandler.h"

#include "RequestProcessingFixture.h"
#include "messages/connection/PingResponse.h"
#include "misc/RandomValues.h"
#include "serialization/ArgList.h"
#include "sessions/UserSession.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::PingRequest;
using client_server_protocol::PingResponse;

namespace {

class PingRequestHandlerTest : public testing::Test
{
protected:
    // The response's two time stamps, or nothing when another message came.
    std::optional<std::pair<qint64, qint64>> ping(TlsFrameClient &peer, qint16 previousRoundTripTime)
    {
        const std::unique_ptr<NetworkMessage> answer =
            m_fixture.request(peer, PingRequest(++m_requestId, 4321, previousRoundTripTime));
        if (!answer || answer->type() != NetworkMessageType::PingResponse) {
            ADD_FAILURE() << "instead of the response: " << (answer ? answer->toString().toStdString() : "nothing");
            return std::nullopt;
        }
        // The type check above is what makes this cast valid.
        const auto &response = static_cast<const PingResponse &>(*answer);
        EXPECT_EQ(response.requestId(), m_requestId);
        return std::make_pair(response.clientTimestampUtcInMillis(), response.serverTimestampUtcInMillis());
    }

    RequestProcessingFixture m_fixture;
    // Bound to the clock inside m_fixture, so it must stay declared after it: members are
    // initialised in the order of declaration.
    ServerTestClock &m_clock = m_fixture.clock();
    qint32 m_requestId = 0;
};

} // namespace

TEST_F(PingRequestHandlerTest, BeforeLoginIsAnsweredAndRecordsNothing)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 userId = m_fixture.addUser(QStringLiteral("alice"));
    // The user has a session, but the connection below never logs in to it, so the ping must not
    // reach its list.
    UserSession *const session =
        m_fixture.userSessionPool().createUserSession(userId, randomBytes(32), ClientType::Windows, {}, {}, {}, true);
    ProcessingClient client = m_fixture.connect();
    ASSERT_TRUE(client.peer);

    EXPECT_EQ(ping(*client.peer, 12), std::make_pair(qint64(4321), m_clock.utcNow()));
    EXPECT_TRUE(session->pingTimes().isEmpty());
}

TEST_F(PingRequestHandlerTest, AfterLoginKeepsTheLast64RoundTripTimes)
{
    ASSERT_TRUE(m_fixture.isValid());
    ProcessingClient client = m_fixture.connectAs(m_fixture.addUser(QStringLiteral("alice")));
    ASSERT_TRUE(client.session);
    // Past the deferred announcements of the login, so that only the answers come.
    m_clock.tickAt(1000);
    m_fixture.drain(*client.peer);
    QList<qint16> expected;
    for (qint16 roundTripTime = 1; roundTripTime <= 65; ++roundTripTime) {
        // Each round has a new time, so a stale server time stamp would not match.
        m_clock.advance(10);
        ASSERT_EQ(ping(*client.peer, roundTripTime), std::make_pair(qint64(4321), m_clock.utcNow()));
        expected.append(roundTripTime);
    }
    // Whatever the fixture's own login pinged came first and has been pushed out with the first.
    EXPECT_EQ(client.session->pingTimes(), expected.mid(1));
}

TEST_F(PingRequestHandlerTest, APingOfTwoItemsRecordsZero)
{
    ASSERT_TRUE(m_fixture.isValid());
    ProcessingClient client = m_fixture.connectAs(m_fixture.addUser(QStringLiteral("alice")));
    ASSERT_TRUE(client.session);
    // The login may already have recorded pings, so the test compares with the list before it.
    const QList<qint16> before = client.session->pingTimes();
    // Request id and client time only; the round trip time is left out, and the session records 0
    // for it.
    ArgList args;
    args.addInt32(77);
    args.addInt64(4321);
    // A frame starts with the message type as two little-endian bytes, followed by the arguments.
    QByteArray bytes(2, '\0');
    qToLittleEndian<qint16>(NetworkMessageType::PingRequest, bytes.data());
    bytes.append(args.toByteArray());

    client.peer->sendFrame(bytes);
    const std::unique_ptr<NetworkMessage> answer = RequestProcessingFixture::nextMessage(*client.peer);

    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type(), NetworkMessageType::PingResponse);
    EXPECT_EQ(client.session->pingTimes(), before + QList<qint16>{0});
}
