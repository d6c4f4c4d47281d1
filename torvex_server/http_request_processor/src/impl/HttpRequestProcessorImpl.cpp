#include "impl/HttpRequestProcessorImpl.h"

#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "impl/GetRoomsJsonRequestHandler.h"
#include "impl/GetServerHealthJsonRequestHandler.h"
#include "impl/GetStatusJsonRequestHandler.h"
#include "impl/GetTextMessagesJsonRequestHandler.h"
#include "impl/GetUsersJsonRequestHandler.h"
#include "impl/PostLoginJsonRequestHandler.h"
#include "impl/PostLogoutJsonRequestHandler.h"
#include "impl/PostTextMessageJsonRequestHandler.h"
#include "impl/SocketTypeDetector.h"
#include "impl/UserAuthenticator.h"
#include "impl/WebApiHttpServer.h"
#include "impl/WebApiRoute.h"
#include "websockets/WebSocketServer.h"

#include <QPointer>
#include <QTcpSocket>

#include <array>

namespace http_request_processor_impl {

namespace {

using HandlerMaker = JsonRequestHandler *(*)();

template<class Handler>
JsonRequestHandler *makeHandler()
{
    return new Handler;
}

struct RouteRow
{
    const WebApiRoute &route;
    HandlerMaker make;
};

const WebApiRoute &loginRoute()
{
    static const WebApiRoute route(HttpRequestMethod::Post, QStringLiteral("^login$"));
    return route;
}

// The routes behind authentication, in the order they are tried.
const std::array<RouteRow, 7> &authenticatedRoutes()
{
    static const WebApiRoute serverHealth(HttpRequestMethod::Get, QStringLiteral("^server-health$"));
    static const WebApiRoute rooms(HttpRequestMethod::Get, QStringLiteral("^rooms$"));
    static const WebApiRoute users(HttpRequestMethod::Get, QStringLiteral("^users$"));
    static const WebApiRoute postMessage(HttpRequestMethod::Post, QStringLiteral("^rooms/\\d+/messages$"));
    static const WebApiRoute getMessages(HttpRequestMethod::Get, QStringLiteral("^rooms/\\d+/messages$"));
    static const WebApiRoute logout(HttpRequestMethod::Post, QStringLiteral("^logout$"));
    static const WebApiRoute status(HttpRequestMethod::Get, QStringLiteral("^status$"));
    static const std::array<RouteRow, 7> rows{{
        {serverHealth, &makeHandler<GetServerHealthJsonRequestHandler>},
        {rooms, &makeHandler<GetRoomsJsonRequestHandler>},
        {users, &makeHandler<GetUsersJsonRequestHandler>},
        {postMessage, &makeHandler<PostTextMessageJsonRequestHandler>},
        {getMessages, &makeHandler<GetTextMessagesJsonRequestHandler>},
        {logout, &makeHandler<PostLogoutJsonRequestHandler>},
        {status, &makeHandler<GetStatusJsonRequestHandler>},
    }};
    return rows;
}

} // namespace

HttpRequestProcessorImpl::HttpRequestProcessorImpl(TorvexServer *server,
                                                   NetworkMessageProcessor *networkMessageProcessor,
                                                   const QString &webRootDir, QObject *parent)
    : HttpRequestProcessor(parent)
    , m_networkMessageProcessor(networkMessageProcessor)
    , m_webRootDir(webRootDir)
    , m_httpServer(new WebApiHttpServer(this))
    , m_userAuthenticator(new UserAuthenticator(server, this))
    , m_webSocketServer(new WebSocketServer(server, this))
    , m_socketTypeDetector(new SocketTypeDetector(EventsPath.toString(), this))
{
    connect(m_httpServer, &HttpServer::httpRequest, this, &HttpRequestProcessorImpl::onHttpServerRequest);
    connect(m_socketTypeDetector, &SocketTypeDetector::newTcpSocketConnection, m_httpServer,
            &HttpServer::handleIncomingConnection);
    connect(m_socketTypeDetector, &SocketTypeDetector::newWebSocketConnection, m_webSocketServer,
            &WebSocketServer::handleConnection);
}

void HttpRequestProcessorImpl::onHttpRequest(QTcpSocket *socket)
{
    m_socketTypeDetector->handleSocket(socket);
}

void HttpRequestProcessorImpl::onHttpServerRequest(HttpRequestContext *context)
{
    HttpHeaders &headers = context->response()->headers();
    headers.setHeader(QStringLiteral("Access-Control-Allow-Origin"), QStringLiteral("*"));
    headers.setHeader(QStringLiteral("Access-Control-Allow-Headers"),
                      QStringLiteral("Authorization, Origin, X-Requested-With, Content-Type, Accept, X-Filter"));
    headers.setHeader(QStringLiteral("Access-Control-Allow-Methods"),
                      QStringLiteral("HEAD, GET, OPTIONS, POST, PUT, DELETE"));
    headers.setHeader(QStringLiteral("Cache-Control"), QStringLiteral("private, max-age=0, s-maxage=0, no-cache, no-store"));
    headers.removeHeader(QStringLiteral("Set-Cookie"));

    const HttpRequest *const request = context->request();
    if (request->method() == HttpRequestMethod::Options) {
        context->response()->sendMessageBody(QByteArray());
        return;
    }
    if (WebApiHttpServer::isApiPath(request->path()))
        processApiRequest(context);
    else
        processStaticFileRequest(context);
}

void HttpRequestProcessorImpl::processApiRequest(HttpRequestContext *context)
{
    context->response()->setContentType(QStringLiteral("application/json"));
    if (loginRoute().matches(*context->request())) {
        start(new PostLoginJsonRequestHandler, -1, QByteArray(), context);
        return;
    }
    const QPointer<HttpRequestContext> guard(context);
    m_userAuthenticator->authenticate(context, [this, guard](const UserAuthResult &authResult) {
        if (guard)
            processAuthenticatedApiRequest(guard, authResult);
    });
}

void HttpRequestProcessorImpl::processAuthenticatedApiRequest(HttpRequestContext *context,
                                                              const UserAuthResult &authResult)
{
    if (!authResult.isSuccess()) {
        authResult.writeTo(context->response());
        return;
    }
    for (const RouteRow &row : authenticatedRoutes()) {
        if (row.route.matches(*context->request())) {
            start(row.make(), authResult.user().userId(), authResult.userSessionId(), context);
            return;
        }
    }
    JsonResponse::badRequest(QStringLiteral("Wrong request path")).writeTo(context->response());
}

void HttpRequestProcessorImpl::processStaticFileRequest(HttpRequestContext *context)
{
    // The pages come with the file routes; till then every other path is not found.
    context->response()->setStatusCode(HttpResponseStatusCode(404));
    context->response()->sendMessageBody("Resource not found: " + context->request()->path().toUtf8());
}

void HttpRequestProcessorImpl::start(JsonRequestHandler *handler, qint64 userId, const QByteArray &userSessionId,
                                     HttpRequestContext *context)
{
    handler->init(userId, userSessionId, context, m_networkMessageProcessor);
    if (m_protocolHandlerMaker)
        handler->setProtocolHandlerMaker(m_protocolHandlerMaker);
    handler->process();
}

} // namespace http_request_processor_impl
