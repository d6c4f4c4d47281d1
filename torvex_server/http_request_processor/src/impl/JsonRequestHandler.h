#pragma once

#include "HttpRequestContext.h"
#include "core/Request.h"
#include "core/Response.h"
#include "impl/JsonResponse.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <functional>

class NetworkMessageProcessor;
class RequestHandler;
class TorvexServer;

namespace http_request_processor_impl {

// The base of the Web API's routes: turns the HTTP request into a protocol request, lets the protocol's own
// handler answer it as for a native client, and turns that response into the JSON answer. One object per
// request, without parent; it deletes itself once it has answered, writing only while the context lives.
class JsonRequestHandler : public QObject
{
public:
    // Makes the handler of a request that passed the permission check: by default the network message
    // processor's factory for the login state.
    using ProtocolHandlerMaker = std::function<RequestHandler *(const client_server_protocol::Request &request,
                                                                qint64 userId, const QByteArray &userSessionId)>;

    JsonRequestHandler();

    // User -1 for a caller that has not logged in.
    void init(qint64 userId, const QByteArray &userSessionId, HttpRequestContext *context,
              NetworkMessageProcessor *networkMessageProcessor);
    void setProtocolHandlerMaker(const ProtocolHandlerMaker &maker) { m_protocolHandlerMaker = maker; }

    virtual void process();
    // Owned by the caller; null when the HTTP request makes no protocol request.
    virtual client_server_protocol::Request *createRequest();
    virtual QJsonObject responseToJson(const client_server_protocol::Response &response);
    virtual JsonResponse responseToBody(const client_server_protocol::Response &response);
    // Takes the response over, answers and ends the handler.
    virtual void finish(client_server_protocol::Response *response);

    // A protocol handler ready to start, with the caller's address; null (logged) when the user may not make the
    // request or no handler answers its type.
    RequestHandler *tryCreateRequestHandler(const client_server_protocol::Request &request,
                                            const QByteArray &userSessionId);

    qint64 userId() const { return m_userId; }
    const QByteArray &userSessionId() const { return m_userSessionId; }
    // Null once the HTTP server has dropped the request, for one when its connection closed.
    HttpRequestContext *context() const { return m_context.data(); }
    TorvexServer *server() const;
    // Writes the answer while the context lives; a gone client's answer is dropped. The answer of a request that
    // may write waits for the turn's COMMIT, and becomes a 500 with notStoredText when that COMMIT fails.
    void write(const JsonResponse &jsonResponse);

    static const QString &notStoredText();

private:
    qint64 m_userId = -1;
    QByteArray m_userSessionId;
    QPointer<HttpRequestContext> m_context;
    NetworkMessageProcessor *m_networkMessageProcessor = nullptr;
    ProtocolHandlerMaker m_protocolHandlerMaker;
};

} // namespace http_request_processor_impl
