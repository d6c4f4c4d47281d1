#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// A client's screen sharing in a room ended. Only clients send it.
class NotifyScreenSharingFinishedCommand final
    : public FieldsEvent<NotifyScreenSharingFinishedCommand, NetworkMessageType::NotifyScreenSharingFinishedCommand,
                        qint64>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<1> form{.labels = {"m_roomId"}};

    qint64 roomId() const { return field<0>(); }
};

} // namespace client_server_protocol
