#include "HttpLineReader.h"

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
        const qint64 wanted = qMin(room, available);
        m_partial.resize(held + qsizetype(wanted));
        const qint64 peeked = device->peek(m_partial.data() + held, wanted);
        if (peeked <= 0) {
            m_partial.resize(held);
            return Status::Waiting;
        }
        const char *const fresh = m_partial.constData() + held;
        const char *const lineFeed = static_cast<const char *>(std::memchr(fresh, '\n', size_t(peeked)));
        const qint64 taken = lineFeed ? qint64(lineFeed - fresh) + 1 : peeked;
        m_partial.resize(held + qsizetype(taken));
        device->skip(taken);
        if (m_partial.size() > maximumLineSize)
            return Status::TooLong;
        if (lineFeed) {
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
