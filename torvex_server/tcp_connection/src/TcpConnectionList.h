#pragma once

#include "core/NetworkMessage.h"

#include <QByteArray>
#include <QList>

class TcpConnection;

// A group of connections as the server passes them around, for instance the audience of one event. It may
// hold null pointers and duplicates; its operations log and skip both.
class TcpConnectionList : public QList<TcpConnection *>
{
public:
    static constexpr qint16 MinClientProtocolVersion = 0;
    static constexpr qint16 MaxClientProtocolVersion = 32767;

    using QList<TcpConnection *>::QList;
    TcpConnectionList() = default;
    TcpConnectionList(const QList<TcpConnection *> &connections) : QList<TcpConnection *>(connections) {}

    // The connections whose client version lies in minimum..maximum (both included), each once, in the order
    // of first appearance.
    TcpConnectionList allByClientProtocolVersionRange(qint16 minimum, qint16 maximum) const;
    // Drops the null entries and the connections bound to the session.
    void removeAllByUserSessionId(const QByteArray &userSessionId);
    // The message to each connection whose client has completed its handshake, once.
    void sendToClients(const client_server_protocol::NetworkMessage &networkMessage) const;
    // The message to every entry as it stands, duplicates and clients before their handshake included;
    // null entries are skipped.
    void sendToEach(const client_server_protocol::NetworkMessage &networkMessage) const;
};
