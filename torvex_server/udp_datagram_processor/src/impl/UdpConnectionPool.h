#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QObject>

namespace udp_datagram_processor_impl {

struct UdpConnection;

// Owns the UDP connection of every user session and finds it by session id, id hash or user. A connection is
// in all three tables or in none.
class UdpConnectionPool : public QObject
{
public:
    explicit UdpConnectionPool(QObject *parent = nullptr);
    ~UdpConnectionPool() override;

    void createUdpConnection(qint64 userId, const QByteArray &userSessionId, const QByteArray &userSessionIdHash);
    void deleteUdpConnectionByUserSessionId(const QByteArray &userSessionId);

    UdpConnection *udpConnectionByUserSessionId(const QByteArray &userSessionId) const;
    UdpConnection *udpConnectionByUserSessionIdHash(const QByteArray &userSessionIdHash) const;
    QList<UdpConnection *> udpConnectionsByUserId(qint64 userId) const;
    // The same connections in the same order, without building a list: read once per relayed frame. The
    // multi-hash's iterator, stepping past a user's last connection, scans on to the next occupied bucket, so
    // the user's connections are counted first and the walk stops at the last one.
    template <typename Visit>
    void forEachUdpConnectionOfUser(qint64 userId, Visit visit) const
    {
        qsizetype remaining = m_udpConnectionsByUserId.count(userId);
        for (auto it = m_udpConnectionsByUserId.constFind(userId); remaining > 0; --remaining) {
            visit(it.value());
            if (remaining > 1)
                ++it;
        }
    }

private:
    QMultiHash<qint64, UdpConnection *> m_udpConnectionsByUserId;
    QHash<QByteArray, UdpConnection *> m_udpConnectionByUserSessionId;
    QHash<QByteArray, UdpConnection *> m_udpConnectionByUserSessionIdHash;
};

} // namespace udp_datagram_processor_impl
