/*
 * Walks a flat run of tagged items with one position that payload() alone moves. Each read method
 * names the type it expects, gets a pointer to the item's content from payload() and decodes from
 * there. The first mismatch sets the error text, after which the reads return zero or empty
 * values, so callers check hasError() to tell those from real ones.
 */
#include "storage_cache/SnapshotItemReader.h"

#include "serialization/ArgList.h"

#include <QByteArray>
#include <QtEndian>

namespace storage_cache_impl {

namespace {

constexpr int kSnapshotItemTagSize = 1;
constexpr int kSnapshotItemCountSize = 4;

} // namespace

SnapshotItemReader::SnapshotItemReader(QByteArrayView bytes)
    : m_bytes(bytes)
{
    // ArgList checks the whole form once; the reads below then only check each item's type.
    ArgList list;
    // fromRawData wraps the caller's bytes without copying them.
    if (!ArgList::fromByteArray(QByteArray::fromRawData(bytes.data(), bytes.size()), &list))
        m_errorText = QStringLiteral("Cannot create ArgList from QByteArray");
}

qint16 SnapshotItemReader::readInt16()
{
    const char *data = payload(quint8(ArgList::Type::Int16), "qint16", 0, sizeof(qint16), nullptr);
    return data ? qFromLittleEndian<qint16>(data) : 0;
}

qint64 SnapshotItemReader::readInt64()
{
    const char *data = payload(quint8(ArgList::Type::Int64), "qint64", 0, sizeof(qint64), nullptr);
    // The Qt call has no alignment demands, which matters because items may start at any offset.
    return data ? qFromLittleEndian<qint64>(data) : 0;
}

QList<qint64> SnapshotItemReader::readInt64Vector()
{
    qint32 count = 0;
    const char *data = payload(quint8(ArgList::Type::Int64Vector), "QVector<qint64>", sizeof(qint64), 0, &count);
    QList<qint64> values;
    if (data && count > 0) {
        values.resize(count);
        qFromLittleEndian<qint64>(data, count, values.data());
    }
    return values;
}

QByteArrayView SnapshotItemReader::readByteArray()
{
    qint32 count = 0;
    const char *data = payload(quint8(ArgList::Type::ByteArray), "QByteArray", 1, 0, &count);
    // An empty item gives a view of size 0 with a non-null pointer, a failed read a null view.
    return data ? QByteArrayView(data, count) : QByteArrayView();
}

const char *SnapshotItemReader::payload(quint8 type, const char *typeText, int elementSize, qint64 payloadSize,
                                        qint32 *count)
{
    if (hasError())
        return nullptr;
    // The form was checked whole: an item of the expected type lies within the bytes.
    if (m_position < m_bytes.size() && quint8(m_bytes.at(m_position)) == type) {
        const char *data = m_bytes.data() + m_position + kSnapshotItemTagSize;
        if (elementSize != 0) {
            *count = qFromLittleEndian<qint32>(data);
            data += kSnapshotItemCountSize;
            payloadSize = qint64(*count) * elementSize;
        }
        // Three qint64 values at position 0 take 1 tag byte, 4 count bytes and 24 content bytes,
        // so the next item starts at 29.
        m_position = data - m_bytes.data() + payloadSize;
        ++m_nextIndex;
        return data;
    }
    // The position and index stay at the refused item, so the text names its zero-based index.
    m_errorText = QStringLiteral("Cannot read ") + QLatin1String(typeText) + QStringLiteral(" by index ")
                  + QString::number(m_nextIndex);
    return nullptr;
}

} // namespace storage_cache_impl
