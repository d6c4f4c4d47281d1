#pragma once

#include <QByteArray>
#include <QtGlobal>

// One block of a framed TCP stream: the signature "MBQRZDF:", the block's length and checksum as signed
// little-endian 32-bit numbers, then the block. Receivers append what arrives to an input buffer and take
// complete frames off its front with readFrom until it returns a null frame.
class DataFrame
{
public:
    // The largest block any reader of the system accepts.
    static constexpr int MaxDataLength = 8388608;
    static constexpr int HeaderSize = 16;

    DataFrame() = default;
    explicit DataFrame(const QByteArray &data);

    bool isNull() const { return m_isNull; }
    const QByteArray &data() const { return m_data; }

    // The wire form; a null frame writes an empty block.
    QByteArray toByteArray() const;

    // Takes the next correct frame off the front of the buffer and removes what it consumed. Bytes before
    // a signature are dropped; a bad length costs the signature; a frame with a wrong checksum is dropped
    // and the next one taken in the same call. Without a signature only a tail that may begin one is kept,
    // so a peer that never sends one cannot grow the buffer. Null when no complete frame is left.
    static DataFrame readFrom(QByteArray *buffer, int maxDataLength);

    // h = h * 31 + b over the bytes taken as signed values, wrapping at 32 bits.
    static qint32 checksum(const char *data, qint64 size);

    bool operator==(const DataFrame &other) const = default;

private:
    bool m_isNull = true;
    QByteArray m_data;
};
