#pragma once

#include <QByteArray>

namespace client_server_protocol {
class NetworkMessage;
}

namespace client_server_protocol_impl {

// The bytes of one message: its type number (little-endian) and its payload, or, for a long payload of a
// compressible type when compression is allowed, the compression mark, the type number and the compressed payload.
class NetworkMessageWriter
{
public:
    // Payloads up to this length always travel plain.
    static constexpr qsizetype maxPlainPayloadSize = 256;

    static QByteArray write(const client_server_protocol::NetworkMessage &message, bool allowCompression);
};

} // namespace client_server_protocol_impl
