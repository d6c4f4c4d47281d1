#pragma once

#include "messages/invites/InviteEvent.h"

namespace client_server_protocol {

// Tells the sender that the recipient accepted the invitation into the room.
class InviteAcceptedEvent final : public InviteEvent<InviteAcceptedEvent, NetworkMessageType::InviteAcceptedEvent>
{
public:
    using InviteEvent::InviteEvent;

    static constexpr const char *otherUserIdLabel = "m_recipientUserId";

    qint64 recipientUserId() const { return otherUserId(); }
};

} // namespace client_server_protocol
