#pragma once

#include "TcpConnectionList.h"
#include "core/NetworkMessage.h"

#include <QByteArray>
#include <QHash>
#include <QMultiHash>
#include <QObject>

class QTcpSocket;
class TcpConnection;
class TcpSendHold;

// Creates and owns the server's client connections, finds them by id and by user session, and republishes
// their messages and their life cycle.
class TcpConnectionPool : public QObject
{
    Q_OBJECT

public:
    explicit TcpConnectionPool(QObject *parent = nullptr);
    ~TcpConnectionPool() override;

    // Takes the socket over; the connection deletes itself once its socket disconnects.
    TcpConnection *newConnection(QTcpSocket *socket);
    // Null when no connection of the pool has the id (any more).
    TcpConnection *connectionById(const QByteArray &connectionId) const
    {
        return m_connectionsById.value(connectionId);
    }
    // Most recently bound first; empty when none.
    TcpConnectionList connectionsByUserSessionId(const QByteArray &userSessionId) const;
    int connectionCount() const { return int(m_connectionsById.size()); }
    // The hold of every connection made from now on; null sends at once.
    void setSendHold(TcpSendHold *sendHold) { m_sendHold = sendHold; }
    TcpSendHold *sendHold() const { return m_sendHold; }

signals:
    void connectionCreated(TcpConnection *connection);
    void userSessionIdSet(TcpConnection *connection);
    // Both indexes still hold the connection while this is delivered.
    void connectionIsAboutToBeDestroyed(TcpConnection *connection);
    // The count already leaves the connection out.
    void connectionDestroyed();
    void networkMessage(const client_server_protocol::NetworkMessage &networkMessage, TcpConnection *signalSender);

private slots:
    void onUserSessionIdSet(TcpConnection *signalSender);
    void onUserSessionIdCleared(TcpConnection *signalSender, const QByteArray &oldUserSessionId);
    void onConnectionIsAboutToBeDestroyed(TcpConnection *connection);

private:
    QHash<QByteArray, TcpConnection *> m_connectionsById;
    // QMultiHash lists the values of a key newest first.
    QMultiHash<QByteArray, TcpConnection *> m_connectionsByUserSessionId;
    TcpSendHold *m_sendHold = nullptr;
};
