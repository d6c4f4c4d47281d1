#include "RecordingSocket.h"

RecordingSocket::RecordingSocket(qint64 writeLimit, QObject *parent)
    : QTcpSocket(parent)
    , m_writeLimit(writeLimit)
{
    setSocketState(QAbstractSocket::ConnectedState);
    QIODevice::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

qint64 RecordingSocket::flush()
{
    const qint64 reported = std::exchange(m_pending, 0);
    if (reported > 0)
        emit bytesWritten(reported);
    return reported;
}

void RecordingSocket::drain()
{
    // A step may write nothing while the writer waits for the next report, so one more report ends it.
    for (int idle = 0; idle < 2;) {
        if (flush() == 0) {
            ++idle;
            emit bytesWritten(0);
        } else {
            idle = 0;
        }
    }
}

qint64 RecordingSocket::writeData(const char *data, qint64 size)
{
    m_largestPendingAtWrite = qMax(m_largestPendingAtWrite, m_pending);
    const qint64 taken = qMin(size, m_writeLimit);
    m_written.append(data, qsizetype(taken));
    m_writeSizes.append(taken);
    m_pending += taken;
    return taken;
}
