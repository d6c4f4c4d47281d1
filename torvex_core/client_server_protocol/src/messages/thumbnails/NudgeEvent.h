#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// Tells a client that another user nudged its user in a room.
class NudgeEvent final : public FieldsEvent<NudgeEvent, NetworkMessageType::NudgeEvent, qint64, qint64>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_senderUserId"}};

    qint64 roomId() const { return field<0>(); }
    qint64 senderUserId() const { return field<1>(); }
};

} // namespace client_server_protocol
