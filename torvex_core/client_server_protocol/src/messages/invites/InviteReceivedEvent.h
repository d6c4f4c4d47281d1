#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// Tells the recipient that the sender invites them into the room.
class InviteReceivedEvent final
    : public FieldsEvent<InviteReceivedEvent, NetworkMessageType::InviteReceivedEvent, qint64, qint64>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_senderUserId"}};

    qint64 roomId() const { return field<0>(); }
    qint64 senderUserId() const { return field<1>(); }
};

} // namespace client_server_protocol
