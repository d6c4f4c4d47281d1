/*
 * Copies a byte range from a source to a device through a scratch buffer. setSource() comes first,
 * then setRange(), then writeChunk() until atEnd(). The source's own position is the record of
 * progress, so nothing else may move it in between.
 */
#include "HttpResponsePartitionReader.h"

#include <QIODevice>

namespace http_server_core_impl {

void HttpResponsePartitionReader::setSource(QIODevice *source)
{
    m_source = source;
    m_size = source ? source->size() : 0;
}

bool HttpResponsePartitionReader::setRange(qint64 first, qint64 last)
{
    // With a source of 10 bytes, a first of 4 and a last of 20 give 4 to 9, while a first of 10
    // fails. An empty source has no valid range.
    if (hasOpenSource() && first >= 0 && (last < 0 || last >= first) && first <= m_size - 1) {
        m_first = first;
        m_last = last >= 0 && last <= m_size - 1 ? last : m_size - 1;
        if (m_source->seek(first))
            return true;
    }
    setSource(nullptr);
    return false;
}

bool HttpResponsePartitionReader::atEnd() const
{
    if (!hasOpenSource())
        return true;
    return m_source->pos() > m_last || m_source->atEnd();
}

qint64 HttpResponsePartitionReader::writeChunk(QIODevice *device, qint64 maximum)
{
    if (!hasOpenSource())
        return -1;
    if (atEnd() || m_source->atEnd())
        return 0;
    const qint64 rangeSize = m_last - m_first + 1;
    if (m_scratch.size() < rangeSize)
        m_scratch = QByteArray(qsizetype(rangeSize), Qt::Uninitialized);
    const qint64 position = m_source->pos();
    const qint64 read = m_source->read(m_scratch.data(), m_last - position + 1);
    if (read < 0)
        return -1;
    const qint64 written = device->write(m_scratch.constData(), qMin(read, maximum));
    if (written < 0)
        return -1;
    // If 100 bytes were read from position 0 and the device took 60, the source goes back to 60.
    // The weak pointer is tested again because the source may be gone after the write.
    if (written < read && (!m_source || !m_source->seek(position + written)))
        return -1;
    return written;
}

} // namespace http_server_core_impl
