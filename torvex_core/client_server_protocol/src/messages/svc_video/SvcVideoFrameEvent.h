#pragma once

#include "core/FieldsEvent.h"
#include "impl/SvcVideoFrameSerializer.h"

namespace client_server_protocol {

// A frame of a user's layered camera video passed on to a receiver, which confirms it by the event id.
class SvcVideoFrameEvent final
    : public FieldsEvent<SvcVideoFrameEvent, NetworkMessageType::SvcVideoFrameEvent, qint64, qint64, SvcVideoFrame>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<3> form{
        .labels = {"m_svcVideoFrameEventId", "m_senderUserId", "m_svcVideoFrame.toString()"}};

    qint64 svcVideoFrameEventId() const { return field<0>(); }
    qint64 senderUserId() const { return field<1>(); }
    const SvcVideoFrame &svcVideoFrame() const { return field<2>(); }
};

} // namespace client_server_protocol
