#pragma once

#include "messages/connection/LoginRequest.h"
#include "messages/login/LoginResponse.h"
#include "sessions/UserSession.h"

#include <QObject>

#include <functional>

class TorvexServer;
class User;

namespace network_message_processor_impl {

// Logs a user in against the user table: the account must be active, then the password is checked against its
// verifier on the password pool, and on the answer the user is read again, since it may have been suspended,
// deleted or given a new password meanwhile. On success a mobile device gets its own session back, any other
// client a new one. Emits done once, on the main thread, and then deletes itself; when the password pool is
// full, refusedByFullPool comes just before.
class LoginViaLocalDatabaseRoutine : public QObject
{
    Q_OBJECT

public:
    // Whether the client can still be given a session, asked before one is made: a session nobody binds would
    // stay behind.
    using SessionAcceptor = std::function<bool()>;

    LoginViaLocalDatabaseRoutine(const client_server_protocol::LoginRequest &request, TorvexServer *server,
                                 SessionAcceptor acceptsSession);

    void startAndDeleteLater();

    // The answer of a failed login: no session, user -1.
    static client_server_protocol::LoginResponse failureResponse(const client_server_protocol::LoginRequest &request,
                                                                 LoginResponseStatus status,
                                                                 const TorvexServer *server);

signals:
    void done(const client_server_protocol::LoginResponse &loginResponse, UserSession *userSessionOrNullptr);
    void refusedByFullPool();

private:
    void onPasswordChecked(qint64 userId, const QString &checkedVerifier, bool isAccepted);
    UserSession *sessionOf(const User &user) const;
    void succeed(const User &user, UserSession *session);
    void fail(LoginResponseStatus status);

    const client_server_protocol::LoginRequest m_request;
    TorvexServer *const m_server;
    const SessionAcceptor m_acceptsSession;
};

} // namespace network_message_processor_impl
