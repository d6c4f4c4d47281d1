#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// Tells the sender that the recipient declined the invitation into the room.
class InviteDeclinedEvent final
    : public FieldsEvent<InviteDeclinedEvent, NetworkMessageType::InviteDeclinedEvent, qint64, qint64>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_recipientUserId"}};

    qint64 roomId() const { return field<0>(); }
    qint64 recipientUserId() const { return field<1>(); }
};

} // namespace client_server_protocol
