#pragma once

#include <QSet>
#include <QWebSocketServer>
#include <QtGlobal>

class EngineEvent;
class QWebSocket;
class TorvexServer;
class User;
class UserSession;

namespace http_request_processor_impl {

class WebSocketConnection;

// The event stream: takes the sockets whose head asks for it (already through the listener's TLS layer),
// admits a handshake that presents the cookie of a live session of an active user from a page of this server,
// and sends every connection the new text messages of its user's rooms. A user who is no longer active loses
// the streams at once.
class WebSocketServer : public QWebSocketServer
{
    Q_OBJECT

public:
    // Frames and messages from clients; a larger one is answered with 1009.
    static constexpr quint64 MaxIncomingSize = 4096;
    static constexpr int HandshakeTimeoutMillis = 10000;
    static constexpr qint64 DefaultSendCap = 8388608;

    WebSocketServer(TorvexServer *server, QObject *parent);

    // The session of the first cookie "TorvexUserSessionId" that names a live one; none at once for a value that
    // is not hexadecimal.
    UserSession *authenticate(QWebSocket *socket) const;

    const QSet<WebSocketConnection *> &connections() const { return m_connections; }
    // Bytes a connection may let wait before it is closed.
    void setSendCap(qint64 sendCap) { m_sendCap = sendCap; }

private:
    void onNewConnection();
    // The session's user is active and the page, when the head names one, is of this server.
    bool isAdmissible(QWebSocket *socket, const UserSession &session) const;
    static void refuse(QWebSocket *socket);
    void onEngineEvent(const EngineEvent &event);
    // The streams of a user no longer active end as its admission would now fail.
    void closeIfNotActive(const User &user);
    void forget(WebSocketConnection *connection);

    TorvexServer *const m_server;
    QSet<WebSocketConnection *> m_connections;
    qint64 m_sendCap = DefaultSendCap;
};

} // namespace http_request_processor_impl
