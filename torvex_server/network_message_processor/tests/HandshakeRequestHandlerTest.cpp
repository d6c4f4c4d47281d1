/*
 * Sends handshakes over a fixture connection and checks the answer field by field. The
 * parameterised test takes a client version below, at and above the supported one: the version
 * decides the expected error, while the range, the server id and the message types are expected to
 * be the same in each row. The version a client names must also end up on its connection. A second
 * test lets two connections of one server shake hands and compares the server ids they receive.
 */
#include "impl/handlers/HandshakeRequestHandler.h"

#include "Engine.h"
#include "RequestProcessingFixture.h"
#include "RowName.h"
#include "ServerPropertyEngine.h"
#include "TcpConnection.h"
#include "messages/connection/HandshakeResponse.h"

#include <gtest/gtest.h>

using client_server_protocol::HandshakeRequest;
using client_server_protocol::HandshakeResponse;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::ResponseError;

namespace {

struct HandshakeCase
{
    const char *name;
    qint32 clientProtocolVersion;
    const char *expectedErrorText; // empty for NoError
};

const HandshakeCase kHandshakeCases[] = {
    {"OlderVersion", 20,
     "Unsupported protocol version provided by client: 20; while server expects protocol version from 21 to 21"},
    {"SupportedVersion", 21, ""},
    {"NewerVersion", 22,
     "Unsupported protocol version provided by client: 22; while server expects protocol version from 21 to 21"},
};

class HandshakeRequestHandlerTest : public testing::TestWithParam<HandshakeCase>
{
protected:
    RequestProcessingFixture m_fixture;
};

// Collects the numeric value of each message type in the order of allValues(). The test compares
// whole lists, so the server must announce the types in this same order, and a type added to the
// enum is expected without a change here.
QList<qint16> allTypeValues()
{
    QList<qint16> values;
    for (const NetworkMessageType type : NetworkMessageType::allValues())
        values.append(type.value());
    return values;
}

} // namespace

TEST_P(HandshakeRequestHandlerTest, AnswersTheRangeAndStoresTheClientsVersion)
{
    const HandshakeCase &row = GetParam();
    ASSERT_TRUE(m_fixture.isValid());
    ProcessingClient client = m_fixture.connect();
    ASSERT_TRUE(client.peer);

    const std::unique_ptr<NetworkMessage> answer =
        m_fixture.request(*client.peer, HandshakeRequest(9, row.clientProtocolVersion, HostPort(), {}));

    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->type(), NetworkMessageType::HandshakeResponse);
    // The cast is valid because the assertion on the type has already ended the test for an answer
    // of another kind.
    const auto &response = static_cast<const HandshakeResponse &>(*answer);
    EXPECT_EQ(response.requestId(), 9);
    const QString expectedErrorText = QString::fromLatin1(row.expectedErrorText);
    // Versions 20 and 22 expect a common error with the full text, and 21 expects a default
    // ResponseError. The two errors are compared through toString(), so a failure prints readable
    // text.
    const ResponseError expectedError =
        expectedErrorText.isEmpty() ? ResponseError() : ResponseError::commonError(expectedErrorText);
    EXPECT_EQ(response.error().toString(), expectedError.toString());
    EXPECT_EQ(response.minProtocolVersionSupportedByServer(), 21);
    EXPECT_EQ(response.maxProtocolVersionSupportedByServer(), 21);
    EXPECT_TRUE(response.redirectHostPort().isNull());
    EXPECT_EQ(response.torvexServerId(), m_fixture.engine().serverPropertyEngine()->serverId());
    EXPECT_EQ(response.networkMessageTypesSupportedByServer(), allTypeValues());
    // The version is stored even when it is refused: after the OlderVersion row the connection
    // must report 20.
    EXPECT_EQ(client.connection->clientProtocolVersion(), row.clientProtocolVersion);
}

INSTANTIATE_TEST_SUITE_P(Cases, HandshakeRequestHandlerTest, testing::ValuesIn(kHandshakeCases),
                         rowName<HandshakeCase>);

TEST(HandshakeServerIdTest, IsTheSameOnEveryHandshake)
{
    RequestProcessingFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    ProcessingClient first = fixture.connect();
    ProcessingClient second = fixture.connect();
    ASSERT_TRUE(first.peer && second.peer);

    const std::unique_ptr<NetworkMessage> one = fixture.request(*first.peer, HandshakeRequest(1, 21, HostPort(), {}));
    const std::unique_ptr<NetworkMessage> two = fixture.request(*second.peer, HandshakeRequest(2, 21, HostPort(), {}));

    ASSERT_TRUE(one && two);
    const QByteArray serverId = static_cast<const HandshakeResponse &>(*one).torvexServerId();
    // Without this check two empty ids would count as equal and the comparison below would prove
    // nothing.
    EXPECT_FALSE(serverId.isEmpty());
    EXPECT_EQ(static_cast<const HandshakeResponse &>(*two).torvexServerId(), serverId);
}
