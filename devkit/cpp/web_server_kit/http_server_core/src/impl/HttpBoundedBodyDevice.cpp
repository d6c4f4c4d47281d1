/*
 * Presents the connection as a device that ends where the request body ends. Bytes looked at ahead
 * move from the socket into a window, and reads and skips empty that window before they touch the
 * socket, which keeps the order. m_unreceived counts what is still to come from the socket and
 * caps each transfer from it.
 */
#include "HttpBoundedBodyDevice.h"

#include "TlsServerSocket.h"

#include <algorithm>
#include <cstring>

namespace http_server_core_impl {

HttpBoundedBodyDevice::HttpBoundedBodyDevice(QIODevice *socket, qint64 length)
    : m_socket(socket)
    , m_length(length)
    , m_unreceived(length)
    , m_window(new char[windowSize])
{
    // Unbuffered, since a read buffer in the base class would take bytes ahead of the reader and
    // make remaining() too small.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

HttpBoundedBodyDevice::~HttpBoundedBodyDevice() = default;

qint64 HttpBoundedBodyDevice::peekInto(char *data, qint64 maxSize)
{
    qint64 size = 0;
    const char *const view = peekView(maxSize, &size);
    if (!view)
        return -1;
    const qint64 copied = qMin(maxSize, size);
    std::memcpy(data, view, size_t(copied));
    return copied;
}

const char *HttpBoundedBodyDevice::peekView(qint64 wanted, qint64 *size)
{
    if (!m_socket)
        return nullptr;
    // With 100 bytes held and 200 wanted, the 100 move to the front and up to 524188 more are read
    // behind them. When enough is held, the socket is left alone.
    if (held() < qMin(wanted, windowSize) && m_unreceived > 0) {
        std::memmove(m_window.get(), m_window.get() + m_start, size_t(held()));
        m_end = held();
        m_start = 0;
        const qint64 received = m_socket->read(m_window.get() + m_end, qMin(windowSize - m_end, m_unreceived));
        if (received < 0)
            return nullptr;
        m_end += received;
        m_unreceived -= received;
    }
    *size = held();
    return m_window.get() + m_start;
}

qint64 HttpBoundedBodyDevice::bytesAvailable() const
{
    // Bytes of the next request may wait in the socket too, so its count is capped by what the
    // body still lacks.
    return m_socket ? QIODevice::bytesAvailable() + held() + qMin(m_socket->bytesAvailable(), m_unreceived) : 0;
}

qint64 HttpBoundedBodyDevice::readData(char *data, qint64 maxSize)
{
    if (!m_socket)
        return -1;
    const qint64 fromWindow = qMin(maxSize, held());
    std::memcpy(data, m_window.get() + m_start, size_t(fromWindow));
    m_start += fromWindow;
    const qint64 wanted = qMin(maxSize - fromWindow, m_unreceived);
    if (wanted <= 0)
        return fromWindow;
    const qint64 received = m_socket->read(data + fromWindow, wanted);
    // Bytes already copied from the window are delivered even if the socket fails; -1 is returned
    // only when there are none.
    if (received < 0)
        return fromWindow > 0 ? fromWindow : -1;
    m_unreceived -= received;
    return fromWindow + received;
}

qint64 HttpBoundedBodyDevice::skipData(qint64 maxSize)
{
    if (!m_socket)
        return -1;
    const qint64 fromWindow = qMin(maxSize, held());
    m_start += fromWindow;
    const qint64 wanted = qMin(maxSize - fromWindow, m_unreceived);
    if (wanted <= 0)
        return fromWindow;
    // Skipped bytes count as received, just as read ones do.
    const qint64 skipped = m_socket->skip(wanted);
    if (skipped < 0)
        return fromWindow > 0 ? fromWindow : -1;
    m_unreceived -= skipped;
    return fromWindow + skipped;
}

QByteArray peekWithoutBuffering(QIODevice *device, qint64 maxSize)
{
    if (auto *const tlsSocket = qobject_cast<TlsServerSocket *>(device))
        return tlsSocket->peekInRecord(maxSize);
    if (auto *const body = qobject_cast<HttpBoundedBodyDevice *>(device)) {
        // The smallest of the three bounds keeps a large maxSize from allocating more than can be
        // shown.
        QByteArray bytes(qsizetype(std::min({maxSize, body->remaining(), HttpBoundedBodyDevice::windowSize})),
                         Qt::Uninitialized);
        // A lost connection gives -1, which becomes an empty array.
        bytes.resize(qsizetype(qMax<qint64>(body->peekInto(bytes.data(), bytes.size()), 0)));
        return bytes;
    }
    return device->peek(maxSize);
}

} // namespace http_server_core_impl
