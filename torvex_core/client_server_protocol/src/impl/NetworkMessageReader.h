#pragma once

#include <QByteArray>

namespace client_server_protocol {
class MessageClassRegistry;
class NetworkMessage;
}

namespace client_server_protocol_impl {

// Reads one message, plain or compressed, with the class that the registry holds for its type. Every failure
// is one critical log line and a null result.
class NetworkMessageReader
{
public:
    static client_server_protocol::NetworkMessage *read(const QByteArray &serializedNetworkMessage,
                                                        const client_server_protocol::MessageClassRegistry &registry);
};

} // namespace client_server_protocol_impl
