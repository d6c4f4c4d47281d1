/*
 * Narrows a group of connections by client version or by session and hands groups to TcpConnection
 * for sending. The send to clients goes through the version filter, which also logs and skips
 * nulls and repeats; the send to each entry only drops nulls, unlogged. Only the removal by
 * session changes the list itself.
 */
#include "TcpConnectionList.h"

#include "TcpConnection.h"

#include <QSet>
#include <QtDebug>

namespace {

void logNullEntry()
{
    qCritical("The nullptr encountered while a Connection* expected.");
}

} // namespace

TcpConnectionList TcpConnectionList::allByClientProtocolVersionRange(qint16 minimum, qint16 maximum) const
{
    TcpConnectionList result;
    result.reserve(size());
    // A set, so that a list of thousands stays linear.
    QSet<const TcpConnection *> taken;
    taken.reserve(size());
    for (TcpConnection *const connection : *this) {
        if (!connection) {
            logNullEntry();
            continue;
        }
        // Only accepted connections enter the set. With the range 5..9 and the entries A (7), B
        // (3), A, B, the second A is logged, the second B just fails the range test again, and the
        // result is A.
        if (taken.contains(connection)) {
            qCritical("Duplicate connection encountered. Ignored.");
            continue;
        }
        const qint32 version = connection->clientProtocolVersion();
        if (version < qint32(minimum) || version > qint32(maximum))
            continue;
        taken.insert(connection);
        result.append(connection);
    }
    return result;
}

void TcpConnectionList::removeAllByUserSessionId(const QByteArray &userSessionId)
{
    removeIf([&userSessionId](const TcpConnection *connection) {
        if (!connection) {
            logNullEntry();
            return true;
        }
        // An empty id matches the connections whose own session id is empty.
        return connection->userSessionId() == userSessionId;
    });
}

void TcpConnectionList::sendToClients(const client_server_protocol::NetworkMessage &networkMessage) const
{
    const TcpConnectionList recipients =
        allByClientProtocolVersionRange(MinClientProtocolVersion, MaxClientProtocolVersion);
    TcpConnection::sendToEach(recipients, networkMessage);
}

void TcpConnectionList::sendToEach(const client_server_protocol::NetworkMessage &networkMessage) const
{
    QList<TcpConnection *> recipients = *this;
    recipients.removeAll(nullptr);
    TcpConnection::sendToEach(recipients, networkMessage);
}
