#pragma once

namespace client_server_protocol {
class NetworkMessage;
}

// One client connection as a receiver of messages; it queues its own copy, so the caller keeps the message.
class MessageSink
{
public:
    virtual ~MessageSink() = default;

    virtual void sendToClient(const client_server_protocol::NetworkMessage &message) = 0;
};
