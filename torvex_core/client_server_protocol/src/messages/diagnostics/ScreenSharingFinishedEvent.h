#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// Tells the sessions of a room that a user's screen sharing there has ended.
class ScreenSharingFinishedEvent final
    : public FieldsEvent<ScreenSharingFinishedEvent, NetworkMessageType::ScreenSharingFinishedEvent, qint64, qint64>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_screenPublisherUserId"}};

    qint64 roomId() const { return field<0>(); }
    qint64 screenPublisherUserId() const { return field<1>(); }
};

} // namespace client_server_protocol
