#pragma once

#include <QObject>
#include <QPointer>

class GreenTimer;
class HttpRequestContext;
class QTcpSocket;

namespace http_server_core_impl {

class HttpResponseBodyReader;
class HttpResponseHeadersReader;

// Writes one response at a time to the connection, in steps paced by the socket's progress: at most 2048 bytes
// of head and 16384 of body per step, and no body while 8192 bytes still wait in the socket.
class HttpResponseStreamWriter : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 headStepSize = 2048;
    static constexpr qint64 bodyStepSize = 16384;
    static constexpr qint64 pendingBytesLimit = 8192;

    // stallMillis: how long the peer may take no bytes before the writer gives up; 0 for ever.
    HttpResponseStreamWriter(QTcpSocket *socket, qint64 stallMillis, QObject *parent);
    ~HttpResponseStreamWriter() override;

    // Takes the context over and starts writing its ready response; false when it cannot be sent.
    bool writeResponse(HttpRequestContext *context);
    bool isWriting() const { return !m_context.isNull(); }

signals:
    // The last byte has left the socket's buffer.
    void finished(bool keepAliveConnection);
    void error();
    // The peer took nothing for too long; a line has been logged.
    void timedOut();

public slots:
    qint64 write();
    void onBytesWritten(qint64 bytes);

private:
    bool hasUnwrittenParts() const;
    void onStallTimeout();
    void release();

    QPointer<HttpRequestContext> m_context;
    QPointer<QTcpSocket> m_socket;
    QPointer<HttpResponseHeadersReader> m_headersReader;
    QPointer<HttpResponseBodyReader> m_bodyReader;
    GreenTimer *m_stallTimer;
    qint64 m_stallMillis;
    bool m_keepAlive = false;
    bool m_sendsBody = true;
};

} // namespace http_server_core_impl
