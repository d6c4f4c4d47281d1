/*
 * Forwards messages to one connection through a QPointer, which becomes null by itself when the
 * connection is destroyed.
 */
#include "server/TcpConnectionMessageSink.h"

#include "TcpConnection.h"

TcpConnectionMessageSink::TcpConnectionMessageSink(TcpConnection *connection)
    : m_connection(connection)
{
}

void TcpConnectionMessageSink::sendToClient(const client_server_protocol::NetworkMessage &message)
{
    if (m_connection)
        m_connection->sendToClient(message);
}
