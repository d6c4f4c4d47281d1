#pragma once

#include <QIODevice>
#include <QPointer>

namespace http_server_core_impl {

// The body of one request as a device over the connection: it shows and takes no byte beyond the body's
// announced length, so the readers of the body cannot reach into the next request. Nothing is buffered here.
class HttpBoundedBodyDevice : public QIODevice
{
    Q_OBJECT

public:
    HttpBoundedBodyDevice(QIODevice *socket, qint64 length);

    // Body bytes not yet taken from the connection.
    qint64 remaining() const { return m_remaining; }
    qint64 length() const { return m_length; }
    // Copies up to maxSize waiting body bytes without taking them; -1 when the connection has gone.
    qint64 peekInto(char *data, qint64 maxSize);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 skipData(qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QPointer<QIODevice> m_socket;
    const qint64 m_length;
    qint64 m_remaining;
};

// Looks at waiting bytes without the read buffer a device's own peek makes and keeps.
QByteArray peekWithoutBuffering(QIODevice *device, qint64 maxSize);

} // namespace http_server_core_impl
