#pragma once

#include "messages/attachment_progress/AttachmentChecksumCalculationProgressBroadcast.h"

class TcpConnection;
class TorvexServer;
class UserSession;

namespace network_message_processor_impl {

// Passes the uploader's hashing progress, as read, to every connection of the attachment's room, the
// sender's own included.
class AttachmentChecksumCalculationProgressBroadcastHandler
{
public:
    using Message = client_server_protocol::AttachmentChecksumCalculationProgressBroadcast;

    static void handle(const Message &message, TorvexServer *server, UserSession *session, TcpConnection *connection);
};

} // namespace network_message_processor_impl
