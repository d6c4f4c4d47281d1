/*
 * Takes connected sockets and gives each its own handler, whose requests are re-emitted as the
 * server's httpRequest signal. The virtual methods supply defaults that a subclass can override:
 * plain sessions, contexts, one body limit and no held bodies. Ready responses go through
 * passResponse, which leaves the moment of writing to a gate if one is set.
 */
#include "HttpServer.h"

#include "HttpRequestContext.h"
#include "HttpSession.h"
#include "HttpSessionPool.h"
#include "impl/ServerSocketHandler.h"

#include <QTcpSocket>

#include <utility>

HttpServer::HttpServer(QObject *parent)
    : QObject(parent)
    , m_sessionPool(new HttpSessionPool(this))
{
}

HttpSession *HttpServer::createHttpSession()
{
    // Made without a parent: the caller owns it until a pool takes it.
    return new HttpSession;
}

HttpRequestContext *HttpServer::createHttpRequestContext(HttpRequest *request)
{
    return new HttpRequestContext(this, request, this);
}

qint64 HttpServer::requestBodyLimit(HttpRequestMethod, const QString &, const HttpHeaders &, const QHostAddress &)
{
    return maximumRequestBodySize;
}

bool HttpServer::holdsRequestBody(HttpRequestMethod, const QString &, const HttpHeaders &, const QHostAddress &)
{
    return false;
}

void HttpServer::passResponse(HttpRequestContext *context, std::function<void()> write) const
{
    // The gate receives the writing itself and must run it, or the response is not written.
    if (m_responseGate)
        m_responseGate(context, std::move(write));
    else
        write();
}

void HttpServer::handleIncomingConnection(QTcpSocket *socket)
{
    if (!socket)
        return;
    auto *const handler = new http_server_core_impl::ServerSocketHandler(this, socket);
    connect(handler, &http_server_core_impl::ServerSocketHandler::httpRequest, this, &HttpServer::httpRequest);
}
