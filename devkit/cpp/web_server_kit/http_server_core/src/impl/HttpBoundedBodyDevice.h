#pragma once

#include <QIODevice>
#include <QPointer>

#include <memory>

namespace http_server_core_impl {

// The body of one request as a device over the connection: it shows and takes no byte beyond the body's
// announced length, so the readers of the body cannot reach into the next request. A look at bytes ahead
// reads them into a window of its own: a TLS socket shows no more than one record without a read.
class HttpBoundedBodyDevice : public QIODevice
{
    Q_OBJECT

public:
    static constexpr qint64 windowSize = 524288;

    HttpBoundedBodyDevice(QIODevice *socket, qint64 length);
    ~HttpBoundedBodyDevice() override;

    // Body bytes the readers have not taken yet.
    qint64 remaining() const { return m_end - m_start + m_unreceived; }
    // Body bytes taken from the connection.
    qint64 received() const { return m_length - m_unreceived; }
    // Copies up to maxSize waiting body bytes, at most the window's size, without taking them; -1 when the
    // connection has gone.
    qint64 peekInto(char *data, qint64 maxSize);
    // The waiting body bytes in the window, at least wanted of them when they have arrived, without a copy; the
    // view holds until the device is next read, skipped or peeked. Null when the connection has gone.
    const char *peekView(qint64 wanted, qint64 *size);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 skipData(qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 held() const { return m_end - m_start; }

    QPointer<QIODevice> m_socket;
    const qint64 m_length;
    qint64 m_unreceived;
    std::unique_ptr<char[]> m_window;
    qint64 m_start = 0;
    qint64 m_end = 0;
};

// Looks at waiting bytes without the read buffer a device's own peek makes and keeps.
QByteArray peekWithoutBuffering(QIODevice *device, qint64 maxSize);

} // namespace http_server_core_impl
