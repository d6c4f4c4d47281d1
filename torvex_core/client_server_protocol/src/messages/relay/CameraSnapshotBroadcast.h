#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// A camera snapshot of a client's own user, forwarded as read to other users' connections. Only clients send it; it
// never changes once read.
class CameraSnapshotBroadcast final
    : public FieldsEvent<CameraSnapshotBroadcast, NetworkMessageType::CameraSnapshotBroadcast, qint64, QByteArray>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<2> form{.labels = {"m_userId", "m_cameraSnapshotImageData.size()"}};

    qint64 userId() const { return field<0>(); }
    const QByteArray &cameraSnapshotImageData() const { return field<1>(); }
    // The user the sending client speaks for; the server relays the snapshot only when that is the sending
    // session's own user.
    qint64 senderUserId() const { return field<0>(); }
};

} // namespace client_server_protocol
