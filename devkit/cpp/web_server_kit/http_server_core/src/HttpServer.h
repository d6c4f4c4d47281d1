#pragma once

#include "HttpHeaders.h"
#include "HttpRequestMethod.h"
#include "HttpServerTimeouts.h"

#include <QObject>

#include <functional>

class HttpRequest;
class HttpRequestContext;
class HttpSession;
class HttpSessionPool;
class QHostAddress;
class QTcpSocket;

// The HTTP/1.1 server core. It does not listen: connections, plain or TLS, are handed to
// handleIncomingConnection, and from then on the server owns them. Every complete request is announced by
// httpRequest; the receiver fills the context's response and declares it ready. Responses go out whole, in the
// order of their requests. A response declared ready passes the server's gate before a byte of it is written.
class HttpServer : public QObject
{
    Q_OBJECT

public:
    // The largest body of known length that any request may carry.
    static constexpr qint64 maximumRequestBodySize = 209715200;

    // Runs the given writing of the context's ready response, at once or later; what it is given later runs
    // after it.
    using ResponseGate = std::function<void(HttpRequestContext *context, std::function<void()> write)>;

    explicit HttpServer(QObject *parent = nullptr);

    virtual HttpSession *createHttpSession();
    // A context, child of the server, holding the request.
    virtual HttpRequestContext *createHttpRequestContext(HttpRequest *request);
    // The largest body that a request to the path may carry, asked before any body byte is read; a longer one
    // ends the connection. 0: no body at all.
    virtual qint64 requestBodyLimit(HttpRequestMethod method, const QString &path, const HttpHeaders &headers,
                                    const QHostAddress &peerAddress);
    // Whether an admitted body waits unread until the request's receiver asks for it (HttpRequest::readHeldBody):
    // the request is then announced at the end of its head, e.g. so that a password is checked before an upload
    // writes a byte to disk.
    virtual bool holdsRequestBody(HttpRequestMethod method, const QString &path, const HttpHeaders &headers,
                                  const QHostAddress &peerAddress);

    HttpSessionPool *sessionPool() const { return m_sessionPool; }
    const HttpServerTimeouts &timeouts() const { return m_timeouts; }
    // Applies to connections handed over from then on.
    void setTimeouts(const HttpServerTimeouts &timeouts) { m_timeouts = timeouts; }
    // Without one, a ready response is written at once; e.g. an application whose answers tell of stored data
    // lets them go only once that data is stored.
    void setResponseGate(ResponseGate gate) { m_responseGate = std::move(gate); }
    // Runs the writing through the gate.
    void passResponse(HttpRequestContext *context, std::function<void()> write) const;

signals:
    void httpRequest(HttpRequestContext *ctx);

public slots:
    // Takes the connected socket over; it must live on the server's thread. Bytes already waiting are parsed.
    void handleIncomingConnection(QTcpSocket *socket);

private:
    HttpSessionPool *m_sessionPool;
    HttpServerTimeouts m_timeouts;
    ResponseGate m_responseGate;
};
