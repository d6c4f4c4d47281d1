/*
 * Compresses payloads with qCompress and inflates them through zlib directly, under limits that
 * qUncompress would not apply. uncompress checks the declared size first, then inflates into a
 * buffer that grows only as data really arrives. InflateStream ties the zlib state to a scope, so
 * every early return releases it.
 */
#include "impl/ArgsDataCompressor.h"

#include <QDebug>
#include <QtEndian>

#include <zlib.h>

namespace client_server_protocol_impl {

namespace {

constexpr qsizetype sizeHeaderLength = 4;
// The output buffer grows from here towards the declared size, so a lying header costs no large allocation.
constexpr qsizetype initialOutputCapacity = 64 * 1024;

class InflateStream
{
public:
    InflateStream() { m_isOpen = inflateInit(&m_stream) == Z_OK; }
    ~InflateStream()
    {
        if (m_isOpen)
            inflateEnd(&m_stream);
    }
    // A copy would end the same zlib state a second time in its destructor.
    InflateStream(const InflateStream &) = delete;
    InflateStream &operator=(const InflateStream &) = delete;

    bool isOpen() const { return m_isOpen; }
    z_stream &stream() { return m_stream; }

private:
    // Zeroed because inflateInit reads the allocator fields, where null selects zlib's own
    // allocator.
    z_stream m_stream{};
    bool m_isOpen = false;
};

} // namespace

QByteArray ArgsDataCompressor::compress(const QByteArray &uncompressed)
{
    return qCompress(uncompressed, -1);
}

QByteArray ArgsDataCompressor::uncompress(const QByteArray &compressed)
{
    if (compressed.size() < sizeHeaderLength) {
        qCritical() << "Cannot uncompress args: the size header is missing";
        return QByteArray();
    }
    const quint32 declaredSize = qFromBigEndian<quint32>(compressed.constData());
    if (declaredSize > maxUncompressedSize) {
        qCritical() << "Cannot uncompress args: the declared size" << declaredSize << "exceeds the limit"
                    << maxUncompressedSize;
        return QByteArray();
    }
    // qCompress writes an empty payload as a zero header alone.
    if (declaredSize == 0 && compressed.size() == sizeHeaderLength)
        return QByteArray();

    InflateStream inflater;
    if (!inflater.isOpen()) {
        qCritical() << "Cannot uncompress args: zlib cannot be initialised";
        return QByteArray();
    }
    z_stream &stream = inflater.stream();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData() + sizeHeaderLength));
    stream.avail_in = uInt(compressed.size() - sizeHeaderLength);

    // One byte beyond the declared size tells a stream that inflates to more than it declares.
    const qsizetype outputLimit = qsizetype(declaredSize) + 1;
    QByteArray output(qMin(outputLimit, initialOutputCapacity), Qt::Uninitialized);
    for (;;) {
        // Set again on each pass, since resize may have moved the buffer; total_out is the offset
        // of the next free byte.
        stream.next_out = reinterpret_cast<Bytef *>(output.data()) + stream.total_out;
        stream.avail_out = uInt(output.size() - qsizetype(stream.total_out));
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (qsizetype(stream.total_out) > qsizetype(declaredSize)) {
            qCritical() << "Cannot uncompress args: the data exceed the declared size" << declaredSize;
            return QByteArray();
        }
        if (result == Z_STREAM_END)
            break;
        if (result != Z_OK && result != Z_BUF_ERROR) {
            qCritical() << "Cannot uncompress args: the data are corrupted";
            return QByteArray();
        }
        // All the input was handed over at once, so room left in the output without an end mark
        // means the input ran out.
        if (stream.avail_out > 0) {
            qCritical() << "Cannot uncompress args: the data are cut short";
            return QByteArray();
        }
        // For a declared size of 200000 the buffer goes 65536, 131072, 200001. A buffer filled at
        // the limit has already failed the size check above, so this step always enlarges it.
        output.resize(qMin(outputLimit, output.size() * 2));
    }
    output.resize(qsizetype(stream.total_out));
    return output;
}

} // namespace client_server_protocol_impl
