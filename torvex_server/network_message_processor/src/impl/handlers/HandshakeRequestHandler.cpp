/*
 * Gives both outcomes of a handshake one response: handle() first records the client's version in
 * the connection, then fills the error if the version does not fit, and sends the version range,
 * server id and message types either way. Reading the version is the only step that depends on the
 * client.
 */
#include "impl/handlers/HandshakeRequestHandler.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "TcpConnection.h"
#include "messages/connection/HandshakeResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::HandshakeResponse;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace {

QList<qint16> allMessageTypeValues()
{
    QList<qint16> values;
    values.reserve(NetworkMessageType::allValues().size());
    for (const NetworkMessageType type : NetworkMessageType::allValues())
        values.append(type.value());
    return values;
}

} // namespace

Response *HandshakeRequestHandler::handle()
{
    const qint32 clientProtocolVersion = request().clientProtocolVersion();
    // A request that came without a connection has nowhere to keep the version, but is checked and
    // answered all the same.
    if (TcpConnection *const connection = tcpConnection())
        connection->setClientProtocolVersion(clientProtocolVersion);

    ResponseError error;
    // Both bounds belong to the range: with 21 and 21, versions 20 and 22 get the error and 21
    // leaves it default-constructed.
    if (clientProtocolVersion < MinProtocolVersion || clientProtocolVersion > MaxProtocolVersion) {
        error = ResponseError::commonError(
            QStringLiteral("Unsupported protocol version provided by client: %1; while server expects protocol "
                           "version from %2 to %3")
                .arg(clientProtocolVersion)
                .arg(MinProtocolVersion)
                .arg(MaxProtocolVersion));
    }
    // Filled by the first handshake and reused by later ones.
    static const QList<qint16> messageTypes = allMessageTypeValues();
    return new HandshakeResponse(request().requestId(), error, MinProtocolVersion, MaxProtocolVersion, HostPort(),
                                 server()->engine()->serverPropertyEngine()->serverId(), messageTypes);
}

} // namespace network_message_processor_impl
