#pragma once

#include "services/MessageSink.h"

#include <QPointer>

class TcpConnection;

// One client connection as the call and remote-control components send to it. A connection that has gone
// meanwhile receives nothing.
class TcpConnectionMessageSink final : public MessageSink
{
public:
    explicit TcpConnectionMessageSink(TcpConnection *connection);

    void sendToClient(const client_server_protocol::NetworkMessage &message) override;

private:
    const QPointer<TcpConnection> m_connection;
};
