#include "impl/OutgoingFrames.h"

#include "serialization/DataFrame.h"

namespace tcp_connection_impl {

using client_server_protocol::NetworkMessage;

OutgoingFrames::OutgoingFrames(const NetworkMessage &networkMessage)
    : m_plainFrame(DataFrame(networkMessage.toByteArray(false)).toByteArray())
{
    // clone logs its own failure; such a message then goes plain to every client.
    if (networkMessage.type().isCompressible())
        m_compressibleMessage.reset(networkMessage.clone());
}

const QByteArray &OutgoingFrames::compressionAllowedFrame() const
{
    std::call_once(m_compressionOnce, [this] {
        m_compressionAllowedFrame = m_compressibleMessage
            ? DataFrame(m_compressibleMessage->toByteArray(true)).toByteArray()
            : m_plainFrame;
        m_compressibleMessage.reset();
    });
    return m_compressionAllowedFrame;
}

} // namespace tcp_connection_impl
