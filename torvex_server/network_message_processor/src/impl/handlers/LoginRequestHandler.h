#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/connection/LoginRequest.h"
#include "messages/login/LoginResponse.h"
#include "sessions/LoginThrottle.h"
#include "sessions/UserSession.h"

#include <QHostAddress>
#include <QPointer>

namespace network_message_processor_impl {

// Logs the client in, through the directory server for its users and against the user table for everyone else,
// and binds the session it opens to the connection. A connection that already belongs to a session is refused,
// and so are names, addresses and connections the login throttle holds back, directory logins past the cap of
// those in flight and checks the full password pool cannot take. A login whose client has gone is dropped with
// its routine, before any further password work.
class LoginRequestHandler : public RequestHandlerOf<client_server_protocol::LoginRequest>
{
    Q_OBJECT

public:
    using RequestHandlerOf::RequestHandlerOf;

    void start() override;

public slots:
    void onLoginRoutineDone(const client_server_protocol::LoginResponse &loginResponse,
                            UserSession *userSessionOrNullptr);

private:
    void login();
    template<class Routine>
    void startRoutine();
    void onRefusedByFullPool();
    void abandon();
    // The Web API has no connection; a client on one can take a session while it is open and bound to none.
    bool acceptsSession() const;
    void refuse(LoginResponseStatus status);

    QHostAddress m_peer;
    bool m_isViaDirectory = false;
    LoginThrottle::Attempt m_attempt;
    QPointer<QObject> m_routine;
};

} // namespace network_message_processor_impl
