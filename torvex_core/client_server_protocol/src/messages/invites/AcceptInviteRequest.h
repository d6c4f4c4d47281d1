#pragma once

#include "messages/invites/InviteRequest.h"

namespace client_server_protocol {

// Accepts the sender's invitation into the room.
class AcceptInviteRequest final : public InviteRequest<AcceptInviteRequest, NetworkMessageType::AcceptInviteRequest>
{
public:
    using InviteRequest::InviteRequest;

    static constexpr const char *otherUserIdLabel = "m_senderUserId";

    qint64 senderUserId() const { return otherUserId(); }
};

} // namespace client_server_protocol
