#pragma once

#include "HttpRequestProcessor.h"
#include "impl/JsonRequestHandler.h"

class HttpRequestContext;
class HttpServer;

namespace http_request_processor_impl {

class SocketTypeDetector;
class UserAuthResult;
class UserAuthenticator;
class WebSocketServer;
class WebApiRoute;

// Sorts the server's HTTP sockets into event streams and plain HTTP, adds the headers every answer carries,
// and runs the Web API's routes: login without authentication, every other one after it.
class HttpRequestProcessorImpl : public HttpRequestProcessor
{
    Q_OBJECT

public:
    static constexpr QStringView EventsPath = u"/api/v1/events";

    HttpRequestProcessorImpl(TorvexServer *server, NetworkMessageProcessor *networkMessageProcessor,
                             const QString &webRootDir, QObject *parent);

    void onHttpRequest(QTcpSocket *socket) override;

    HttpServer *httpServer() const { return m_httpServer; }
    WebSocketServer *webSocketServer() const { return m_webSocketServer; }
    // Replaces the network message processor's handler factories for every route from then on.
    void setProtocolHandlerMaker(const JsonRequestHandler::ProtocolHandlerMaker &maker)
    {
        m_protocolHandlerMaker = maker;
    }

private:
    void onHttpServerRequest(HttpRequestContext *context);
    void processApiRequest(HttpRequestContext *context);
    void processAuthenticatedApiRequest(HttpRequestContext *context, const UserAuthResult &authResult);
    void routeAuthenticatedApiRequest(HttpRequestContext *context, const UserAuthResult &authResult);
    void processStaticFileRequest(HttpRequestContext *context);
    void sendFileFromWebRootDir(HttpRequestContext *context, const QString &path);
    static void sendFileFromResources(HttpRequestContext *context, const QString &path);
    static void initResources();
    static QByteArray toHtmlPage(const QString &text);
    void start(JsonRequestHandler *handler, qint64 userId, const QByteArray &userSessionId,
               HttpRequestContext *context);

    NetworkMessageProcessor *const m_networkMessageProcessor;
    const QString m_webRootDir;
    HttpServer *const m_httpServer;
    UserAuthenticator *const m_userAuthenticator;
    WebSocketServer *const m_webSocketServer;
    SocketTypeDetector *const m_socketTypeDetector;
    JsonRequestHandler::ProtocolHandlerMaker m_protocolHandlerMaker;
};

} // namespace http_request_processor_impl
