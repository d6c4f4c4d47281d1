/*
 * Admits WebSocket handshakes and passes engine events on to the admitted connections. A pending
 * socket is authenticated by cookie, checked for its user's status and its page's origin, then
 * wrapped in a WebSocketConnection that stays in m_connections until it disconnects. A user update
 * closes the streams of a user who is not active; other events become texts per user, which are
 * sent only after the turn's writes are stored and through the server's send hold.
 */
#include "websockets/WebSocketServer.h"

#include "Engine.h"
#include "TcpSendHold.h"
#include "UserEngine.h"
#include "events/UserUpdatedEngineEvent.h"
#include "impl/StoredChangeWaiter.h"
#include "prime/ByteArrayUtil.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "users/User.h"
#include "websockets/JsonEventTexts.h"
#include "websockets/WebSocketConnection.h"

#include <QNetworkCookie>
#include <QPointer>
#include <QUrl>
#include <QWebSocket>
#include <QtDebug>

namespace http_request_processor_impl {

namespace {

const QByteArray &cookieName()
{
    static const QByteArray name = QByteArrayLiteral("TorvexUserSessionId");
    return name;
}

// A port left out reads as the scheme's default, so an https origin without a port and a wss
// request with port 443 compare equal: both give 443.
int portOf(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.port(scheme == u"http" || scheme == u"ws" ? 80 : 443);
}

} // namespace

WebSocketServer::WebSocketServer(TorvexServer *server, QObject *parent)
    : QWebSocketServer(QStringLiteral("Torvex WebSocket Server"), QWebSocketServer::SecureMode, parent)
    , m_server(server)
{
    setHandshakeTimeout(HandshakeTimeoutMillis);
    connect(this, &QWebSocketServer::newConnection, this, &WebSocketServer::onNewConnection);
    connect(m_server->engine(), &Engine::engineEvent, this, &WebSocketServer::onEngineEvent);
}

UserSession *WebSocketServer::authenticate(QWebSocket *socket) const
{
    const QList<QNetworkCookie> cookies =
        socket->request().header(QNetworkRequest::CookieHeader).value<QList<QNetworkCookie>>();
    for (const QNetworkCookie &cookie : cookies) {
        if (cookie.name() != cookieName())
            continue;
        QByteArray userSessionId;
        if (!ByteArrayUtil::tryFromHex(cookie.value(), &userSessionId)) {
            // A credential: its length only.
            qCritical() << "Cannot parse userSessionIdHex:" << cookie.value().size() << "characters";
            return nullptr;
        }
        // An id without a live session does not end the search, so a stale cookie may stand ahead
        // of the current one.
        if (UserSession *const session = m_server->userSessionPool()->userSessionById(userSessionId))
            return session;
    }
    return nullptr;
}

void WebSocketServer::onNewConnection()
{
    while (QWebSocket *const socket = nextPendingConnection()) {
        socket->setMaxAllowedIncomingFrameSize(MaxIncomingSize);
        socket->setMaxAllowedIncomingMessageSize(MaxIncomingSize);
        UserSession *const session = authenticate(socket);
        // The session is tested first because isAdmissible takes it by reference.
        if (!session || !isAdmissible(socket, *session)) {
            refuse(socket);
            // A refused socket never gets a WebSocketConnection to own it, so its deletion is
            // arranged here.
            socket->deleteLater();
            continue;
        }
        auto *const connection = new WebSocketConnection(socket, session, this);
        connect(connection, &WebSocketConnection::disconnected, this, [this, connection] { forget(connection); });
        m_connections.insert(connection);
    }
}

bool WebSocketServer::isAdmissible(QWebSocket *socket, const UserSession &session) const
{
    const User user = m_server->engine()->userEngine()->findUserByUserId(session.userId());
    if (user.isNull() || user.status() != UserStatus::Active)
        return false;
    // A page of another site must not use the browser's cookie of this one.
    const QString origin = socket->origin();
    // Browsers name the page's origin in a WebSocket handshake; a head without one has no page to
    // compare, and the session decides alone.
    if (origin.isEmpty())
        return true;
    const QUrl originUrl(origin);
    const QUrl requestUrl = socket->request().url();
    // This server serves its pages over TLS only: a plain page of the same host and port is not one of them.
    return originUrl.isValid() && originUrl.scheme() == u"https" && !originUrl.host().isEmpty()
        && originUrl.host().compare(requestUrl.host(), Qt::CaseInsensitive) == 0
        && portOf(originUrl) == portOf(requestUrl);
}

void WebSocketServer::refuse(QWebSocket *socket)
{
    socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Authentication failed"));
}

void WebSocketServer::onEngineEvent(const EngineEvent &event)
{
    if (m_connections.isEmpty())
        return;
    // Closing happens within the event itself and does not wait for the COMMIT, unlike the texts
    // below.
    if (event.type() == EngineEventType::UserUpdatedEngineEvent) {
        closeIfNotActive(static_cast<const UserUpdatedEngineEvent &>(event).user());
        return;
    }
    // This object points into the event and ends with this call, so what is sent later must be the
    // finished strings and not the object.
    JsonEventTexts texts(event, m_server->engine()->userEngine());
    if (texts.isEmpty())
        return;
    // The texts are made now, from the event and the rooms as they are; they leave once the turn's writes are
    // stored, in order with every other frame, and never when the COMMIT failed. A connection may end meanwhile,
    // or be closed for its backlog.
    QList<std::pair<QPointer<WebSocketConnection>, QString>> sends;
    for (WebSocketConnection *const connection : std::as_const(m_connections)) {
        QString text = texts.textFor(connection->userId());
        if (!text.isNull())
            sends.append({connection, std::move(text)});
    }
    if (sends.isEmpty())
        return;
    // Everything the delayed call needs is captured by value. The send hold and the connections
    // are held by QPointer, as either may be gone by then, and a cap set in the meantime applies
    // only to later events.
    const auto send = [hold = QPointer<TcpSendHold>(m_server->sendHold()), sends = std::move(sends),
                       sendCap = m_sendCap] {
        if (!hold)
            return;
        hold->deliver([sends, sendCap] {
            for (const auto &[connection, text] : sends) {
                if (connection)
                    connection->sendText(text, sendCap);
            }
        });
    };
    StoredChangeWaiter::whenStored(m_server, this, send, {});
}

void WebSocketServer::closeIfNotActive(const User &user)
{
    if (user.status() == UserStatus::Active)
        return;
    // A copy: each connection leaves the set as it ends.
    const QSet<WebSocketConnection *> connections = m_connections;
    for (WebSocketConnection *const connection : connections) {
        // The loop goes on after a hit, since one user may have several streams open.
        if (connection->userId() == user.userId())
            refuse(connection->socket());
    }
}

void WebSocketServer::forget(WebSocketConnection *connection)
{
    // Deletion is deferred because this runs inside the connection's own disconnected signal.
    if (m_connections.remove(connection))
        connection->deleteLater();
}

} // namespace http_request_processor_impl
