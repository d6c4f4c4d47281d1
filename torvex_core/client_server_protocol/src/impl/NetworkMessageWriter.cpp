/*
 * Serialises a message's arguments once and picks the frame from the payload's length, the type
 * and the caller's permission. With all three in favour, the payload goes through
 * ArgsDataCompressor; otherwise it follows the type number as it is.
 */
#include "impl/NetworkMessageWriter.h"

#include "core/NetworkMessage.h"
#include "impl/ArgsDataCompressor.h"
#include "serialization/ArgList.h"

#include <QtEndian>

namespace client_server_protocol_impl {

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

namespace {

void appendInt16(QByteArray &bytes, qint16 value)
{
    // Fixes the byte order whatever the host: 258 is appended as the bytes 02 01.
    const qint16 littleEndian = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&littleEndian), sizeof littleEndian);
}

} // namespace

QByteArray NetworkMessageWriter::write(const NetworkMessage &message, bool allowCompression)
{
    const QByteArray payload = message.toArgs().toByteArray();
    QByteArray bytes;
    // The limit is exclusive: 256 payload bytes travel plain as 258, and 257 are the first to be
    // compressed.
    if (allowCompression && message.type().isCompressible() && payload.size() > maxPlainPayloadSize) {
        const QByteArray compressed = ArgsDataCompressor::compress(payload);
        bytes.reserve(2 * qsizetype(sizeof(qint16)) + compressed.size());
        // The mark takes the place where a plain message has its type number, so it must come
        // first; the real type follows uncompressed.
        appendInt16(bytes, NetworkMessageType::NetworkMessageWithCompressedArgsDataMark);
        appendInt16(bytes, message.type().value());
        bytes.append(compressed);
        return bytes;
    }
    bytes.reserve(qsizetype(sizeof(qint16)) + payload.size());
    appendInt16(bytes, message.type().value());
    bytes.append(payload);
    return bytes;
}

} // namespace client_server_protocol_impl
