#pragma once

#include "core/NetworkMessage.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class QTcpSocket;
class QThread;
class TcpSendHold;

namespace tcp_connection_impl {
class OutgoingFrames;
class TcpSocketWorker;
}

// The main thread's handle on one binary-protocol client: its identity (a random id, the protocol version of
// its handshake, the user session bound to it, the peer address) and the passage of messages to and from its
// socket worker, which does the socket and framing work on a worker thread.
class TcpConnection : public QObject
{
    Q_OBJECT

public:
    static constexpr int IdSize = 16;

    // The worker takes the socket over.
    TcpConnection(QTcpSocket *socket, QObject *parent);
    ~TcpConnection() override;

    const QByteArray &id() const { return m_id; }
    const QByteArray &userSessionId() const { return m_userSessionId; }
    qint32 clientProtocolVersion() const { return m_clientProtocolVersion; }
    void setClientProtocolVersion(qint32 clientProtocolVersion) { m_clientProtocolVersion = clientProtocolVersion; }
    const QHostAddress &peerAddress() const { return m_peerAddress; }

    // Binds the connection to a session once; an empty, repeated or second id is refused with a Critical line.
    void setUserSessionId(const QByteArray &userSessionId);
    // Unbinds it from a session that has ended: the connection stays open and may be bound again. Does
    // nothing on an unbound connection.
    void clearUserSessionId();
    // What is sent from now on waits in the hold while it holds; without one it goes at once.
    void setSendHold(TcpSendHold *sendHold);

    // Frames the message once and hands it to each connection in list order, duplicates included, with one
    // queued call per worker thread; the entries must not be null. Keeps the order of sendToClient per connection.
    static void sendToEach(const QList<TcpConnection *> &connections,
                           const client_server_protocol::NetworkMessage &networkMessage);

signals:
    void sendToClientWithDeletionRequested(client_server_protocol::NetworkMessage *networkMessage);
    void userSessionIdSet(TcpConnection *signalSender);
    // The message lives only while the signal is being delivered.
    void networkMessage(const client_server_protocol::NetworkMessage &networkMessage, TcpConnection *signalSender);
    void disconnectedFromHost(TcpConnection *signalSender);
    void isAboutToBeDestroyed(TcpConnection *connection);
    // After the id is cleared; the old id is the one it was bound to.
    void userSessionIdCleared(TcpConnection *signalSender, const QByteArray &oldUserSessionId);

public slots:
    // Sends a copy; the caller keeps its message.
    void sendToClient(const client_server_protocol::NetworkMessage &networkMessage);
    // The worker deletes the message once it is serialised.
    void sendToClientWithDeletion(client_server_protocol::NetworkMessage *networkMessage);

private slots:
    void onNetworkMessageCreated(client_server_protocol::NetworkMessage *message);
    void onDisconnectedFromHost();

private:
    bool isSendHeld() const;
    static void dispatchFrames(const QList<TcpConnection *> &connections,
                               const std::shared_ptr<const tcp_connection_impl::OutgoingFrames> &frames);

    QByteArray m_id;
    qint32 m_clientProtocolVersion = -1;
    QByteArray m_userSessionId;
    tcp_connection_impl::TcpSocketWorker *m_socketWorker = nullptr;
    // Where the worker runs; it never moves again.
    const QThread *m_workerThread = nullptr;
    QHostAddress m_peerAddress;
    QPointer<TcpSendHold> m_sendHold;
};
