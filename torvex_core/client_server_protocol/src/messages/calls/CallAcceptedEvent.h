#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// Tells the caller that the callee answered.
class CallAcceptedEvent final : public FieldsEvent<CallAcceptedEvent, NetworkMessageType::CallAcceptedEvent, QByteArray>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<1> form{.labels = {"m_callId"}, .hexFields = {0}};

    const QByteArray &callId() const { return field<0>(); }
};

} // namespace client_server_protocol
