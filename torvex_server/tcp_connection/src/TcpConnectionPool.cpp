/*
 * Wraps each accepted socket in a connection owned by the pool and keeps two indexes in step with
 * it, driven by the connection's own signals. The id index is filled at creation, the session
 * index whenever a session id is set or cleared. Destruction takes the connection out of both,
 * between the two signals that announce it.
 */
#include "TcpConnectionPool.h"

#include "TcpConnection.h"

#include <QTcpSocket>
#include <QtDebug>

TcpConnectionPool::TcpConnectionPool(QObject *parent)
    : QObject(parent)
{
}

TcpConnectionPool::~TcpConnectionPool()
{
    // The remaining connections go as Qt children after this; the pool reports nothing about them.
    for (TcpConnection *const connection : std::as_const(m_connectionsById))
        connection->disconnect(this);
}

TcpConnection *TcpConnectionPool::newConnection(QTcpSocket *socket)
{
    if (!socket) {
        qCritical("The nullptr encountered while a QTcpSocket* expected.");
        return nullptr;
    }
    auto *const connection = new TcpConnection(socket, this);
    connection->setSendHold(m_sendHold);
    // Indexed and wired before connectionCreated goes out, so a receiver can already find the
    // connection by id, and a userSessionIdSet raised from there reaches the session index.
    m_connectionsById.insert(connection->id(), connection);
    connect(connection, &TcpConnection::networkMessage, this, &TcpConnectionPool::networkMessage);
    // Deferred to the event loop, so the other receivers of the disconnection still find the
    // object alive.
    connect(connection, &TcpConnection::disconnectedFromHost, connection, &QObject::deleteLater);
    connect(connection, &TcpConnection::userSessionIdSet, this, &TcpConnectionPool::onUserSessionIdSet);
    connect(connection, &TcpConnection::userSessionIdCleared, this, &TcpConnectionPool::onUserSessionIdCleared);
    connect(connection, &TcpConnection::isAboutToBeDestroyed, this,
            &TcpConnectionPool::onConnectionIsAboutToBeDestroyed);
    emit connectionCreated(connection);
    return connection;
}

TcpConnectionList TcpConnectionPool::connectionsByUserSessionId(const QByteArray &userSessionId) const
{
    return TcpConnectionList(m_connectionsByUserSessionId.values(userSessionId));
}

void TcpConnectionPool::onUserSessionIdSet(TcpConnection *signalSender)
{
    // Indexed before the signal, so a receiver that looks the session up finds this connection
    // first.
    m_connectionsByUserSessionId.insert(signalSender->userSessionId(), signalSender);
    emit userSessionIdSet(signalSender);
}

void TcpConnectionPool::onUserSessionIdCleared(TcpConnection *signalSender, const QByteArray &oldUserSessionId)
{
    // Removes by key and value, so other connections of the same session stay indexed.
    m_connectionsByUserSessionId.remove(oldUserSessionId, signalSender);
}

void TcpConnectionPool::onConnectionIsAboutToBeDestroyed(TcpConnection *connection)
{
    emit connectionIsAboutToBeDestroyed(connection);
    const auto byId = m_connectionsById.constFind(connection->id());
    // An entry that has come to point to another connection under the same id is left alone.
    if (byId != m_connectionsById.constEnd() && byId.value() == connection)
        m_connectionsById.erase(byId);
    if (!connection->userSessionId().isEmpty())
        m_connectionsByUserSessionId.remove(connection->userSessionId(), connection);
    emit connectionDestroyed();
}
