/*
 * Takes one request from its start to at most one answer and then to the handler's own deletion. A
 * synchronous handler passes through start and handle, an asynchronous one through finalize, and a
 * failing one through failOn and fail. These paths share giveAway, which picks the receiver of the
 * response, and end, which sets m_hasEnded. Once that flag is set, finalize drops a late response
 * and fail does nothing.
 */
#include "RequestHandler.h"

#include "StorageException.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "core/Request.h"
#include "messages/connection/ServerErrorEvent.h"
#include "server/TorvexServer.h"
#include "sessions/UserSessionPool.h"

#include <QMetaMethod>
#include <QtDebug>

#include <exception>

using client_server_protocol::Request;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::ServerErrorEvent;

RequestHandler::RequestHandler() = default;

// Only ids are kept for the session and, here, the connection, so each accessor looks them up anew
// and may return null later in the handler's life.
void RequestHandler::init(qint64 userId, TorvexServer *server, const QByteArray &connectionId,
                          const QByteArray &userSessionId)
{
    m_userId = userId;
    m_server = server;
    m_connectionId = connectionId;
    m_userSessionId = userSessionId;
}

void RequestHandler::start()
{
    if (Response *const response = handle())
        giveAway(response);
    // Not reached when handle throws: under startFor, complete catches the exception and fail ends
    // the handler instead.
    end();
}

void RequestHandler::startFor(RequestHandler *handler, TcpConnection *connection)
{
    handler->m_connection = connection;
    handler->m_isForConnection = true;
    // While this is set, end only records that the handler is finished, because start is still
    // running on it and the deletion follows below.
    handler->m_isStartedByCaller = true;
    handler->complete([handler] { handler->start(); });
    // Cleared before the check, so that a handler still waiting for its work schedules its own
    // deletion when it ends later.
    handler->m_isStartedByCaller = false;
    if (handler->m_hasEnded)
        delete handler;
}

Response *RequestHandler::handle()
{
    return nullptr;
}

UserSession *RequestHandler::userSession() const
{
    if (!m_server || m_userSessionId.isEmpty())
        return nullptr;
    return m_server->userSessionPool()->userSessionById(m_userSessionId);
}

TcpConnection *RequestHandler::tcpConnection() const
{
    // The connection it was started for is its own: no lookup by id.
    if (m_isForConnection)
        return m_connection.data();
    if (!m_server || m_connectionId.isEmpty())
        return nullptr;
    return m_server->tcpConnectionPool()->connectionById(m_connectionId);
}

bool RequestHandler::hasLostRequester() const
{
    if (!m_connectionId.isEmpty())
        return !tcpConnection();
    // An unset optional means there was nobody to lose; a set one whose pointer has become null
    // means the requester was destroyed.
    return m_requester && m_requester->isNull();
}

QObject *RequestHandler::requester() const
{
    if (!m_connectionId.isEmpty())
        return tcpConnection();
    return m_requester ? m_requester->data() : nullptr;
}

QHostAddress RequestHandler::peerAddress() const
{
    // A null address that was set counts as none, and the connection is asked instead.
    if (m_peerAddress && !m_peerAddress->isNull())
        return *m_peerAddress;
    const TcpConnection *const connection = tcpConnection();
    return connection ? connection->peerAddress() : QHostAddress();
}

RequestHandler *RequestHandler::owning(QObject *object)
{
    for (; object; object = object->parent()) {
        if (auto *const handler = qobject_cast<RequestHandler *>(object))
            return handler;
    }
    return nullptr;
}

void RequestHandler::finalize(Response *response)
{
    // A handler that failed answers no more: a routine it owns may still finish within the turn.
    if (m_hasEnded) {
        delete response;
        return;
    }
    giveAway(response);
    end();
}

void RequestHandler::fail(const QString &failure)
{
    if (m_hasEnded)
        return;
    const Request *const request = answeredRequest();
    const QString typeName = request ? request->type().name() : QStringLiteral("request");
    qCritical().noquote() << QStringLiteral("Handling %1 failed: %2").arg(typeName, failure);
    // The client gets only this general text, while the details of the failure stay in the log.
    // Without a request it reads "Internal server error while handling request."
    const QString text = failureText(typeName);
    const QSharedPointer<Response> response =
        request ? Response::create(*request, ResponseError::commonError(text)) : QSharedPointer<Response>();
    // The shared pointer deletes its response on return, whereas giveAway hands over a raw pointer
    // for good, hence the clone.
    if (response)
        giveAway(static_cast<Response *>(response->clone()));
    else if (TcpConnection *const connection = tcpConnection())
        connection->sendToClient(ServerErrorEvent(text));
    end();
}

void RequestHandler::failOn(const std::exception_ptr &exception)
{
    QString failure;
    try {
        std::rethrow_exception(exception);
    } catch (const StorageException &storageException) {
        failure = storageException.toString();
    } catch (const std::exception &otherException) {
        failure = QString::fromUtf8(otherException.what());
    }
    // A throw after the answer has nobody left to tell, but is not lost from the log.
    if (m_hasEnded)
        qCritical().noquote() << QStringLiteral("Completing an answered request failed: %1").arg(failure);
    else
        fail(failure);
}

QString RequestHandler::failureText(const QString &typeName)
{
    return QStringLiteral("Internal server error while handling %1.").arg(typeName);
}

void RequestHandler::giveAway(Response *response)
{
    // A handler with nothing to answer.
    if (!response)
        return;
    // Tests the flag and not the pointer: once the connection has gone the pointer is null, and
    // the response must be deleted here, not offered through the signal.
    if (m_isForConnection) {
        if (m_connection)
            m_connection->sendToClientWithDeletion(response);
        else
            delete response;
        return;
    }
    static const QMetaMethod responseCreatedSignal = QMetaMethod::fromSignal(&RequestHandler::responseCreated);
    // Emitting to no receiver would leak the response. Connect a single receiver, since each one
    // would take over the same pointer.
    if (isSignalConnected(responseCreatedSignal))
        emit responseCreated(response);
    else
        delete response;
}

void RequestHandler::end()
{
    m_hasEnded = true;
    // Deferred because end can run inside the handler's own methods, which must return before the
    // object goes.
    if (!m_isStartedByCaller)
        deleteLater();
}
