/*
 * Serves reads from the front of a byte queue that append fills, dropping and counting what it
 * hands out; readyRead fires inside append.
 */
#include "StreamDevice.h"

#include <cstring>

StreamDevice::StreamDevice(QObject *parent)
    : QIODevice(parent)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void StreamDevice::append(const QByteArray &bytes)
{
    m_pending += bytes;
    emit readyRead();
}

qint64 StreamDevice::bytesAvailable() const
{
    return m_pending.size() + QIODevice::bytesAvailable();
}

qint64 StreamDevice::readData(char *data, qint64 maxSize)
{
    const qint64 size = qMin<qint64>(maxSize, m_pending.size());
    // Zero means no data yet; -1 would report an end or error.
    if (size <= 0)
        return 0;
    std::memcpy(data, m_pending.constData(), size_t(size));
    m_pending.remove(0, qsizetype(size));
    m_consumed += size;
    return size;
}
