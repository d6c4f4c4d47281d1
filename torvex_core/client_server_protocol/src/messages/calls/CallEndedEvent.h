#pragma once

#include "core/FieldsEvent.h"
#include "messages/calls/CallEndReason.h"

namespace client_server_protocol {

// Tells every party of a call that it ended, and why.
class CallEndedEvent final
    : public FieldsEvent<CallEndedEvent, NetworkMessageType::CallEndedEvent, QByteArray, CallEndReason>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<2> form{.labels = {"m_callId", "m_reason"}, .hexFields = {0}};

    const QByteArray &callId() const { return field<0>(); }
    CallEndReason reason() const { return field<1>(); }
};

} // namespace client_server_protocol
