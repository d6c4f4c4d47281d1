#pragma once

#include "core/FieldsEvent.h"

#include <QByteArray>

namespace client_server_protocol {

// Input of a controlling (master) user for the screen of a controlled (slave) user in a room, forwarded as read
// to the slave's sessions that accept it. Only clients send it; it never changes once read.
class RemoteUserInputEvent final : public FieldsEvent<RemoteUserInputEvent, NetworkMessageType::RemoteUserInputEvent,
                                                      qint64, qint64, qint64, QByteArray>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<4> form{.labels = {"m_roomId", "m_masterUserId", "m_slaveUserId", "m_eventData"},
                                        .nullInteger = -1,
                                        .typedSizeFields = {3}};

    qint64 roomId() const { return field<0>(); }
    qint64 masterUserId() const { return field<1>(); }
    // The master user, for whom the sending client speaks; the server relays the input only when that is the
    // sending session's own user.
    qint64 senderUserId() const { return field<1>(); }
    qint64 slaveUserId() const { return field<2>(); }
    const QByteArray &eventData() const { return field<3>(); }
};

} // namespace client_server_protocol
