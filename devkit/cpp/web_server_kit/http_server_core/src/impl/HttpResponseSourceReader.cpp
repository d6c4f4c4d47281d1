/*
 * Copies a source out in consecutive windows, each run by a partition reader. The source's
 * position says where the next window starts and the subclass's windowLast() where it ends.
 */
#include "HttpResponseSourceReader.h"

#include "HttpResponsePartitionReader.h"

#include <QIODevice>

namespace http_server_core_impl {

void HttpResponseSourceReader::setSource(QIODevice *source)
{
    m_source = nullptr;
    if (m_partitionReader)
        m_partitionReader->deleteLater();
    m_source = source;
    m_partitionReader = new HttpResponsePartitionReader(this);
    m_partitionReader->setSource(source);
}

qint64 HttpResponseSourceReader::writeChunk(QIODevice *device, qint64 maximum)
{
    if (!hasOpenSource() || !m_partitionReader)
        return -1;
    if (atEnd())
        return 0;
    // A window only partly taken by the device is continued before a new one opens. A partition
    // reader without a range has its last position at -1 and so counts as finished, which lets the
    // first call open the first window.
    if (!m_source->atEnd() && m_partitionReader->atEnd()) {
        const qint64 position = m_source->pos();
        if (!m_partitionReader->setRange(position, windowLast(position, maximum)))
            return -1;
    }
    return m_partitionReader->writeChunk(device, maximum);
}

bool HttpResponseSourceReader::atEnd() const
{
    return !hasOpenSource() || !m_partitionReader || (m_source->atEnd() && m_partitionReader->atEnd());
}

} // namespace http_server_core_impl
