#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// Tells the callee's sessions that a user calls them in a room.
class IncomingCallEvent final
    : public FieldsEvent<IncomingCallEvent, NetworkMessageType::IncomingCallEvent, QByteArray, qint64, qint64>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<3> form{.labels = {"m_callId", "m_roomId", "m_callerUserId"}, .hexFields = {0}};

    const QByteArray &callId() const { return field<0>(); }
    qint64 roomId() const { return field<1>(); }
    qint64 callerUserId() const { return field<2>(); }
};

} // namespace client_server_protocol
