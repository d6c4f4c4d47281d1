/*
 * Sends a response's head and then its body, paced by the bytes the socket reports as gone.
 * writeResponse() takes the context, prepares both readers and makes the first write(); after that
 * each onBytesWritten() restarts the stall timer and writes the next step, until neither the
 * readers nor the socket hold anything. release() drops the context, on which isWriting() rests.
 */
#include "HttpResponseStreamWriter.h"

#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpResponseBodyReader.h"
#include "HttpResponseHeadersReader.h"
#include "green_timer/GreenTimer.h"

#include <QSslSocket>
#include <QtDebug>

namespace http_server_core_impl {

HttpResponseStreamWriter::HttpResponseStreamWriter(QTcpSocket *socket, qint64 stallMillis, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_stallTimer(new GreenTimer(this))
    , m_stallMillis(stallMillis)
{
    m_stallTimer->setSingleShot(true);
    connect(m_stallTimer, &GreenTimer::timeout, this, &HttpResponseStreamWriter::onStallTimeout);
    // Progress counts bytes handed to the network, after encryption.
    if (auto *const sslSocket = qobject_cast<QSslSocket *>(socket))
        connect(sslSocket, &QSslSocket::encryptedBytesWritten, this, &HttpResponseStreamWriter::onBytesWritten);
    else
        connect(socket, &QTcpSocket::bytesWritten, this, &HttpResponseStreamWriter::onBytesWritten);
}

HttpResponseStreamWriter::~HttpResponseStreamWriter()
{
    release();
}

bool HttpResponseStreamWriter::writeResponse(HttpRequestContext *context)
{
    // This drops a response still being written, so callers test isWriting() first.
    release();
    m_context = context;
    context->setParent(this);
    const HttpRequest *const request = context->request();
    // A body left unread on the connection could only be skipped by reading it.
    m_keepAlive = request->headers().connection().contains(QLatin1String("Keep-Alive"), Qt::CaseInsensitive)
                  && !request->isBodyHeld();
    // The answer says what the connection does after it.
    if (!m_keepAlive)
        context->response()->headers().setHeader(QStringLiteral("Connection"), QStringLiteral("close"));
    // An answer to HEAD still gets a body reader, for the headers that describe the body, but none
    // of its bytes are sent.
    m_sendsBody = request->method() != HttpRequestMethod::Head;
    // The order matters: this sets the length and, for ranges, the status, which the head reader
    // then turns into bytes.
    m_bodyReader = HttpResponseBodyReader::create(context, this);
    // The context stays with the writer even on failure; the next release(), at the latest in the
    // destructor, disposes of it.
    if (!m_bodyReader)
        return false;
    m_headersReader = new HttpResponseHeadersReader(this);
    if (!m_headersReader->prepare(context))
        return false;
    // Started before the first write, so that a peer taking nothing at all is noticed too.
    if (m_stallMillis > 0)
        m_stallTimer->startWithInterval(m_stallMillis);
    return write() != -1;
}

qint64 HttpResponseStreamWriter::write()
{
    if (!m_context || !m_headersReader || !m_bodyReader || !m_socket)
        return -1;
    // A write to a peer that has gone may end the connection inside the socket's write.
    const auto connected = [this] { return m_socket && m_socket->state() == QAbstractSocket::ConnectedState; };
    qint64 count = 0;
    if (!m_headersReader->atEnd()) {
        count = m_headersReader->writeChunk(m_socket, headStepSize);
        if (count == -1 || !connected())
            return -1;
        // A head of 5000 bytes, if the socket takes each step whole, goes out as 2048, 2048 and
        // 904. The body waits until the head is through, and may start in that same step.
        if (!m_headersReader->atEnd())
            return count;
    }
    // Stopping here loses nothing: the bytes still waiting bring another onBytesWritten(), which
    // tries again.
    if (!m_sendsBody || m_socket->bytesToWrite() >= pendingBytesLimit)
        return count;
    const qint64 written = m_bodyReader->writeChunk(m_socket, bodyStepSize);
    if (written == -1 || !connected())
        return -1;
    return count + written;
}

void HttpResponseStreamWriter::onBytesWritten(qint64 bytes)
{
    // Progress is also reported for bytes written outside a response, such as the handler's "100
    // Continue".
    if (!m_context)
        return;
    if (bytes == -1) {
        emit error();
        return;
    }
    if (m_stallMillis > 0)
        m_stallTimer->startWithInterval(m_stallMillis);
    const qint64 written = write();
    if (written == -1) {
        emit error();
        return;
    }
    // Bytes just written bring a signal of their own, so the end is declared only on a call that
    // had nothing left to write.
    if (hasUnwrittenParts() || m_socket->bytesToWrite() > 0 || written > 0)
        return;
    const bool keepAlive = m_keepAlive;
    // Released before the signal, because the receiver may start the next response from its slot.
    release();
    emit finished(keepAlive);
}

bool HttpResponseStreamWriter::hasUnwrittenParts() const
{
    return !m_headersReader->atEnd() || (m_sendsBody && !m_bodyReader->atEnd());
}

void HttpResponseStreamWriter::onStallTimeout()
{
    if (!m_context)
        return;
    qCritical() << "HTTP response not taken by the peer for" << m_stallMillis << "ms";
    release();
    emit timedOut();
}

// Deletion is deferred, but the pointers are cleared at once, so isWriting() turns false here and
// a repeated call does no harm.
void HttpResponseStreamWriter::release()
{
    m_stallTimer->stop();
    for (QObject *object : {static_cast<QObject *>(m_context.data()), static_cast<QObject *>(m_bodyReader.data()),
                            static_cast<QObject *>(m_headersReader.data())}) {
        if (object)
            object->deleteLater();
    }
    m_context = nullptr;
    m_bodyReader = nullptr;
    m_headersReader = nullptr;
}

} // namespace http_server_core_impl
