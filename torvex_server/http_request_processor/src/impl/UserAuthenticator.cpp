/*
 * Finds out which user sent a Web API request, from a session cookie, a Bearer value or Basic
 * credentials. Cookie and Bearer share one synchronous lookup, first among the live sessions and
 * then among the access tokens. Basic checks the password on a thread pool, so its result may come
 * after authenticate() has returned; meanwhile m_attempts keeps the login attempt under its
 * request context. uploadAdmission() makes a similar decision from the headers alone and leaves
 * Basic open until its check.
 */
#include "impl/UserAuthenticator.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "impl/TorvexUserSessionIdCookie.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "prime/ByteArrayUtil.h"
#include "server/TorvexServer.h"
#include "sessions/LoginThrottle.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionExpirer.h"
#include "sessions/UserSessionPool.h"
#include "settings/WebApiAccessToken.h"
#include "settings/WebApiAccessTokens.h"
#include "users/PasswordVerifier.h"

#include <QAbstractSocket>
#include <QtDebug>

namespace http_request_processor_impl {

using ErrorCode = UserAuthResult::ErrorCode;

namespace {

QString notActiveText(const QString &userName)
{
    return QStringLiteral("User status must be active for user ") + userName;
}

// A request whose socket is missing or no QAbstractSocket gives a null address.
QHostAddress peerAddressOf(const HttpRequestContext *context)
{
    const auto *const socket = qobject_cast<const QAbstractSocket *>(context->request()->socket());
    return socket ? socket->peerAddress() : QHostAddress();
}

} // namespace

UserAuthenticator::UserAuthenticator(TorvexServer *server, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_authorizationPattern(QStringLiteral("^\\s*(\\w+)\\s+([^\\r\\n]+)$"))
{
}

const QString &UserAuthenticator::invalidCredentialsText()
{
    static const QString text = QStringLiteral("The username or password is invalid.");
    return text;
}

// Calls done before returning for a cookie, a Bearer value or an early refusal, and later for a
// queued Basic check, so callers must cope with both.
void UserAuthenticator::authenticate(HttpRequestContext *context, const Done &done)
{
    const HttpRequest *const request = context->request();
    const QString authorization = request->headers().header(QStringLiteral("Authorization"));
    if (authorization.isEmpty()) {
        const QByteArray userSessionId = TorvexUserSessionIdCookie::getFrom(request).userSessionId();
        if (userSessionId.isEmpty()) {
            done(UserAuthResult::failure(
                ErrorCode::BadRequest,
                QStringLiteral("The Authorization HTTP-header or TorvexUserSessionId cookie expected")));
            return;
        }
        // Encoded again because authenticateByBearer() expects hexadecimal text; the cookie thus
        // passes the same session and user checks as a header.
        done(authenticateByBearer(QString::fromLatin1(userSessionId.toHex())));
        return;
    }
    // The header rules even when it fails: a cookie is not tried after it.
    const QRegularExpressionMatch match = m_authorizationPattern.match(authorization);
    if (!match.hasMatch()) {
        done(UserAuthResult::failure(ErrorCode::BadRequest,
                                     QStringLiteral("Malformed the Authorization HTTP-header value")));
        return;
    }
    const QString scheme = match.captured(1);
    if (scheme.compare(QLatin1String("Bearer"), Qt::CaseInsensitive) == 0)
        done(authenticateByBearer(match.captured(2)));
    else if (scheme.compare(QLatin1String("Basic"), Qt::CaseInsensitive) == 0)
        authenticateByBasic(context, match.captured(2), done);
    else
        done(UserAuthResult::failure(ErrorCode::BadRequest,
                                     QStringLiteral("Unsupported Authorization scheme: ") + scheme));
}

WebApiHttpServer::UploadAdmission UserAuthenticator::uploadAdmission(const HttpHeaders &headers)
{
    using Admission = WebApiHttpServer::UploadAdmission;
    const QString authorization = headers.header(QStringLiteral("Authorization"));
    if (authorization.isEmpty()) {
        // The cookie reader needs a request, so a temporary one without a socket is built around
        // the headers.
        const HttpRequest request(nullptr, HttpRequest::fieldsOf(HttpRequestMethod::Post, QString(), headers, {}));
        const QByteArray userSessionId = TorvexUserSessionIdCookie::getFrom(&request).userSessionId();
        return !userSessionId.isEmpty() && authenticateByBearer(QString::fromLatin1(userSessionId.toHex())).isSuccess()
                       ? Admission::Admitted
                       : Admission::Refused;
    }
    const QRegularExpressionMatch match = m_authorizationPattern.match(authorization);
    if (!match.hasMatch())
        return Admission::Refused;
    const QString scheme = match.captured(1);
    if (scheme.compare(QLatin1String("Bearer"), Qt::CaseInsensitive) == 0)
        return authenticateByBearer(match.captured(2)).isSuccess() ? Admission::Admitted : Admission::Refused;
    // A password check cannot finish within this call, so Basic is neither admitted nor refused
    // yet.
    return scheme.compare(QLatin1String("Basic"), Qt::CaseInsensitive) == 0 ? Admission::AfterCheck
                                                                             : Admission::Refused;
}

User UserAuthenticator::localUserByName(const QString &userName) const
{
    Engine *const engine = m_server->engine();
    const User user = engine->userEngine()->findUserByUserName(userName);
    // A directory's user has no password here that could be checked.
    const bool isDirectoryUser = user.properties().m_isUserFromDirectoryServer
                                 && engine->serverPropertyEngine()->directoryServerOptions().isDirectoryServerEnabled();
    // The directory mark counts only while the directory server is enabled; with it disabled, the
    // same user is returned as a local one.
    return isDirectoryUser ? User() : user;
}

UserAuthResult UserAuthenticator::authenticateByBearer(const QString &credentials)
{
    QByteArray bytes;
    if (!ByteArrayUtil::tryFromHex(credentials.toUtf8(), &bytes))
        return UserAuthResult::failure(ErrorCode::BadRequest, QStringLiteral("The Bearer must be in hex format"));

    qint64 userId = -1;
    QByteArray userSessionId;
    // Sessions are tried first. A match also renews the last access time, even when the call comes
    // from uploadAdmission().
    if (UserSession *const session = m_server->userSessionPool()->userSessionById(bytes)) {
        userId = session->userId();
        userSessionId = session->userSessionId();
        session->expirer()->updateLastAccessTime();
    }
    Engine *const engine = m_server->engine();
    if (userId == -1) {
        // Tokens are looked up by digest, not by the bytes the client sent. userSessionId stays
        // empty on this path, which tells callers that no session is involved.
        userId = engine->serverPropertyEngine()->webApiAccessTokens().userIdByToken(WebApiAccessToken::digestOf(bytes));
        if (userId == -1)
            return UserAuthResult::failure(ErrorCode::Unauthorized,
                                           QStringLiteral("Wrong Bearer, please renew Web API Access Token"));
    }
    const User user = engine->userEngine()->findUserByUserId(userId);
    if (user.isNull())
        return UserAuthResult::failure(ErrorCode::Unauthorized, userNotFoundErrorText(userId));
    // Checked on every request, so a session or token stops working as soon as its user is no
    // longer active.
    if (user.status() != UserStatus::Active)
        return UserAuthResult::failure(ErrorCode::Unauthorized, notActiveText(user.userName()));
    return UserAuthResult::success(user, userSessionId);
}

void UserAuthenticator::authenticateByBasic(HttpRequestContext *context, const QString &credentials,
                                            const Done &done)
{
    const QList<QByteArray> parts = QByteArray::fromBase64(credentials.toUtf8()).split(':');
    if (parts.size() != 2) {
        done(UserAuthResult::failure(ErrorCode::Unauthorized, QStringLiteral("Invalid authentication parameters")));
        return;
    }
    const QString userName = QString::fromUtf8(parts[0]);
    const QString password = QString::fromUtf8(parts[1]);
    const QHostAddress peer = peerAddressOf(context);
    // Built once and used for the throttled, unknown-user, wrong-password, changed-account and
    // unqueued cases alike.
    const UserAuthResult refused = UserAuthResult::failure(ErrorCode::Unauthorized, invalidCredentialsText());

    // Whatever makes the credentials fail gets the same answer, so that it tells nothing about the accounts.
    LoginThrottle::Attempt attempt =
        m_server->loginThrottle()->tryBegin("Basic authentication", userName, peer, context->request()->socket());
    if (attempt.isNull()) {
        done(refused);
        return;
    }
    const User user = localUserByName(userName);
    if (user.isNull()) {
        // No password was checked, so the attempt ends with cancel() and not with fail().
        attempt.cancel();
        done(refused);
        return;
    }
    // The check gets its own copies of the password and the stored hash, so the worker needs no
    // engine data. The callback finds its attempt in m_attempts, which is filled only after run()
    // returns; it must therefore not be called from within run().
    const bool isQueued = PasswordVerifierThreadPool::run(
        "Web API requests", context,
        [password, verifier = user.passwordHash()] { return PasswordVerifier::check(password, verifier); },
        [this, done, refused, userId = user.userId(), verifier = user.passwordHash()](HttpRequestContext *context,
                                                                                      bool isAccepted) {
            // Taken out of the map first, so that each branch below ends the attempt itself and
            // the destroyed handler finds nothing left.
            LoginThrottle::Attempt attempt = takeAttempt(context);
            // The account may have changed while its password was checked.
            const User current = m_server->engine()->userEngine()->findUserByUserId(userId);
            // The verdict belongs to the old hash: if the password was changed meanwhile, even an
            // accepted check is refused, and the attempt is cancelled because the result no longer
            // says anything about the account.
            if (current.isNull() || current.passwordHash() != verifier) {
                attempt.cancel();
                done(refused);
                return;
            }
            if (!isAccepted) {
                attempt.fail();
                done(refused);
                return;
            }
            // The password was right, so the attempt succeeds even if the account is inactive. The
            // status is tested only now, so that the distinct text reaches only a caller who knows
            // the password.
            attempt.succeed();
            if (current.status() != UserStatus::Active) {
                done(UserAuthResult::failure(ErrorCode::Unauthorized,
                                             notActiveText(QLatin1Char('"') + current.userName() + QLatin1Char('"'))));
                return;
            }
            // Basic opens no session, hence the empty id.
            done(UserAuthResult::success(current, QByteArray()));
        });
    if (!isQueued) {
        attempt.cancel();
        done(refused);
        return;
    }
    // A request that ends before its answer drops its check and counts as failed.
    m_attempts.emplace(context, std::move(attempt));
    // The context serves only as a map key here and is not dereferenced, as it is already being
    // destroyed. Erasing a key that takeAttempt() has removed does nothing.
    connect(context, &QObject::destroyed, this, [this, context] { m_attempts.erase(context); });
}

LoginThrottle::Attempt UserAuthenticator::takeAttempt(const QObject *context)
{
    // Gives a null attempt when the context has no entry. Otherwise ownership moves to the caller
    // and the entry goes, so an attempt can be taken only once.
    const auto found = m_attempts.find(context);
    if (found == m_attempts.end())
        return LoginThrottle::Attempt();
    LoginThrottle::Attempt attempt = std::move(found->second);
    m_attempts.erase(found);
    return attempt;
}

} // namespace http_request_processor_impl
