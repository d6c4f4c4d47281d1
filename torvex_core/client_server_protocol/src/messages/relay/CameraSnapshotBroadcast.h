#pragma once

#include "core/NetworkMessage.h"

#include <QByteArray>

namespace client_server_protocol {

// A camera snapshot of a client's own user, forwarded as read to other users' connections. Only clients send
// it, so fromArgs alone builds it; it never changes once read.
class CameraSnapshotBroadcast final : public NetworkMessage
{
public:
    CameraSnapshotBroadcast();

    static CameraSnapshotBroadcast fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    // The user the sending client speaks for; the server relays the snapshot only when that is the sending
    // session's own user.
    qint64 senderUserId() const { return m_userId; }
    const QByteArray &cameraSnapshotImageData() const { return m_cameraSnapshotImageData; }

private:
    CameraSnapshotBroadcast(qint64 userId, const QByteArray &cameraSnapshotImageData);

    qint64 m_userId = 0;
    QByteArray m_cameraSnapshotImageData;
};

} // namespace client_server_protocol
