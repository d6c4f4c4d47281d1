#pragma once

#include "TlsServerContext.h"

#include <QByteArray>
#include <QSslCertificate>
#include <QTcpSocket>

#include <openssl/types.h>

class QSocketNotifier;

// The server side of one TLS connection, over OpenSSL on the accepted descriptor. It keeps no buffers of its
// own while idle: received bytes stay in OpenSSL's record until they are read, and only the bytes the kernel
// did not take yet are held for writing (bytesToWrite counts them). Reads are unbuffered; readyRead comes once
// per record. The handshake starts with the client's first bytes; encrypted() tells that it is done. A failed
// handshake emits errorOccurred and then disconnected, as does a peer that goes.
// close() and abort() drop unsent bytes; disconnectFromHost() sends them first. The blocking waits are not
// offered: they report failure.
class TlsServerSocket : public QTcpSocket
{
    Q_OBJECT

public:
    explicit TlsServerSocket(const TlsServerContext &context, QObject *parent = nullptr);
    ~TlsServerSocket() override;

    bool setSocketDescriptor(qintptr socketDescriptor, SocketState state = ConnectedState,
                             OpenMode openMode = ReadWrite) override;
    qintptr socketDescriptor() const override;
    bool isEncrypted() const { return m_isEncrypted; }
    // Like peek(), without the read buffer that the device makes for a peek and keeps for the connection's
    // life: at most the bytes of the current record, unless a peek buffered some already.
    QByteArray peekInRecord(qint64 maxSize);
    // Null unless the client sent one; it stays after the connection ends.
    QSslCertificate peerCertificate() const;

    qint64 bytesAvailable() const override;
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
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 readLineData(char *data, qint64 maxSize) override;
    qint64 skipData(qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void onReadable();
    void onWritable();
    void continueHandshake();
    // Hands the buffered bytes to OpenSSL until the kernel takes no more.
    void writePending();
    // Waits for the descriptor as the failed OpenSSL call asks, or ends the connection.
    void handleSslError(int result);
    void fail(SocketError error, const QString &text);
    void closeConnection(bool sayGoodbye);
    qint64 pendingWriteSize() const { return m_writeBuffer.size() - m_writeOffset; }

    TlsServerContext m_context;
    SSL *m_ssl = nullptr;
    int m_descriptor = -1;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QByteArray m_peerCertificateDer;
    QByteArray m_writeBuffer;
    qsizetype m_writeOffset = 0;
    qint64 m_unannouncedWritten = 0;
    bool m_isEncrypted = false;
    bool m_isDisconnecting = false;
};
