#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace client_server_protocol_impl {

// The compressed form of a payload: its size as a 32-bit big-endian number, then its zlib stream (what
// qCompress writes). Peer data is inflated here with a hard output cap, never with qUncompress.
class ArgsDataCompressor
{
public:
    // The largest payload a peer may make us inflate: the maximum frame size.
    static constexpr quint32 maxUncompressedSize = 8388608;

    static QByteArray compress(const QByteArray &uncompressed);
    // The payload, or empty bytes after a critical log line when the data is malformed, declares more than
    // maxUncompressedSize or inflates to more than it declares.
    static QByteArray uncompress(const QByteArray &compressed);
};

} // namespace client_server_protocol_impl
