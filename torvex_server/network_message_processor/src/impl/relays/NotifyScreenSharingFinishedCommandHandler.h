#pragma once

#include "messages/relay/NotifyScreenSharingFinishedCommand.h"

class TcpConnection;
class TorvexServer;
class UserSession;

namespace network_message_processor_impl {

// Ends a screen sharing in a room: withdraws the session's remote-control grant there and tells the room,
// the sending session only when it asked for its screen-sharing echo.
class NotifyScreenSharingFinishedCommandHandler
{
public:
    using Message = client_server_protocol::NotifyScreenSharingFinishedCommand;

    static void handle(const Message &message, TorvexServer *server, UserSession *session, TcpConnection *connection);
};

} // namespace network_message_processor_impl
