/*
 * Keeps heap-allocated connections under three keys that change together: creation fills the
 * tables, deletion clears them before the object is freed. The session id is the leading key,
 * tested for duplicates and used to delete. The look-ups hand out pointers that the pool still
 * owns, so they must not be kept past the session's deletion.
 */
#include "impl/UdpConnectionPool.h"

#include "impl/UdpConnection.h"

#include <QtDebug>

namespace udp_datagram_processor_impl {

UdpConnectionPool::UdpConnectionPool(QObject *parent)
    : QObject(parent)
{
}

UdpConnectionPool::~UdpConnectionPool()
{
    // One table is enough: the others point to the same objects, and deleting through them too
    // would free those twice.
    qDeleteAll(m_udpConnectionByUserSessionId);
}

void UdpConnectionPool::createUdpConnection(qint64 userId, const QByteArray &userSessionId,
                                            const QByteArray &userSessionIdHash)
{
    if (m_udpConnectionByUserSessionId.contains(userSessionId)) {
        qCritical("This UdpConnectionPool contains UdpConnection with given userSessionId");
        return;
    }
    auto *const connection = new UdpConnection(userId, userSessionId, userSessionIdHash);
    m_udpConnectionsByUserId.insert(userId, connection);
    m_udpConnectionByUserSessionId.insert(userSessionId, connection);
    m_udpConnectionByUserSessionIdHash.insert(userSessionIdHash, connection);
}

void UdpConnectionPool::deleteUdpConnectionByUserSessionId(const QByteArray &userSessionId)
{
    UdpConnection *const connection = m_udpConnectionByUserSessionId.take(userSessionId);
    if (!connection) {
        qCritical("UdpConnection not found by userSessionId");
        return;
    }
    m_udpConnectionByUserSessionIdHash.remove(connection->m_userSessionIdHash);
    // Removing by key and value leaves the user's other sessions in place; the key alone would
    // drop them all.
    m_udpConnectionsByUserId.remove(connection->m_userId, connection);
    delete connection;
}

UdpConnection *UdpConnectionPool::udpConnectionByUserSessionId(const QByteArray &userSessionId) const
{
    return m_udpConnectionByUserSessionId.value(userSessionId);
}

UdpConnection *UdpConnectionPool::udpConnectionByUserSessionIdHash(const QByteArray &userSessionIdHash) const
{
    return m_udpConnectionByUserSessionIdHash.value(userSessionIdHash);
}

QList<UdpConnection *> UdpConnectionPool::udpConnectionsByUserId(qint64 userId) const
{
    return m_udpConnectionsByUserId.values(userId);
}

} // namespace udp_datagram_processor_impl
