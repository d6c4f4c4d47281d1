#pragma once

#include "core/NetworkMessage.h"

#include <QByteArray>

#include <memory>
#include <mutex>

namespace tcp_connection_impl {

// One message framed once for many socket workers, which share the bytes. The compressed form is made by
// the first worker whose client accepts it, and only then: a fan-out to clients that never asked for
// compression never pays for it. Any thread may read it.
class OutgoingFrames
{
public:
    explicit OutgoingFrames(const client_server_protocol::NetworkMessage &networkMessage);

    const QByteArray &plainFrame() const { return m_plainFrame; }
    // The frame for a client that accepts compression; the plain frame when the type is not compressible.
    const QByteArray &compressionAllowedFrame() const;

private:
    QByteArray m_plainFrame;
    // Kept only for a compressible type, until its compressed frame is made.
    mutable std::unique_ptr<client_server_protocol::NetworkMessage> m_compressibleMessage;
    mutable std::once_flag m_compressionOnce;
    mutable QByteArray m_compressionAllowedFrame;
};

} // namespace tcp_connection_impl
