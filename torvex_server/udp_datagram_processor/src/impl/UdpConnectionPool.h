#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QObject>

#include <utility>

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
    using UserConnectionRange = std::pair<QMultiHash<qint64, UdpConnection *>::const_iterator,
                                          QMultiHash<qint64, UdpConnection *>::const_iterator>;
    // The same connections in the same order, without building a list: read once per relayed frame.
    UserConnectionRange udpConnectionRangeByUserId(qint64 userId) const
    {
        return m_udpConnectionsByUserId.equal_range(userId);
    }

private:
    QMultiHash<qint64, UdpConnection *> m_udpConnectionsByUserId;
    QHash<QByteArray, UdpConnection *> m_udpConnectionByUserSessionId;
    QHash<QByteArray, UdpConnection *> m_udpConnectionByUserSessionIdHash;
};

} // namespace udp_datagram_processor_impl
