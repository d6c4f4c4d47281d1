#pragma once

#include "messages/relay/CameraSnapshotBroadcast.h"

class TcpConnection;
class TorvexServer;
class UserSession;

namespace network_message_processor_impl {

// Passes a user's own camera snapshot to everyone who shares a room with the user; a snapshot that speaks for
// another user is refused with an error event.
class CameraSnapshotBroadcastHandler
{
public:
    using Message = client_server_protocol::CameraSnapshotBroadcast;

    static void handle(const Message &message, TorvexServer *server, UserSession *session, TcpConnection *connection);
};

} // namespace network_message_processor_impl
