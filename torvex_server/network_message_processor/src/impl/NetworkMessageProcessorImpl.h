#pragma once

#include "Permission.h"
#include "core/NetworkMessage.h"
#include "core/Request.h"

#include <QObject>

#include <functional>

class TcpConnection;
class TorvexServer;

namespace network_message_processor_impl {

class NetworkMessageProcessorStats;

// The intake of every message of a native client: pre-login requests first, then the session of the
// connection, its touch, the permission, and the handler or relay of the message's type. Every answer goes to
// the connection; the synchronous part of the work is timed per type.
class NetworkMessageProcessorImpl : public QObject
{
public:
    using PermissionDecider = std::function<Permission(const client_server_protocol::NetworkMessage &, qint64)>;

    NetworkMessageProcessorImpl(TorvexServer *server, QObject *parent);

    TorvexServer *server() const { return m_server; }
    NetworkMessageProcessorStats *stats() const { return m_stats; }

    // A storage failure on the way to the handler or in a relay is answered as the request's error or a
    // ServerErrorEvent, under one Critical line.
    void onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage, TcpConnection *connection);
    void processNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage,
                               TcpConnection *connection);

    // Logs every denial with a warning.
    Permission checkPermission(const client_server_protocol::NetworkMessage &networkMessage, qint64 userId) const;
    // Decides in place of the permission checker; null restores the checker.
    void setPermissionDecider(const PermissionDecider &decider) { m_permissionDecider = decider; }

private:
    static void sendServerError(TcpConnection *connection, const QString &explanation);
    // The request's response carrying the text as its error, else a ServerErrorEvent with it.
    static void refuse(const client_server_protocol::NetworkMessage &networkMessage, const QString &text,
                       TcpConnection *connection);
    void logDenial(const client_server_protocol::NetworkMessage &networkMessage, qint64 userId,
                   const Permission &permission) const;

    TorvexServer *const m_server;
    NetworkMessageProcessorStats *const m_stats;
    PermissionDecider m_permissionDecider;
};

} // namespace network_message_processor_impl
