/*
 * Records the type of each message, takes the protocol version from a handshake and, while echoing
 * is on, sends the message back.
 */
#include "EchoNetworkMessageProcessor.h"

#include "TcpConnection.h"
#include "messages/connection/HandshakeRequest.h"

using client_server_protocol::HandshakeRequest;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

EchoNetworkMessageProcessor::EchoNetworkMessageProcessor(QObject *parent)
    : QObject(parent)
{
}

void EchoNetworkMessageProcessor::onNetworkMessage(const NetworkMessage &networkMessage, TcpConnection *connection)
{
    m_receivedTypes.append(networkMessage.type());
    // Set before the echo, so the connection has its version when the reply is handed to it.
    if (networkMessage.type() == NetworkMessageType::HandshakeRequest)
        connection->setClientProtocolVersion(static_cast<const HandshakeRequest &>(networkMessage).clientProtocolVersion());
    if (m_isEchoEnabled)
        connection->sendToClient(networkMessage);
}
