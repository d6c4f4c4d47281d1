#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class GreenTimer;
class HttpRequest;
class HttpRequestContext;
class HttpServer;
class QTcpSocket;

namespace http_server_core_impl {

class HttpRequestStreamReader;
class HttpResponseStreamWriter;

// One connection of the server: reads requests, announces their contexts, and writes each ready response whole,
// in the order of the requests. It decides when the connection ends; its socket's destruction ends the handler.
class ServerSocketHandler : public QObject
{
    Q_OBJECT

public:
    // Requests announced but not yet answered; beyond them reading pauses and the peer is pushed back.
    static constexpr int maximumUnansweredRequests = 16;
    // Body bytes of the requests announced and not yet answered; at or beyond it reading pauses the same way, so
    // one peer holds at most this plus the one body in reading.
    static constexpr qint64 maximumUnansweredBodyBytes = 16777216;
    static constexpr qint64 plainSocketReadBufferSize = 1048576;

    ServerSocketHandler(HttpServer *server, QTcpSocket *socket);
    ~ServerSocketHandler() override;

signals:
    void httpRequest(HttpRequestContext *ctx);

public slots:
    void onHttpRequestStreamReaderHttpRequestReady(HttpRequest *request);
    void onHttpResponseStreamWriterFinished(bool keepAliveConnection);
    void onHttpRequestContextResponseReady();
    void onHttpRequestStreamReaderError();
    void onHttpResponseStreamWriterError();
    void onHttpRequestStreamReaderContinueExpected();
    void onHttpRequestStreamReaderBodyRefused();

private:
    void writeNextReadyResponse();
    // Drops the contexts that went with their client first.
    bool hasUnanswered();
    void pauseReadingWhileTooMuchIsHeld();
    void closeConnection();
    void updateIdleTimer();
    void onIdleTimeout();

    QPointer<HttpServer> m_server;
    QPointer<QTcpSocket> m_socket;
    HttpRequestStreamReader *m_reader;
    HttpResponseStreamWriter *m_writer;
    // Announced and not yet written, in the order of the requests.
    QList<QPointer<HttpRequestContext>> m_unanswered;
    QList<HttpRequestContext *> m_ready;
    GreenTimer *m_idleTimer;
    qint64 m_idleMillis;
    // Kept here: asking the timer means a look-up in its thread's schedule, on every arrival.
    bool m_idleTimerRunning = false;
    bool m_closing = false;
    // A broken request came behind requests still to be answered: the connection ends after their answers.
    bool m_closesOnceAnswered = false;
};

} // namespace http_server_core_impl
