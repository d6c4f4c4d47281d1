/*
 * Starts the server program and talks to it over one connection as a native client that never logs
 * in. A handshake and a ping are answered, and a request to pin a room is refused with an error
 * event. The requests go one after another, each waiting for its reply, and the server is then
 * stopped with SIGTERM and must exit with code 0.
 */
#include "ServerProgramTest.h"

#include "TlsFrameClient.h"
#include "core/NetworkMessage.h"
#include "messages/connection/HandshakeRequest.h"
#include "messages/connection/HandshakeResponse.h"
#include "messages/connection/PingRequest.h"
#include "messages/connection/PingResponse.h"
#include "messages/connection/ServerErrorEvent.h"
#include "messages/rooms/SetRoomPinnedRequest.h"

#include <csignal>

using client_server_protocol::HandshakeRequest;
using client_server_protocol::HandshakeResponse;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::PingRequest;
using client_server_protocol::PingResponse;
using client_server_protocol::ServerErrorEvent;
using client_server_protocol::SetRoomPinnedRequest;

namespace {

class NativeClientTest : public ServerProgramTest
{
protected:
    // Takes the next frame as the answer, so only one request may be open at a time. Gives null
    // when no frame arrives, which callers must check before using the message.
    static std::unique_ptr<NetworkMessage> request(TlsFrameClient &client, const NetworkMessage &message)
    {
        client.sendFrame(message.toByteArray(false));
        const std::optional<QByteArray> bytes = client.nextFrame();
        return bytes ? std::unique_ptr<NetworkMessage>(NetworkMessage::createFromByteArray(*bytes)) : nullptr;
    }
};

} // namespace

// The program hands the messages of its native clients to request processing: what needs no login is
// answered, the rest is refused until the client has logged in.
TEST_F(NativeClientTest, TheRunningProgramAnswersANativeClient)
{
    const auto server = startBoundServer();
    ASSERT_TRUE(server);
    TlsFrameClient client(server->waitForPort());
    ASSERT_TRUE(client.waitForReady());

    const auto handshake = request(client, HandshakeRequest(1, 21, HostPort(), {}));
    ASSERT_TRUE(handshake) << server->output().toStdString();
    ASSERT_EQ(handshake->type(), NetworkMessageType::HandshakeResponse);
    // static_cast does no check of its own; the ASSERT on type() before it is what makes the cast
    // valid.
    const auto &handshakeResponse = static_cast<const HandshakeResponse &>(*handshake);
    EXPECT_EQ(handshakeResponse.minProtocolVersionSupportedByServer(), 21);
    EXPECT_EQ(handshakeResponse.maxProtocolVersionSupportedByServer(), 21);
    EXPECT_FALSE(handshakeResponse.torvexServerId().isEmpty());

    const auto ping = request(client, PingRequest(2, 1234, 0));
    ASSERT_TRUE(ping);
    ASSERT_EQ(ping->type(), NetworkMessageType::PingResponse);
    EXPECT_EQ(static_cast<const PingResponse &>(*ping).clientTimestampUtcInMillis(), 1234);

    // Kept as a named object because its toString() is part of the expected explanation.
    const SetRoomPinnedRequest pin(3, 1, true);
    const auto refusal = request(client, pin);
    ASSERT_TRUE(refusal);
    ASSERT_EQ(refusal->type(), NetworkMessageType::ServerErrorEvent);
    EXPECT_EQ(static_cast<const ServerErrorEvent &>(*refusal).explanation(),
              QStringLiteral("You need to login first to perform this action: ") + pin.toString());

    server->sendSignal(SIGTERM);
    EXPECT_TRUE(server->waitForFinished());
    EXPECT_EQ(server->exitCode(), 0);
}
