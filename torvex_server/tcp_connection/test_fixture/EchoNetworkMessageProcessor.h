#pragma once

#include "core/NetworkMessage.h"

#include <QList>
#include <QObject>

class TcpConnection;

// Stands in for request processing: sends every message back to its connection with sendToClient and, for a
// handshake, first sets the connection's protocol version from it.
class EchoNetworkMessageProcessor : public QObject
{
public:
    explicit EchoNetworkMessageProcessor(QObject *parent = nullptr);

    void onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage, TcpConnection *connection);

    void setEchoEnabled(bool isEchoEnabled) { m_isEchoEnabled = isEchoEnabled; }
    // The types of the messages received, in order.
    const QList<client_server_protocol::NetworkMessageType> &receivedTypes() const { return m_receivedTypes; }

private:
    bool m_isEchoEnabled = true;
    QList<client_server_protocol::NetworkMessageType> m_receivedTypes;
};
