#pragma once

#include "impl/UserAuthResult.h"
#include "impl/WebApiHttpServer.h"
#include "sessions/LoginThrottle.h"

#include <QObject>
#include <QRegularExpression>

#include <functional>
#include <unordered_map>

class HttpHeaders;
class HttpRequestContext;
class QHostAddress;
class TorvexServer;
class User;

namespace http_request_processor_impl {

// Finds out who sent a Web API request: by the Authorization header (Bearer: a user session id or a Web API
// access token in hexadecimal; Basic: user name and password), else by the session cookie. Basic credentials
// share the login throttle and the password pool with every other login: one check per connection at a time,
// dropped when its request ends first.
class UserAuthenticator : public QObject
{
public:
    using Done = std::function<void(const UserAuthResult &result)>;

    UserAuthenticator(TorvexServer *server, QObject *parent);

    // Answers within the call, except for Basic credentials, whose password is checked on the password pool:
    // that answer comes on a later turn, and only while the context still exists.
    void authenticate(HttpRequestContext *context, const Done &done);

    static const QString &invalidCredentialsText();

    // Before the body is read: a live session or token is admitted, a password is left to authenticate, which
    // answers its request before the body is read; anything else is refused.
    WebApiHttpServer::UploadAdmission uploadAdmission(const HttpHeaders &headers);

private:
    UserAuthResult authenticateByBearer(const QString &credentials);
    // The user of the name whose password this server keeps; null for none or a directory's user.
    User localUserByName(const QString &userName) const;
    void authenticateByBasic(HttpRequestContext *context, const QString &credentials, const Done &done);
    LoginThrottle::Attempt takeAttempt(const QObject *context);

    TorvexServer *const m_server;
    const QRegularExpression m_authorizationPattern;
    // The Basic checks in flight by their request, kept on the main thread: one per connection, and no more
    // than the password pool takes.
    std::unordered_map<const QObject *, LoginThrottle::Attempt> m_attempts;
};

} // namespace http_request_processor_impl
