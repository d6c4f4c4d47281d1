#include "impl/handlers/LoginRequestHandler.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "TcpConnection.h"
#include "UserEngine.h"
#include "impl/handlers/LoginViaDirectoryServerRoutine.h"
#include "impl/handlers/LoginViaLocalDatabaseRoutine.h"
#include "messages/connection/UdpCryptKeyChangedEvent.h"
#include "server/TorvexServer.h"
#include "sessions/LoginThrottle.h"
#include "sessions/UserSession.h"
#include "users/User.h"

#include <QPointer>
#include <QTimer>
#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::LoginResponse;

void LoginRequestHandler::start()
{
    QTimer::singleShot(0, this, &LoginRequestHandler::login);
}

void LoginRequestHandler::login()
{
    if (!acceptsSession()) {
        qWarning("Login refused: the connection is bound to a user session.");
        refuse(LoginResponseStatus::UnknownError);
        return;
    }
    m_peer = peerAddress();
    Engine *const engine = server()->engine();
    const User user = engine->userEngine()->findUserByUserName(request().userName());
    const bool viaDirectory = engine->serverPropertyEngine()->directoryServerOptions().isDirectoryServerEnabled()
                              && (user.isNull() || user.properties().m_isUserFromDirectoryServer);
    if (server()->loginThrottle()->isRefused(request().userName(), m_peer)) {
        qWarning().noquote() << QStringLiteral("Login of \"%1\" from %2 refused: too many failed attempts.")
                                    .arg(request().userName(), m_peer.toString());
        refuse(viaDirectory ? LoginResponseStatus::DirectoryServerInvalidCredentialsError
                            : LoginResponseStatus::InvalidPasswordError);
        return;
    }
    if (viaDirectory)
        startRoutine<LoginViaDirectoryServerRoutine>();
    else
        startRoutine<LoginViaLocalDatabaseRoutine>();
}

template<class Routine>
void LoginRequestHandler::startRoutine()
{
    const QPointer<LoginRequestHandler> handler(this);
    auto *const routine =
        new Routine(request(), server(), [handler] { return handler && handler->acceptsSession(); });
    connect(routine, &Routine::done, this, &LoginRequestHandler::onLoginRoutineDone);
    routine->startAndDeleteLater();
}

void LoginRequestHandler::onLoginRoutineDone(const LoginResponse &loginResponse, UserSession *userSessionOrNullptr)
{
    LoginThrottle *const throttle = server()->loginThrottle();
    switch (loginResponse.status().value()) {
    case LoginResponseStatus::Success:
        throttle->recordSuccess(request().userName());
        break;
    case LoginResponseStatus::InvalidPasswordError:
    case LoginResponseStatus::DirectoryServerInvalidCredentialsError:
        throttle->recordFailure(request().userName(), m_peer);
        break;
    default:
        break;
    }
    finalize(new LoginResponse(loginResponse));
    TcpConnection *const connection = tcpConnection();
    if (!connection || !userSessionOrNullptr)
        return;
    connection->setUserSessionId(userSessionOrNullptr->userSessionId());
    if (!userSessionOrNullptr->udpCryptKey().isEmpty())
        connection->sendToClient(client_server_protocol::UdpCryptKeyChangedEvent(userSessionOrNullptr->udpCryptKey()));
}

bool LoginRequestHandler::acceptsSession() const
{
    if (connectionId().isEmpty())
        return !hasLostRequester();
    const TcpConnection *const connection = tcpConnection();
    return connection && connection->userSessionId().isEmpty();
}

void LoginRequestHandler::refuse(LoginResponseStatus status)
{
    finalize(new LoginResponse(LoginViaLocalDatabaseRoutine::failureResponse(request(), status, server())));
}

} // namespace network_message_processor_impl
