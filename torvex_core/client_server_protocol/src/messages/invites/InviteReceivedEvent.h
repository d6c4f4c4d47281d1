#pragma once

#include "messages/invites/InviteEvent.h"

namespace client_server_protocol {

// Tells the recipient that the sender invites them into the room.
class InviteReceivedEvent final : public InviteEvent<InviteReceivedEvent, NetworkMessageType::InviteReceivedEvent>
{
public:
    using InviteEvent::InviteEvent;

    static constexpr const char *otherUserIdLabel = "m_senderUserId";

    qint64 senderUserId() const { return otherUserId(); }
};

} // namespace client_server_protocol
