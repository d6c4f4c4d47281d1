#pragma once

#include "core/NetworkMessage.h"

#include <QByteArray>
#include <QObject>

class GreenTimer;
class QTcpSocket;

namespace tcp_connection_impl {

class OutgoingFrames;

// Does all input and output of one client socket on a socket-worker thread: cuts the received stream into
// frames and messages, frames and writes the messages it is handed, and drops a client that stays silent.
// Created on the main thread by its TcpConnection, which moves it to a pool thread and ends it with
// closeAfterSending; the worker owns the socket.
class TcpSocketWorker : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxFrameDataLength = 8388608;
    static constexpr qint64 MaxUnsentBytes = 41943040;
    static constexpr qint64 PingTimeoutMillis = 31500;
    static constexpr qint64 FlushRetryMillis = 100;

    explicit TcpSocketWorker(QTcpSocket *socket);
    ~TcpSocketWorker() override;

    // Serialises, frames and writes the message, then deletes it.
    void sendToClientWithDeletion(client_server_protocol::NetworkMessage *networkMessage);
    // Writes the frame that suits the client's last handshake.
    void sendFrames(const OutgoingFrames &frames);
    void onPingTimeout();
    // Runs once on the worker's thread, before anything else there; serves at once what the socket holds.
    void setup();
    // Runs on the worker's thread in place of a deleteLater: the bytes still unsent go out before the socket
    // closes and the worker deletes itself, or, for a peer that takes none of them, at the silence time-out.
    void closeAfterSending();

signals:
    // The receiver owns the message.
    void networkMessageCreated(client_server_protocol::NetworkMessage *networkMessage);
    void disconnectedFromHost();

private slots:
    void onSocketReadyRead();
    void flushOutBuffer();
    void onSocketDisconnectedFromHost();

private:
    void takeFramesFromInBuffer();
    void sendFrame(const QByteArray &frameBytes);
    // What the socket still holds beside m_outBuffer: every write the kernel did not take yet is buffered there.
    qint64 unsentByteCount() const;
    void scheduleSingleShot(qint64 intervalMillis, void (TcpSocketWorker::*slot)());

    QTcpSocket *m_socket = nullptr;
    bool m_isCompressionAllowed = false;
    QByteArray m_inBuffer;
    QByteArray m_outBuffer;
    GreenTimer *m_pingTimer = nullptr;
    bool m_isClosing = false;
};

} // namespace tcp_connection_impl
