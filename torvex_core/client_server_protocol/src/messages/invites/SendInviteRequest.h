#pragma once

#include "messages/invites/InviteRequest.h"

namespace client_server_protocol {

// Invites the recipient into the room.
class SendInviteRequest final : public InviteRequest<SendInviteRequest, NetworkMessageType::SendInviteRequest>
{
public:
    using InviteRequest::InviteRequest;

    static constexpr const char *otherUserIdLabel = "m_recipientUserId";

    qint64 recipientUserId() const { return otherUserId(); }
};

} // namespace client_server_protocol
