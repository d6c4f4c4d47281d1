#include "HttpLineReader.h"

#include "HttpBoundedBodyDevice.h"

#include <QIODevice>

#include <cstring>

namespace http_server_core_impl {

HttpLineReader::Status HttpLineReader::take(QIODevice *device, QByteArray *line)
{
    for (;;) {
        // One byte beyond the limit tells a line that is too long, with or without its end.
        const qint64 room = maximumLineSize + 1 - m_partial.size();
        const qint64 available = device->bytesAvailable();
        if (available <= 0)
            return Status::Waiting;
        const qsizetype held = m_partial.size();
        qint64 taken = 0;
        if (available == 1) {
            // A byte that waits alone belongs to this line whatever it is: it is taken without a look first.
            m_partial.resize(held + 1);
            taken = device->read(m_partial.data() + held, 1);
        } else {
            const QByteArray peeked = peekWithoutBuffering(device, qMin(room, available));
            const void *const lineFeed = std::memchr(peeked.constData(), '\n', size_t(peeked.size()));
            taken = lineFeed ? qint64(static_cast<const char *>(lineFeed) - peeked.constData()) + 1 : peeked.size();
            m_partial.resize(held + qsizetype(taken));
            if (taken > 0 && device->read(m_partial.data() + held, taken) != taken)
                taken = 0;
        }
        m_partial.resize(held + qsizetype(qMax<qint64>(taken, 0)));
        if (taken <= 0)
            return Status::Waiting;
        if (m_partial.size() > maximumLineSize)
            return Status::TooLong;
        if (m_partial.back() == '\n') {
            *line = std::exchange(m_partial, QByteArray());
            return Status::Line;
        }
    }
}

bool HttpLineReader::isWellFormed(const QByteArray &line)
{
    const qsizetype size = line.size();
    if (size < 2 || line.at(size - 2) != '\r')
        return false;
    const char *const data = line.constData();
    return !std::memchr(data, '\r', size_t(size - 2)) && !std::memchr(data, '\0', size_t(size));
}

} // namespace http_server_core_impl
