/*
 * Small helpers for a user session: making its id, finding its timeout, describing it to clients
 * and passing on its UDP key. The two that need a connection reach it through the session's own
 * pool and take the first entry listed for the session id, so both act on the same connection.
 */
#include "sessions/UserSessionUtil.h"

#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "messages/connection/UdpCryptKeyChangedEvent.h"
#include "misc/RandomValues.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "sessions/UserSessionTimeouts.h"

#include <QHostAddress>

namespace {

constexpr int UserSessionIdSize = 32;

} // namespace

QByteArray newUserSessionId()
{
    return randomBytes(UserSessionIdSize);
}

qint64 userSessionTimeoutInMillis(ClientType clientType, const UserSessionTimeouts &timeouts)
{
    return timeouts.timeoutInMillis(clientType);
}

quint32 ipV4AddressOf(const QHostAddress &address)
{
    bool isIpV4 = false;
    const quint32 value = address.toIPv4Address(&isIpV4);
    return isIpV4 ? value : 0;
}

UserSessionInfo userSessionInfo(const UserSession *session)
{
    // Null is accepted here and gives a default info, while sendUdpCryptKeyChangedEvent needs a
    // real session.
    if (!session)
        return UserSessionInfo();
    const TcpConnectionList connections =
        session->pool()->tcpConnectionPool()->connectionsByUserSessionId(session->userSessionId());
    // Address 0 has two causes: the session has no connection, or its peer address has no IPv4
    // form.
    const quint32 address = connections.isEmpty() ? 0 : ipV4AddressOf(connections.first()->peerAddress());
    return UserSessionInfo(session->userSessionIdHash(), session->createdUtcInMillis(), address,
                           session->clientType());
}

void sendUdpCryptKeyChangedEvent(const UserSession *session)
{
    const TcpConnectionList connections =
        session->pool()->tcpConnectionPool()->connectionsByUserSessionId(session->userSessionId());
    if (!connections.isEmpty())
        connections.first()->sendToClient(client_server_protocol::UdpCryptKeyChangedEvent(session->udpCryptKey()));
}
