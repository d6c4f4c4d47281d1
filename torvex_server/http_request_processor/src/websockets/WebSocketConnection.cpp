/*
 * Binds a client's socket to its connection object and to the session it came with, and bounds
 * what may queue for a slow reader.
 */
#include "websockets/WebSocketConnection.h"

#include "sessions/UserSession.h"

#include <QWebSocket>

namespace http_request_processor_impl {

WebSocketConnection::WebSocketConnection(QWebSocket *socket, UserSession *session, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_userId(session->userId())
{
    m_socket->setParent(this);
    connect(m_socket, &QWebSocket::disconnected, this, &WebSocketConnection::disconnected);
    // The socket is the context of the link, so the link ends with it and the captured pointer is
    // not used afterwards.
    connect(session, &QObject::destroyed, m_socket, [socket] { socket->close(); });
}

void WebSocketConnection::sendText(const QString &text, qint64 sendCap)
{
    m_socket->sendTextMessage(text);
    // Measured after queuing, so the text that crosses the cap is itself counted.
    if (m_socket->bytesToWrite() > sendCap) {
        m_socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Too much data waiting to be sent"));
        // A peer that does not read would never answer the close either.
        m_socket->abort();
    }
}

} // namespace http_request_processor_impl
