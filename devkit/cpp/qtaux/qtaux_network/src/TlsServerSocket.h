#pragma once

#include "TlsServerContext.h"

#include <QByteArray>
#include <QSslCertificate>
#include <QTcpSocket>

#include <openssl/types.h>

class GreenTimer;
class QSocketNotifier;

// The server side of one TLS connection, over OpenSSL on the accepted descriptor. It keeps no buffers of its
// own while idle: a received record stays in OpenSSL until it is read, and only the bytes the kernel did not
// take yet are held for writing (bytesToWrite counts them). What a readyRead receiver leaves unread moves to
// a read buffer of at most readBufferSize() bytes (ReadBufferLimit when that is 0), so that later records and
// the peer's close keep coming. readyRead comes for new bytes, and again on a later turn while bytes are left
// after a receiver that took some. The handshake starts with the client's first bytes and is bounded by the
// handshake time-out; encrypted() tells that it is done. A failed handshake emits errorOccurred and then
// disconnected, as does a peer that goes; bytes received before stay readable. Failures met inside write()
// are reported on a later turn, and write() returns -1 from then on. A receiver of any of its signals may
// delete the socket, with deleteLater from aboutToClose as with any QIODevice.
// close() and abort() drop unsent bytes; disconnectFromHost() sends them first, within ClosingTimeoutMillis.
// flush() only works through this class: QAbstractSocket's own is not virtual and does nothing here, which
// costs nothing, because write() hands everything to the kernel that it takes at once.
class TlsServerSocket : public QTcpSocket
{
    Q_OBJECT

public:
    static constexpr qint64 ReadBufferLimit = 64 * 1024;
    static constexpr qint64 ClosingTimeoutMillis = 30000;

    explicit TlsServerSocket(const TlsServerContext &context, QObject *parent = nullptr);
    ~TlsServerSocket() override;

    // Counts from setSocketDescriptor; 0, the default, waits for ever.
    void setHandshakeTimeout(qint64 millis) { m_handshakeTimeoutMillis = millis; }
    bool setSocketDescriptor(qintptr socketDescriptor, SocketState state = ConnectedState,
                             OpenMode openMode = ReadWrite) override;
    qintptr socketDescriptor() const override;
    bool isEncrypted() const { return m_isEncrypted; }
    // Like peek(), without the read buffer that the device makes for a peek and keeps for the connection's
    // life: at most the bytes already received, unless a peek buffered some already.
    QByteArray peekInRecord(qint64 maxSize);
    // Null unless the client sent one; it stays after the connection ends.
    QSslCertificate peerCertificate() const;
    // Hands the held-back bytes to the kernel; true when it took some.
    bool flush();

    qint64 bytesAvailable() const override;
    bool canReadLine() const override;
    qint64 bytesToWrite() const override;
    void close() override;
    void disconnectFromHost() override;
    void setSocketOption(SocketOption option, const QVariant &value) override;
    QVariant socketOption(SocketOption option) override;
    bool waitForConnected(int msecs = 30000) override;
    bool waitForReadyRead(int msecs = 30000) override;
    bool waitForBytesWritten(int msecs = 30000) override;
    bool waitForDisconnected(int msecs = 30000) override;

signals:
    void encrypted();

protected:
    bool event(QEvent *event) override;
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 readLineData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    enum class Report { AtOnce, Later };
    enum class Unread { Keep, Drop };

    void onReadable();
    void onWritable();
    void continueHandshake();
    // Moves what OpenSSL has decrypted, and the records the kernel holds when fromKernel is set, into the read
    // buffer up to its limit; false when that found the connection failed.
    bool takeRecords(bool fromKernel, Report report);
    void announceReadyRead();
    void reannounceReadyRead();
    // Hands the buffered bytes to OpenSSL until the kernel takes no more; false when the connection failed.
    bool writePending(Report report);
    // Waits for the descriptor as the failed OpenSSL call asks, or ends the connection.
    bool handleSslError(int result, Report report);
    void fail(SocketError error, const QString &text);
    void failLater(SocketError error, const QString &text);
    void reportPendingFailure();
    void closeConnection(bool sayGoodbye, Unread unread);
    void updateReadNotifier();
    qint64 readBufferLimit() const;
    qint64 unreadInBuffer() const { return m_readBuffer.size(); }
    qint64 pendingWriteSize() const { return m_writeBuffer.size() - m_writeOffset; }
    // The deadline of the current phase: the handshake, or the closing with unsent bytes.
    void armDeadline();
    void disarmDeadline();
    void onDeadline();
    // Polls the descriptor and serves it until isDone or the time is up.
    template<class IsDone>
    bool waitUntil(int msecs, IsDone isDone);

    TlsServerContext m_context;
    SSL *m_ssl = nullptr;
    int m_descriptor = -1;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    GreenTimer *m_deadline = nullptr;
    qint64 m_handshakeTimeoutMillis = 0;
    QByteArray m_peerCertificateDer;
    QByteArray m_readBuffer;
    QByteArray m_writeBuffer;
    qsizetype m_writeOffset = 0;
    qint64 m_unannouncedWritten = 0;
    // Counts the turns that found new bytes and the bytesWritten signals, for the blocking waits.
    quint64 m_arrivals = 0;
    quint64 m_writeAnnouncements = 0;
    SocketError m_pendingFailure = UnknownSocketError;
    QString m_pendingFailureText;
    bool m_hasPendingFailure = false;
    bool m_isEncrypted = false;
    bool m_isDisconnecting = false;
    bool m_isAnnouncingReadyRead = false;
    bool m_isReannounceQueued = false;
};
