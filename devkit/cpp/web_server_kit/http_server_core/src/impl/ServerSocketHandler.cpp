#include "ServerSocketHandler.h"

#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "HttpRequestStreamReader.h"
#include "HttpResponseStreamWriter.h"
#include "HttpServer.h"
#include "TlsServerSocket.h"
#include "green_timer/GreenTimer.h"

#include <QTcpSocket>
#include <QTimer>
#include <QtDebug>

namespace http_server_core_impl {

ServerSocketHandler::ServerSocketHandler(HttpServer *server, QTcpSocket *socket)
    : m_server(server)
    , m_socket(socket)
    , m_reader(new HttpRequestStreamReader(
              socket,
              [server = QPointer<HttpServer>(server), peer = socket->peerAddress()](
                      HttpRequestMethod method, const QString &path, const HttpHeaders &headers) {
                  return server ? server->requestBodyLimit(method, path, headers, peer) : 0;
              },
              server->timeouts(), this))
    , m_writer(new HttpResponseStreamWriter(socket, server->timeouts().responseStallMillis, this))
    , m_idleTimer(new GreenTimer(this))
    , m_idleMillis(server->timeouts().idleMillis)
{
    m_reader->setBodyHold([server = QPointer<HttpServer>(server), peer = socket->peerAddress()](
                                  HttpRequestMethod method, const QString &path, const HttpHeaders &headers) {
        return server && server->holdsRequestBody(method, path, headers, peer);
    });
    socket->setParent(this);
    // TLS records stay in OpenSSL until read; a plain socket would otherwise buffer without bound.
    if (!qobject_cast<TlsServerSocket *>(socket))
        socket->setReadBufferSize(plainSocketReadBufferSize);
    // A TLS socket sends each write as its own record: without this a response's last piece waits for the
    // peer's delayed acknowledgement of the first, some 40 ms per keep-alive request.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QObject::destroyed, this, &QObject::deleteLater);
    connect(m_reader, &HttpRequestStreamReader::httpRequestReady, this,
            &ServerSocketHandler::onHttpRequestStreamReaderHttpRequestReady);
    connect(m_writer, &HttpResponseStreamWriter::finished, this,
            &ServerSocketHandler::onHttpResponseStreamWriterFinished);
    connect(m_reader, &HttpRequestStreamReader::error, this, &ServerSocketHandler::onHttpRequestStreamReaderError);
    connect(m_writer, &HttpResponseStreamWriter::error, this, &ServerSocketHandler::onHttpResponseStreamWriterError);
    connect(m_reader, &HttpRequestStreamReader::continueExpected, this,
            &ServerSocketHandler::onHttpRequestStreamReaderContinueExpected);
    connect(m_reader, &HttpRequestStreamReader::bodyRefused, this,
            &ServerSocketHandler::onHttpRequestStreamReaderBodyRefused);
    connect(m_reader, &HttpRequestStreamReader::timedOut, this, &ServerSocketHandler::closeConnection);
    connect(m_writer, &HttpResponseStreamWriter::timedOut, this, &ServerSocketHandler::closeConnection);
    connect(socket, &QIODevice::readyRead, this, &ServerSocketHandler::updateIdleTimer);
    m_idleTimer->setSingleShot(true);
    connect(m_idleTimer, &GreenTimer::timeout, this, &ServerSocketHandler::onIdleTimeout);
    if (socket->state() == QAbstractSocket::UnconnectedState && socket->bytesAvailable() == 0)
        closeConnection();
    else if (socket->bytesAvailable() == 0)
        updateIdleTimer();
}

ServerSocketHandler::~ServerSocketHandler()
{
    // The socket goes with the handler; its destruction must not schedule the handler's a second time.
    if (m_socket)
        disconnect(m_socket, nullptr, this, nullptr);
}

void ServerSocketHandler::onHttpRequestStreamReaderHttpRequestReady(HttpRequest *request)
{
    HttpRequestContext *const context = m_server ? m_server->createHttpRequestContext(request) : nullptr;
    if (!context) {
        delete request;
        closeConnection();
        return;
    }
    request->setParent(context);
    context->setParent(this);
    m_unanswered.append(context);
    connect(context, &HttpRequestContext::responseReady, this, &ServerSocketHandler::onHttpRequestContextResponseReady);
    pauseReadingWhileTooMuchIsHeld();
    updateIdleTimer();
    emit httpRequest(context);
}

void ServerSocketHandler::onHttpRequestContextResponseReady()
{
    auto *const context = qobject_cast<HttpRequestContext *>(sender());
    if (!context || m_ready.contains(context))
        return;
    // A response is declared ready once; a second declaration would write it twice.
    disconnect(context, &HttpRequestContext::responseReady, this,
               &ServerSocketHandler::onHttpRequestContextResponseReady);
    const auto markReady = [handler = QPointer<ServerSocketHandler>(this),
                            guard = QPointer<HttpRequestContext>(context)] {
        // The connection may have ended while the response waited at the gate.
        if (!handler || !guard)
            return;
        handler->m_ready.append(guard.data());
        handler->writeNextReadyResponse();
    };
    if (m_server)
        m_server->passResponse(context, markReady);
    else
        markReady();
}

void ServerSocketHandler::writeNextReadyResponse()
{
    if (m_closing || m_writer->isWriting() || !hasUnanswered() || !m_ready.contains(m_unanswered.constFirst().data()))
        return;
    if (!m_writer->writeResponse(m_unanswered.constFirst())) {
        qCritical() << "HttpResponseStreamWriter error occured.";
        closeConnection();
    }
}

void ServerSocketHandler::pauseReadingWhileTooMuchIsHeld()
{
    qint64 bodyBytes = 0;
    for (const QPointer<HttpRequestContext> &context : std::as_const(m_unanswered)) {
        if (context)
            bodyBytes += context->request()->messageBody().size();
    }
    m_reader->setPaused(m_unanswered.size() >= maximumUnansweredRequests || bodyBytes >= maximumUnansweredBodyBytes);
}

void ServerSocketHandler::onHttpResponseStreamWriterFinished(bool keepAliveConnection)
{
    if (!m_unanswered.isEmpty()) {
        m_ready.removeOne(m_unanswered.constFirst().data());
        m_unanswered.removeFirst();
    }
    if (m_closesOnceAnswered && !hasUnanswered()) {
        closeConnection();
        return;
    }
    if (!keepAliveConnection) {
        m_closing = true;
        m_reader->setPaused(true);
        if (m_socket)
            QTimer::singleShot(0, m_socket.data(), &QTcpSocket::close);
        return;
    }
    if (!m_closesOnceAnswered)
        pauseReadingWhileTooMuchIsHeld();
    writeNextReadyResponse();
    updateIdleTimer();
}

void ServerSocketHandler::onHttpRequestStreamReaderError()
{
    qCritical() << "HttpRequestStreamReader error occurred.";
    // The requests before the broken one were well formed: their answers go out first.
    if (hasUnanswered()) {
        m_closesOnceAnswered = true;
        m_reader->setPaused(true);
        return;
    }
    closeConnection();
}

void ServerSocketHandler::onHttpRequestStreamReaderBodyRefused()
{
    // The peer holds its body back for an answer: it gets a final one rather than a silent close. Behind answers
    // still due it would be read as theirs, so it is left out there.
    if (!m_closing && !hasUnanswered() && !m_writer->isWriting() && m_socket)
        m_socket->write("HTTP/1.1 413 Content Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    onHttpRequestStreamReaderError();
}

bool ServerSocketHandler::hasUnanswered()
{
    while (!m_unanswered.isEmpty() && !m_unanswered.constFirst())
        m_unanswered.removeFirst();
    return !m_unanswered.isEmpty();
}

void ServerSocketHandler::onHttpRequestStreamReaderContinueExpected()
{
    // Behind an answer still due, an interim one would be read as that answer's; the client then sends its body
    // after its own wait, as it does for a server that never sends one. A request announced with its body held
    // is the last one and has no answer yet.
    const bool heldOnly = m_unanswered.size() == 1 && m_unanswered.constFirst()
                          && m_unanswered.constFirst()->request()->isBodyHeld();
    if (m_closing || (!m_unanswered.isEmpty() && !heldOnly) || m_writer->isWriting() || !m_socket)
        return;
    m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
}

void ServerSocketHandler::onHttpResponseStreamWriterError()
{
    qCritical() << "HttpResponseStreamWriter error occured.";
    closeConnection();
}

void ServerSocketHandler::closeConnection()
{
    m_closing = true;
    m_reader->setPaused(true);
    m_idleTimer->stop();
    m_idleTimerRunning = false;
    if (!m_socket)
        return;
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        m_socket->deleteLater();
    else
        m_socket->close();
}

void ServerSocketHandler::updateIdleTimer()
{
    if (!m_closing && m_idleMillis > 0 && m_unanswered.isEmpty() && m_reader->isBetweenRequests()
        && (!m_socket || m_socket->bytesAvailable() == 0)) {
        if (!m_idleTimerRunning)
            m_idleTimer->startWithInterval(m_idleMillis);
        m_idleTimerRunning = true;
    } else if (m_idleTimerRunning) {
        m_idleTimer->stop();
        m_idleTimerRunning = false;
    }
}

void ServerSocketHandler::onIdleTimeout()
{
    m_idleTimerRunning = false;
    qCritical() << "HTTP connection idle for" << m_idleMillis << "ms";
    closeConnection();
}

} // namespace http_server_core_impl
