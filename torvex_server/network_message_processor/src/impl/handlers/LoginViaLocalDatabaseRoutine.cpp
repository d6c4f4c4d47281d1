/*
 * Carries a login through two main-thread steps with the password check between them.
 * startAndDeleteLater looks the user up by name and queues the check; onPasswordChecked looks the
 * same user up by id and then either takes a session from sessionOf or gives up. The verifier read
 * in the first step travels with the job, so that the second can tell whether it is still the
 * stored one. Outcomes leave through succeed or fail, which emit done and schedule the deletion,
 * so a path must return right after calling either.
 */
#include "impl/handlers/LoginViaLocalDatabaseRoutine.h"

#include "Engine.h"
#include "UserEngine.h"
#include "impl/handlers/HandlerPasswordWork.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "sessions/UserSessionUtil.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;

LoginViaLocalDatabaseRoutine::LoginViaLocalDatabaseRoutine(const LoginRequest &request, TorvexServer *server,
                                                           SessionAcceptor acceptsSession)
    : m_request(request)
    , m_server(server)
    , m_acceptsSession(std::move(acceptsSession))
{
}

// Static and fed by its arguments, so that code without a routine of this class can build the same
// answer. The cloud mode flag is filled in on failures too.
LoginResponse LoginViaLocalDatabaseRoutine::failureResponse(const LoginRequest &request, LoginResponseStatus status,
                                                            const TorvexServer *server)
{
    return LoginResponse(request.requestId(), status, QByteArray(), -1, server->config().m_isCloudModeEnabled);
}

void LoginViaLocalDatabaseRoutine::startAndDeleteLater()
{
    const User user = m_server->engine()->userEngine()->findUserByUserName(m_request.userName());
    if (user.isNull()) {
        fail(LoginResponseStatus::NoSuchUserError);
        return;
    }
    // Tested before the check is queued, so that an inactive account costs no Argon2 run.
    if (user.status() != UserStatus::Active) {
        fail(LoginResponseStatus::AccountIsNotActiveError);
        return;
    }
    // Argon2 takes tens of milliseconds: the main thread goes on serving others meanwhile.
    const bool isQueued = HandlerPasswordWork::run(
        "logins", this,
        [password = m_request.password(), verifier = user.passwordHash()] {
            // Works only on the captured copies of the password and the verifier, not on the
            // routine or the engine.
            return PasswordVerifier::check(password, verifier);
        },
        [userId = user.userId(), verifier = user.passwordHash()](LoginViaLocalDatabaseRoutine *routine,
                                                                 bool isAccepted) {
            routine->onPasswordChecked(userId, verifier, isAccepted);
        });
    // Without a queued job no result will come, so the login is answered here. The response looks
    // like that of a wrong password; only the signal before it tells the two apart.
    if (!isQueued) {
        emit refusedByFullPool();
        fail(LoginResponseStatus::InvalidPasswordError);
    }
}

void LoginViaLocalDatabaseRoutine::onPasswordChecked(qint64 userId, const QString &checkedVerifier, bool isAccepted)
{
    // Looked up by id, so a rename during the check does not lose the user.
    const User user = m_server->engine()->userEngine()->findUserByUserId(userId);
    if (user.isNull()) {
        fail(LoginResponseStatus::NoSuchUserError);
        return;
    }
    if (user.status() != UserStatus::Active) {
        fail(LoginResponseStatus::AccountIsNotActiveError);
        return;
    }
    // A password changed during the check makes the answer stale, whatever it was.
    if (!isAccepted || user.passwordHash() != checkedVerifier) {
        fail(LoginResponseStatus::InvalidPasswordError);
        return;
    }
    // Nothing returns to the event loop between this question and sessionOf, so the answer still
    // holds when the session is made.
    if (!m_acceptsSession()) {
        qWarning("Login abandoned: the connection closed or was bound to a user session meanwhile.");
        fail(LoginResponseStatus::UnknownError);
        return;
    }
    succeed(user, sessionOf(user));
}

// Reuses a session only when user, client type and device token all match. A phone that logs in
// again with the same token gets its pooled session back; with another token it gets a new one.
UserSession *LoginViaLocalDatabaseRoutine::sessionOf(const User &user) const
{
    UserSessionPool *const pool = m_server->userSessionPool();
    const ClientType clientType = m_request.clientType();
    if (clientType.isMobile()) {
        for (UserSession *const session : pool->userSessionsByUserId(user.userId())) {
            if (session->clientType() == clientType
                && session->clientDeviceToken() == m_request.clientDeviceToken()) {
                qDebug().noquote() << "UserSession found for" << clientType.name() << "mobile device";
                return session;
            }
        }
    }
    return pool->createUserSession(user.userId(), newUserSessionId(), clientType, m_request.clientDeviceToken(),
                                   QString(), QByteArray(), m_request.isClientSignedByProductionCertificate());
}

void LoginViaLocalDatabaseRoutine::succeed(const User &user, UserSession *session)
{
    emit done(LoginResponse(m_request.requestId(), LoginResponseStatus::Success, session->userSessionId(),
                            user.userId(), m_server->config().m_isCloudModeEnabled),
              session);
    // Deletion waits for the event loop, since the slots of done and the callers up the stack may
    // still be using this object.
    deleteLater();
}

// The session is null here, so receivers of done must look at it or at the status before using it.
void LoginViaLocalDatabaseRoutine::fail(LoginResponseStatus status)
{
    emit done(failureResponse(m_request, status, m_server), nullptr);
    deleteLater();
}

} // namespace network_message_processor_impl
