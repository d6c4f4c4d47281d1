#pragma once

#include "messages/invites/InviteRequest.h"

namespace client_server_protocol {

// Declines the sender's invitation into the room.
class DeclineInviteRequest final : public InviteRequest<DeclineInviteRequest, NetworkMessageType::DeclineInviteRequest>
{
public:
    using InviteRequest::InviteRequest;

    static constexpr const char *otherUserIdLabel = "m_senderUserId";

    qint64 senderUserId() const { return otherUserId(); }
};

} // namespace client_server_protocol
