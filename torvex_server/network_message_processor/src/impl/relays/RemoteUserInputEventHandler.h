#pragma once

#include "messages/relay/RemoteUserInputEvent.h"

class TcpConnection;
class TorvexServer;
class UserSession;

namespace network_message_processor_impl {

// Passes the input of a controlling user to the sessions of the controlled user that granted it control in the
// room; input that speaks for another user is dropped.
class RemoteUserInputEventHandler
{
public:
    using Message = client_server_protocol::RemoteUserInputEvent;

    static void handle(const Message &message, TorvexServer *server, UserSession *session, TcpConnection *connection);
};

} // namespace network_message_processor_impl
