/*
 * Takes a login from its first checks to a session bound to the connection. login() checks the
 * connection, obtains an attempt from the throttle and starts one of two routines; the routine's
 * done signal leads to onLoginRoutineDone(), which settles the attempt, answers and binds the
 * session. If the requester is destroyed while the routine still runs, abandon() ends the login
 * instead. m_routine tells the two endings apart, as it is set only while a routine is under way.
 */
#include "impl/handlers/LoginRequestHandler.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "TcpConnection.h"
#include "UserEngine.h"
#include "impl/handlers/LoginViaDirectoryServerRoutine.h"
#include "impl/handlers/LoginViaLocalDatabaseRoutine.h"
#include "messages/connection/UdpCryptKeyChangedEvent.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "users/User.h"

#include <QPointer>
#include <QTimer>
#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::LoginResponse;

void LoginRequestHandler::start()
{
    // Runs login() from the event loop after start() has returned; with this object as context,
    // the call is dropped if the handler is deleted first.
    QTimer::singleShot(0, this, completion(this, &LoginRequestHandler::login));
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
    // With the directory enabled, a name missing from the user table goes there too, as it may
    // belong to a directory user not stored yet; a known local user stays local.
    m_isViaDirectory = engine->serverPropertyEngine()->directoryServerOptions().isDirectoryServerEnabled()
                       && (user.isNull() || user.properties().m_isUserFromDirectoryServer);
    m_attempt = server()->loginThrottle()->tryBegin("Login", request().userName(), m_peer, requester());
    // A held-back attempt gets the wrong-password status of the path it would have taken, so the
    // status does not tell the two apart.
    if (m_attempt.isNull()) {
        refuse(m_isViaDirectory ? LoginResponseStatus::DirectoryServerInvalidCredentialsError
                                : LoginResponseStatus::InvalidPasswordError);
        return;
    }
    if (!m_isViaDirectory) {
        startRoutine<LoginViaLocalDatabaseRoutine>();
        return;
    }
    // Checked before the routine is created, because its constructor already adds to the count.
    // The attempt has begun by now, so it is cancelled: a full server says nothing about the
    // password.
    if (LoginViaDirectoryServerRoutine::inFlightCount() >= LoginViaDirectoryServerRoutine::MaxInFlight) {
        LoginViaDirectoryServerRoutine::logCapReached();
        m_attempt.cancel();
        refuse(LoginResponseStatus::DirectoryServerUnavailableError);
        return;
    }
    startRoutine<LoginViaDirectoryServerRoutine>();
}

template<class Routine>
void LoginRequestHandler::startRoutine()
{
    // The routine keeps this callback and may pass it on, so it holds a guarded pointer: once the
    // handler is gone, the answer is no.
    const QPointer<LoginRequestHandler> handler(this);
    auto *const routine =
        new Routine(request(), server(), [handler] { return handler && handler->acceptsSession(); });
    // Owned, so that a completion of the routine that throws ends this handler, and the routine goes with it.
    routine->setParent(this);
    m_routine = routine;
    // Connected before the routine starts, since the directory routine can emit done from within
    // startAndDeleteLater(), as it does for an empty password.
    connect(routine, &Routine::done, this, completion(this, &LoginRequestHandler::onLoginRoutineDone));
    connect(routine, &Routine::refusedByFullPool, this, &LoginRequestHandler::onRefusedByFullPool);
    if (QObject *const client = requester())
        connect(client, &QObject::destroyed, this, completion(this, &LoginRequestHandler::abandon));
    routine->startAndDeleteLater();
}

void LoginRequestHandler::onRefusedByFullPool()
{
    // Refused before any check: nothing counts, as for every throttled attempt.
    m_attempt.cancel();
}

void LoginRequestHandler::abandon()
{
    // A requester that goes away after the routine has reported finds m_routine null, and the
    // finished login is left alone.
    if (!m_routine)
        return;
    qWarning("Login abandoned: the connection closed or was bound to a user session meanwhile.");
    // Its queued password work is dropped with it; the attempt counts as failed. The answer goes nowhere, but it
    // ends whoever waits for it in this process (the Web API's handler).
    delete m_routine.data();
    m_attempt.fail();
    refuse(LoginResponseStatus::UnknownError);
}

void LoginRequestHandler::onLoginRoutineDone(const LoginResponse &loginResponse, UserSession *userSessionOrNullptr)
{
    m_routine = nullptr;
    switch (loginResponse.status().value()) {
    case LoginResponseStatus::Success:
        m_attempt.succeed();
        break;
    case LoginResponseStatus::InvalidPasswordError:
    case LoginResponseStatus::DirectoryServerInvalidCredentialsError:
        m_attempt.fail();
        break;
    case LoginResponseStatus::NoSuchUserError:
        // Names guessed against the directory cost the address, as wrong passwords do.
        if (m_isViaDirectory)
            m_attempt.failOnAddress();
        else
            m_attempt.cancel();
        break;
    // Other statuses, such as an unavailable directory, do not show a wrong guess, so they do not
    // count against the client.
    default:
        m_attempt.cancel();
        break;
    }
    // The login response is handed on before the key event below is sent, and the session is bound
    // in between.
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
    // Without a connection id only the requester's presence counts; with one, a connection that
    // can no longer be found means no.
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
