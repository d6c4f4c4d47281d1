#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// A frame of a user's shared screen, passed on to the other members of the room.
class ScreenVideoFrameEvent final
    : public FieldsEvent<ScreenVideoFrameEvent, NetworkMessageType::ScreenVideoFrameEvent, qint64, qint64, QByteArray>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<3> form{
        .labels = {"m_roomId", "m_screenPublisherUserId", "m_screenVideoFrameData.length()"}, .nullInteger = -1};

    qint64 roomId() const { return field<0>(); }
    qint64 screenPublisherUserId() const { return field<1>(); }
    const QByteArray &screenVideoFrameData() const { return field<2>(); }
};

} // namespace client_server_protocol
