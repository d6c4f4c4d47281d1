#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// A client confirms that it received a video frame event, giving its own clock time. Only clients send it.
class SvcVideoFrameEventConfirmationCommand final
    : public FieldsEvent<SvcVideoFrameEventConfirmationCommand,
                         NetworkMessageType::SvcVideoFrameEventConfirmationCommand, qint64, qint64>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<2> form{.labels = {"m_svcVideoFrameEventId", "m_clientUtcTimestampInMillis"}};

    qint64 svcVideoFrameEventId() const { return field<0>(); }
    qint64 clientUtcTimestampInMillis() const { return field<1>(); }
};

} // namespace client_server_protocol
