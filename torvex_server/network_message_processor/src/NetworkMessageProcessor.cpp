/*
 * Passes the application's calls through to the objects that do the work. Messages, permission
 * checks and the two setters go to the one implementation object, while handlers for callers
 * without a connection come straight from the factory functions. Nothing in this class calls
 * checkPermission before creating a handler, so a caller that needs the decision asks for it
 * separately.
 */
#include "NetworkMessageProcessor.h"

#include "TcpConnection.h"
#include "impl/NetworkMessageProcessorImpl.h"
#include "impl/NetworkMessageProcessorStats.h"
#include "impl/RequestHandlerFactories.h"

#include <QMetaType>

using client_server_protocol::NetworkMessage;
using client_server_protocol::Request;
using network_message_processor_impl::NetworkMessageProcessorImpl;

// Given a parent, the implementation outlives this object when this one is deleted alone, and goes
// only with that parent.
NetworkMessageProcessor::NetworkMessageProcessor(TorvexServer *server, QObject *parent)
    : QObject(parent)
    , m_server(server)
    // Without a parent the implementation would be nobody's.
    , m_impl(new NetworkMessageProcessorImpl(server, parent ? parent : this))
{
    // A queued connection to onNetworkMessage can carry the pointer only if Qt knows its type
    // under this name.
    qRegisterMetaType<TcpConnection *>("TcpConnection*");
}

Permission NetworkMessageProcessor::checkPermission(const NetworkMessage &networkMessage, qint64 userId)
{
    return m_impl->checkPermission(networkMessage, userId);
}

RequestHandler *NetworkMessageProcessor::createPreLoginRequestHandler(const Request &request)
{
    return network_message_processor_impl::createPreLoginRequestHandler(request, m_server, QByteArray());
}

RequestHandler *NetworkMessageProcessor::createRequestHandler(const Request &request, qint64 userId,
                                                              const QByteArray &userSessionId)
{
    return network_message_processor_impl::createPostLoginRequestHandler(request, userId, userSessionId, m_server,
                                                                         QByteArray());
}

void NetworkMessageProcessor::setPermissionDecider(const PermissionDecider &decider)
{
    m_impl->setPermissionDecider(decider);
}

void NetworkMessageProcessor::setStatsClock(StatsClock clock)
{
    m_impl->stats()->setClock(clock);
}

void NetworkMessageProcessor::onNetworkMessage(const NetworkMessage &networkMessage, TcpConnection *connection)
{
    m_impl->onNetworkMessage(networkMessage, connection);
}

RequestResult NetworkMessageProcessor::handleStatelessRequest(const Request &, qint64)
{
    // The response stays null, so a caller has to look at the error text.
    return RequestResult{{}, QStringLiteral("Unsupported")};
}
