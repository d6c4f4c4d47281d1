/*
 * Takes each message of a client connection through a fixed series of gates to the code that
 * serves it. A request is first offered to the pre-login handlers; whatever they don't take needs
 * a session, then has its id lists checked, then its permission, and ends at a post-login handler
 * or, failing that, a relay. The gate that stops a message also answers it, so nothing further
 * down runs. Storage exceptions travel up to the outermost method, which also brackets the whole
 * path with the time measurement.
 */
#include "impl/NetworkMessageProcessorImpl.h"

#include "Engine.h"
#include "RequestHandler.h"
#include "StorageException.h"
#include "TcpConnection.h"
#include "UserEngine.h"
#include "core/Response.h"
#include "impl/MessageRelays.h"
#include "impl/NetworkMessageProcessorStats.h"
#include "impl/PermissionChecker.h"
#include "impl/RequestHandlerFactories.h"
#include "impl/UniqueIdLists.h"
#include "messages/connection/ServerErrorEvent.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionExpirer.h"
#include "sessions/UserSessionPool.h"
#include "users/User.h"

#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::NetworkMessage;
using client_server_protocol::Request;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::ServerErrorEvent;

// The stats object is a QObject child and goes away with the processor. The decider starts empty,
// so permission questions go to PermissionChecker until one is set.
NetworkMessageProcessorImpl::NetworkMessageProcessorImpl(TorvexServer *server, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_stats(new NetworkMessageProcessorStats(this))
{
}

// The stats keep a single start time, so calls must not nest: an inner call would overwrite the
// start of the outer one.
void NetworkMessageProcessorImpl::onNetworkMessage(const NetworkMessage &networkMessage, TcpConnection *connection)
{
    m_stats->onProcessingStarted();
    // A handler answers its own failure; what fails here is the check or a relay.
    try {
        processNetworkMessage(networkMessage, connection);
    } catch (const StorageException &exception) {
        // The type name goes to both log and client, the exception's own text only to the log.
        const QString typeName = networkMessage.type().name();
        qCritical().noquote() << QStringLiteral("Processing %1 failed: %2").arg(typeName, exception.toString());
        refuse(networkMessage, RequestHandler::failureText(typeName), connection);
    }
    // Reached after a caught storage failure as well, so failed messages count in the totals of
    // their type.
    m_stats->onProcessingFinished(networkMessage.type());
}

void NetworkMessageProcessorImpl::processNetworkMessage(const NetworkMessage &networkMessage,
                                                        TcpConnection *connection)
{
    if (networkMessage.isRequest()) {
        // A null handler sends the request on to the session route. No permission is checked on
        // this branch, since no user has been established yet.
        if (RequestHandler *const handler = createPreLoginRequestHandler(static_cast<const Request &>(networkMessage),
                                                                         m_server, connection->id())) {
            RequestHandler::startFor(handler, connection);
            return;
        }
    }

    UserSession *const session = m_server->userSessionPool()->userSessionById(connection->userSessionId());
    // Answered as an event even when the message is a request, unlike the refusals further down,
    // which go through refuse().
    if (!session) {
        sendServerError(connection, QStringLiteral("You need to login first to perform this action: ")
                                        + networkMessage.toString());
        return;
    }
    // Comes before the checks, so a message that is refused below still counts as access to the
    // session.
    session->expirer()->updateLastAccessTime();

    // Before the permission check, whose watchers read the engine once per id.
    const UniqueIdLists idLists(networkMessage);
    if (idLists.isRefused()) {
        qWarning().noquote() << QStringLiteral("Refused for user %1: %2").arg(session->userId()).arg(idLists.refusal());
        refuse(networkMessage, idLists.refusal(), connection);
        return;
    }
    // Everything below uses this message and no longer networkMessage, so that the permission is
    // decided on the same ids that the handler or relay then works with.
    const NetworkMessage &message = idLists.message();

    const Permission permission = checkPermission(message, session->userId());
    // checkPermission() has already logged the denial; only the answer is left to do.
    if (!permission.isGranted()) {
        refuse(message, permission.toString(), connection);
        return;
    }

    if (message.isRequest()) {
        if (RequestHandler *const handler =
                createPostLoginRequestHandler(static_cast<const Request &>(message), session->userId(),
                                              session->userSessionId(), m_server, connection->id())) {
            RequestHandler::startFor(handler, connection);
            return;
        }
    }
    // Last stop for non-requests and for requests without a handler. If no relay takes the type
    // either, the client gets its number.
    if (!MessageRelays::relay(message, m_server, session, connection))
        sendServerError(connection, QStringLiteral("Unhandled case: ") + QString::number(message.type().value()));
}

Permission NetworkMessageProcessorImpl::checkPermission(const NetworkMessage &networkMessage, qint64 userId) const
{
    // A decider that is set replaces the checker entirely; the two are never combined.
    const Permission permission = m_permissionDecider
                                      ? m_permissionDecider(networkMessage, userId)
                                      : PermissionChecker(userId, m_server->engine()).checkPermission(networkMessage);
    if (!permission.isGranted())
        logDenial(networkMessage, userId, permission);
    return permission;
}

void NetworkMessageProcessorImpl::sendServerError(TcpConnection *connection, const QString &explanation)
{
    connection->sendToClient(ServerErrorEvent(explanation));
}

void NetworkMessageProcessorImpl::refuse(const NetworkMessage &networkMessage, const QString &text,
                                         TcpConnection *connection)
{
    if (networkMessage.isRequest()) {
        const QSharedPointer<Response> response =
            Response::create(static_cast<const Request &>(networkMessage), ResponseError::commonError(text));
        // Without a response object for this request the text still reaches the client, as an
        // event.
        if (response) {
            connection->sendToClient(*response);
            return;
        }
    }
    sendServerError(connection, text);
}

void NetworkMessageProcessorImpl::logDenial(const NetworkMessage &networkMessage, qint64 userId,
                                            const Permission &permission) const
{
    const QString reason = permission.denialReason();
    // The three texts go into one arg() call, which fills all places in one pass, so a '%1' inside
    // a user name is not taken for a placeholder.
    qWarning().noquote() << QStringLiteral("Permission denied, operation '%1', user '%2', denial reason: '%3'")
                                .arg(networkMessage.type().name(),
                                     m_server->engine()->userEngine()->findUserByUserId(userId).userName(),
                                     reason.isEmpty() ? QStringLiteral("Not specified") : reason);
}

} // namespace network_message_processor_impl
