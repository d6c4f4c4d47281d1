/*
 * Runs one Web API request through the protocol's handlers. After init, process asks the subclass
 * for a protocol request, gets a permitted handler for it and starts it; the handler's signal
 * leads to finish, which converts the response and hands it to write. Subclasses step in at
 * createRequest, responseToJson, responseToBody or finish. Each way out of process and finish
 * schedules the object's deletion, and write decides whether the answer goes out at once or waits
 * for storage.
 */
#include "impl/JsonRequestHandler.h"

#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "NetworkMessageProcessor.h"
#include "RequestHandler.h"
#include "StorageException.h"
#include "impl/StoredChangeWaiter.h"
#include "server/TorvexServer.h"

#include <QAbstractSocket>
#include <QtDebug>

#include <memory>

namespace http_request_processor_impl {

using client_server_protocol::Request;
using client_server_protocol::Response;

JsonRequestHandler::JsonRequestHandler() = default;

void JsonRequestHandler::init(qint64 userId, const QByteArray &userSessionId, HttpRequestContext *context,
                              NetworkMessageProcessor *networkMessageProcessor)
{
    m_userId = userId;
    m_userSessionId = userSessionId;
    m_context = context;
    m_networkMessageProcessor = networkMessageProcessor;
}

void JsonRequestHandler::process()
{
    // Owned here and deleted when process returns, whichever way it leaves.
    const std::unique_ptr<Request> request(createRequest());
    if (!request) {
        // With no error text, the body holds only "httpStatusCode": 400.
        write(JsonResponse(HttpResponseStatusCode(400), QString()));
        deleteLater();
        return;
    }
    RequestHandler *const handler = tryCreateRequestHandler(*request, m_userSessionId);
    if (!handler) {
        write(JsonResponse::internalServerError(QStringLiteral("Cannot create RequestHandler for ")
                                                + request->type().name()));
        deleteLater();
        return;
    }
    // Connected before start, because the answer may come during that call. With this object as
    // receiver, the connection ends when it is destroyed.
    connect(handler, &RequestHandler::responseCreated, this, [this](Response *response) { finish(response); });
    // A write the database refuses at once (busy, locked) throws out of the protocol handler, which then never
    // answers: the Web client hears that nothing was stored.
    try {
        handler->start();
    } catch (const StorageException &exception) {
        qCritical() << exception.toString();
        // No response will arrive to lead to finish, so both handlers are disposed of here.
        handler->deleteLater();
        write(JsonResponse::internalServerError(notStoredText()));
        deleteLater();
    }
}

// A route that does not override this is answered with 400.
Request *JsonRequestHandler::createRequest()
{
    return nullptr;
}

QJsonObject JsonRequestHandler::responseToJson(const Response &)
{
    return QJsonObject();
}

// Routes that only need members in a successful answer override responseToJson; those that choose
// the status themselves override this.
JsonResponse JsonRequestHandler::responseToBody(const Response &response)
{
    return JsonResponse(responseToJson(response));
}

// The body is built before the response is deleted, since the conversion reads from it.
// deleteLater waits for the event loop, so write can still use the members.
void JsonRequestHandler::finish(Response *response)
{
    const JsonResponse body = responseToBody(*response);
    delete response;
    deleteLater();
    write(body);
}

RequestHandler *JsonRequestHandler::tryCreateRequestHandler(const Request &request, const QByteArray &userSessionId)
{
    if (!m_networkMessageProcessor)
        return nullptr;
    // Before login there is no user whose permissions could be checked.
    if (m_userId != -1) {
        const Permission permission = m_networkMessageProcessor->checkPermission(request, m_userId);
        if (!permission.isGranted()) {
            qCritical().noquote() << "Permission denied for" << request.type().name() << ";" << permission.toString();
            return nullptr;
        }
    }
    RequestHandler *handler = nullptr;
    // A maker that has been set replaces both factories, before and after login, but not the
    // permission check above.
    if (m_protocolHandlerMaker)
        handler = m_protocolHandlerMaker(request, m_userId, userSessionId);
    else if (m_userId == -1)
        handler = m_networkMessageProcessor->createPreLoginRequestHandler(request);
    else
        handler = m_networkMessageProcessor->createRequestHandler(request, m_userId, userSessionId);
    if (!handler) {
        qCritical().noquote() << "Cannot create RequestHandler for" << request.type().name();
        return nullptr;
    }
    // Without a connection, the login throttle knows the caller by the request's socket, and a login whose
    // client has left makes no session.
    if (HttpRequestContext *const context = m_context.data()) {
        handler->setRequester(context);
        // The cast gives null for a device that is not a network socket, and the peer address is
        // then left unset.
        if (const auto *const socket = qobject_cast<const QAbstractSocket *>(context->request()->socket()))
            handler->setPeerAddress(socket->peerAddress());
    }
    return handler;
}

TorvexServer *JsonRequestHandler::server() const
{
    return m_networkMessageProcessor ? m_networkMessageProcessor->server() : nullptr;
}

const QString &JsonRequestHandler::notStoredText()
{
    static const QString text = QStringLiteral("The change could not be stored.");
    return text;
}

void JsonRequestHandler::write(const JsonResponse &jsonResponse)
{
    // The client may have gone while the protocol handler worked; the answer is then dropped.
    HttpRequestContext *const context = m_context.data();
    if (!context)
        return;
    TorvexServer *const torvexServer = server();
    // Only a success of a request that may write tells of a stored change.
    if (!torvexServer || !jsonResponse.isOk() || !httpRequestMethodHasBody(context->request()->method())) {
        jsonResponse.writeTo(context->response());
        return;
    }
    // The waiter goes with the context, so the context outlives whatever it runs.
    StoredChangeWaiter::whenStored(
        torvexServer, context, [context, jsonResponse] { jsonResponse.writeTo(context->response()); },
        [context] { JsonResponse::internalServerError(notStoredText()).writeTo(context->response()); });
}

} // namespace http_request_processor_impl
