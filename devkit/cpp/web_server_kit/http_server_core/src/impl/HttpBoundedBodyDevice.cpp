#include "HttpBoundedBodyDevice.h"

#include "TlsServerSocket.h"

#include <cstring>

namespace http_server_core_impl {

HttpBoundedBodyDevice::HttpBoundedBodyDevice(QIODevice *socket, qint64 length)
    : m_socket(socket)
    , m_length(length)
    , m_remaining(length)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 HttpBoundedBodyDevice::peekInto(char *data, qint64 maxSize)
{
    if (!m_socket)
        return -1;
    const qint64 wanted = qMin(maxSize, m_remaining);
    if (wanted <= 0)
        return 0;
    if (auto *const tlsSocket = qobject_cast<TlsServerSocket *>(m_socket.data())) {
        const QByteArray bytes = tlsSocket->peekInRecord(wanted);
        std::memcpy(data, bytes.constData(), size_t(bytes.size()));
        return bytes.size();
    }
    return m_socket->peek(data, wanted);
}

qint64 HttpBoundedBodyDevice::bytesAvailable() const
{
    return m_socket ? QIODevice::bytesAvailable() + qMin(m_socket->bytesAvailable(), m_remaining) : 0;
}

qint64 HttpBoundedBodyDevice::readData(char *data, qint64 maxSize)
{
    if (!m_socket)
        return -1;
    const qint64 wanted = qMin(maxSize, m_remaining);
    if (wanted <= 0)
        return 0;
    const qint64 received = m_socket->read(data, wanted);
    if (received > 0)
        m_remaining -= received;
    return received;
}

qint64 HttpBoundedBodyDevice::skipData(qint64 maxSize)
{
    if (!m_socket)
        return -1;
    const qint64 wanted = qMin(maxSize, m_remaining);
    if (wanted <= 0)
        return 0;
    const qint64 skipped = m_socket->skip(wanted);
    if (skipped > 0)
        m_remaining -= skipped;
    return skipped;
}

QByteArray peekWithoutBuffering(QIODevice *device, qint64 maxSize)
{
    if (auto *const tlsSocket = qobject_cast<TlsServerSocket *>(device))
        return tlsSocket->peekInRecord(maxSize);
    if (auto *const body = qobject_cast<HttpBoundedBodyDevice *>(device)) {
        QByteArray bytes(qsizetype(qMin(maxSize, body->remaining())), Qt::Uninitialized);
        bytes.resize(qsizetype(qMax<qint64>(body->peekInto(bytes.data(), bytes.size()), 0)));
        return bytes;
    }
    return device->peek(maxSize);
}

} // namespace http_server_core_impl
