#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>

#include <optional>

// The python3 TLS client of the test data as a peer: it frames the message bytes it is given itself and
// reports every frame it receives. Waits spin the event loop, so a server on this thread keeps working.
class TlsFrameClient
{
public:
    static constexpr int DefaultWaitMillis = 30000;

    struct Options
    {
        // Reads nothing after its handshake until startReading.
        bool paused = false;
        // SO_RCVBUF of its socket; 0 keeps the system's.
        int receiveBufferBytes = 0;
    };

    explicit TlsFrameClient(quint16 port);
    TlsFrameClient(quint16 port, const Options &options);
    ~TlsFrameClient();
    TlsFrameClient(const TlsFrameClient &) = delete;
    TlsFrameClient &operator=(const TlsFrameClient &) = delete;

    // Until its TLS handshake is done.
    bool waitForReady(int timeoutMillis = DefaultWaitMillis);

    // Back to back in one write.
    void sendFrames(const QList<QByteArray> &messages);
    void sendFrame(const QByteArray &message) { sendFrames({message}); }
    void sendFrameBytewise(const QByteArray &message);
    void sendFrameWithWrongChecksum(const QByteArray &message);
    void sendFrameHeader(qint64 declaredLength);
    void sendRaw(const QByteArray &bytes);
    void startReading();

    // The message bytes of the next frame received; nullopt when none comes in time or the server closed.
    std::optional<QByteArray> nextFrame(int timeoutMillis = DefaultWaitMillis);
    // The data size of the next frame received, or -1.
    qint64 nextFrameSize(int timeoutMillis = DefaultWaitMillis);
    // Skips frames until the server has closed the connection.
    bool waitForClosed(int timeoutMillis = DefaultWaitMillis);
    bool isClosed() const { return m_isClosed; }

private:
    void command(const QByteArray &line);
    std::optional<QByteArray> nextLine(int timeoutMillis);

    QProcess m_process;
    QByteArray m_partialLine;
    QList<QByteArray> m_lines;
    bool m_isClosed = false;
};
