#pragma once

#include "messages/relay/SvcVideoFrameEventConfirmationCommand.h"

class TcpConnection;
class TorvexServer;
class UserSession;

namespace network_message_processor_impl {

// Hands a client's receipt of a video frame event to its session's video quality adaptation.
class SvcVideoFrameEventConfirmationCommandHandler
{
public:
    using Message = client_server_protocol::SvcVideoFrameEventConfirmationCommand;

    static void handle(const Message &message, TorvexServer *server, UserSession *session, TcpConnection *connection);
};

} // namespace network_message_processor_impl
