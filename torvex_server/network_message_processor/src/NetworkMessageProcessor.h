#pragma once

#include "Permission.h"
#include "RequestResult.h"
#include "core/NetworkMessage.h"
#include "core/Request.h"

#include <QByteArray>
#include <QObject>

#include <functional>

class RequestHandler;
class TcpConnection;
class TorvexServer;

namespace network_message_processor_impl {
class NetworkMessageProcessorImpl;
}

// Request processing as the server application and the Web API see it: takes every message of a native client
// (connect the server's networkMessage to onNetworkMessage), and lends the Web API its permission check and its
// two handler factories. The implementation is a child of the same parent, not of this object.
class NetworkMessageProcessor : public QObject
{
    Q_OBJECT

public:
    using PermissionDecider = std::function<Permission(const client_server_protocol::NetworkMessage &, qint64)>;
    // Nanoseconds on a monotonic clock.
    using StatsClock = qint64 (*)();

    NetworkMessageProcessor(TorvexServer *server, QObject *parent);

    TorvexServer *server() const { return m_server; }

    // The decision for a known user; a denial is logged with a warning.
    Permission checkPermission(const client_server_protocol::NetworkMessage &networkMessage, qint64 userId);
    // The handler of a request that needs no login, with no connection; null for any other type.
    RequestHandler *createPreLoginRequestHandler(const client_server_protocol::Request &request);
    // The handler of a logged-in user's request, with no connection; null for a type without one.
    RequestHandler *createRequestHandler(const client_server_protocol::Request &request, qint64 userId,
                                         const QByteArray &userSessionId);

    // Decides in place of the permission checker; null restores the checker.
    void setPermissionDecider(const PermissionDecider &decider);
    // Times the processing by another clock; null restores the system's.
    void setStatsClock(StatsClock clock);

public slots:
    void onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage, TcpConnection *connection);

public:
    // Reserved for requests answered without a session; none is supported.
    Q_INVOKABLE RequestResult handleStatelessRequest(const client_server_protocol::Request &request, qint64 userId);

private:
    TorvexServer *const m_server;
    network_message_processor_impl::NetworkMessageProcessorImpl *const m_impl;
};
