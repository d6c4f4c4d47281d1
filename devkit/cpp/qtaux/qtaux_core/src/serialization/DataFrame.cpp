#include "DataFrame.h"

#include <QByteArrayView>
#include <QDebug>
#include <QtEndian>

#include <array>

namespace {

constexpr char SignatureBytes[] = {'M', 'B', 'Q', 'R', 'Z', 'D', 'F', ':'};
constexpr QByteArrayView Signature(SignatureBytes, sizeof(SignatureBytes));

// Length of the longest tail of the buffer that is a beginning of the signature.
qsizetype signaturePrefixAtEnd(const QByteArray &buffer)
{
    for (qsizetype length = qMin<qsizetype>(Signature.size() - 1, buffer.size()); length > 0; --length) {
        if (QByteArrayView(buffer).last(length) == Signature.first(length))
            return length;
    }
    return 0;
}

constexpr std::array<quint32, 9> powersOf31()
{
    std::array<quint32, 9> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 31U;
    return powers;
}

} // namespace

DataFrame::DataFrame(const QByteArray &data)
    : m_isNull(false)
    , m_data(data)
{
}

qint32 DataFrame::checksum(const char *data, qint64 size)
{
    // Eight bytes per step: h * 31^8 plus the bytes' own sum, whose terms do not wait on h, so the chain
    // of dependent multiplications is eight times shorter than byte by byte.
    static constexpr std::array<quint32, 9> Powers = powersOf31();
    quint32 h = 0;
    qint64 i = 0;
    for (; i + 8 <= size; i += 8) {
        quint32 block = 0;
        for (int k = 0; k < 8; ++k)
            block += quint32(qint32(static_cast<signed char>(data[i + k]))) * Powers[7 - k];
        h = h * Powers[8] + block;
    }
    for (; i < size; ++i)
        h = h * 31U + quint32(qint32(static_cast<signed char>(data[i])));
    return qint32(h);
}

QByteArray DataFrame::toByteArray() const
{
    std::array<char, HeaderSize> header;
    std::copy(Signature.begin(), Signature.end(), header.begin());
    qToLittleEndian(qint32(m_data.size()), header.data() + 8);
    qToLittleEndian(checksum(m_data.constData(), m_data.size()), header.data() + 12);
    QByteArray bytes;
    bytes.reserve(HeaderSize + m_data.size());
    bytes.append(header.data(), header.size());
    bytes.append(m_data);
    return bytes;
}

DataFrame DataFrame::readFrom(QByteArray *buffer, int maxDataLength)
{
    // Removing from the front of an unshared QByteArray moves its start instead of its bytes, so taking
    // frames off a large buffer stays linear in the bytes received.
    for (;;) {
        if (buffer->isEmpty())
            return DataFrame();
        const qsizetype signatureIndex = buffer->startsWith(Signature) ? 0 : buffer->indexOf(Signature);
        if (signatureIndex < 0) {
            const qsizetype keep = signaturePrefixAtEnd(*buffer);
            if (keep < buffer->size()) {
                qCritical() << "Data frame signature not found; ignored bytes:" << buffer->size() - keep;
                buffer->remove(0, buffer->size() - keep);
            }
            return DataFrame();
        }
        if (signatureIndex > 0) {
            qCritical() << "Data frame signature " << Signature.toByteArray() << " found at index" << signatureIndex
                        << " while expected at zero index. All previous data will be ignored.";
            buffer->remove(0, signatureIndex);
        }
        if (buffer->size() < HeaderSize)
            return DataFrame();
        const qint32 dataLength = qFromLittleEndian<qint32>(buffer->constData() + 8);
        const qint32 storedChecksum = qFromLittleEndian<qint32>(buffer->constData() + 12);
        if (dataLength < 0 || dataLength > maxDataLength) {
            qCritical() << "Invalid dataLength:" << dataLength;
            buffer->remove(0, Signature.size());
            continue;
        }
        if (buffer->size() < HeaderSize + qsizetype(dataLength))
            return DataFrame();
        const QByteArray data = buffer->mid(HeaderSize, dataLength);
        buffer->remove(0, HeaderSize + qsizetype(dataLength));
        const qint32 actualChecksum = checksum(data.constData(), data.size());
        if (actualChecksum == storedChecksum)
            return DataFrame(data);
        qCritical() << "Wrong checksum:" << actualChecksum << ", while" << storedChecksum << "expected";
    }
}
