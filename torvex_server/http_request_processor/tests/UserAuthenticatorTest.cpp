/*
 * Checks how the Web API answers credentials sent as a Bearer session id or token, as Basic user
 * name and password, or as the session cookie. Requests go through curl to a path that has no
 * handler, so an authenticated request shows itself by the "Wrong request path" error, while a
 * refused one carries the reason of its refusal. One table holds the answers that depend on a
 * single request. Separate tests cover what depends on earlier events: session time-outs, renewed
 * tokens, repeated failures, the directory setting and a client that leaves during its password
 * check.
 */
#include "Engine.h"
#include "HttpRequestContext.h"
#include "HeldPasswordPool.h"
#include "HttpServer.h"
#include "LogCapture.h"
#include "ServerPropertyEngine.h"
#include "TlsFrameClient.h"
#include "TlsRecordClient.h"
#include "WebApiFixture.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "messages/connection/LoginRequest.h"
#include "messages/login/LoginResponse.h"
#include "sessions/LoginThrottle.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "server/TorvexServer.h"
#include "users/PasswordVerifier.h"
#include "UserEngine.h"
#include "users/User.h"
#include "settings/DirectoryServerOptions.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Status 400 alone does not prove that a request was authenticated, because malformed credentials
// give 400 too. The table therefore compares the error text along with the status.
const QString kNoRoute = QStringLiteral("/api/v1/none");
const QString kWrongPath = QStringLiteral("Wrong request path");
const QString kInvalidCredentials = QStringLiteral("The username or password is invalid.");

// Joins the pair with a colon, encodes it as UTF-8 and then as Base64. A colon inside the password
// is not escaped, so "alice" and "pa:ss" become "alice:pa:ss" with two colons, which is the input
// the BasicPasswordWithColon row needs.
QString basic(const QString &userName, const QString &password)
{
    return QStringLiteral("Basic ") + QString::fromLatin1((userName + ':' + password).toUtf8().toBase64());
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// curl takes the value of -b as the cookie itself because it contains an equals sign; without one
// it would look for a file of that name.
QStringList cookieArguments(const QString &value)
{
    return {QStringLiteral("-b"), QStringLiteral("TorvexUserSessionId=") + value};
}

// What the rows authenticate with: alice is active, bob suspended; both have a session and a token.
struct Credentials
{
    QString aliceSession;
    QString aliceToken;
    QString bobSession;
    QString bobToken;
    // Belongs to carol and stays in the token store with an expiry of 1000 ms, so it tests the
    // expiry and not a missing entry.
    QString expiredToken;
    // The session exists in the pool, but its user id 999 belongs to no user, so the lookup of the
    // user is what fails.
    QString goneUserSession;
    // The verifier text as the engine stores it for alice. It must not work as a password.
    QString aliceVerifier;
};

struct AuthCase
{
    const char *name;
    // A function and not a finished list, because the table is built once while session ids and
    // tokens exist only after the test has made them.
    std::function<QStringList(const Credentials &)> arguments;
    int status;
    // The error text; "Wrong request path" once authenticated.
    QString errorText;
};

QStringList header(const QString &value)
{
    return {QStringLiteral("-H"), QStringLiteral("Authorization: ") + value};
}

const QList<AuthCase> &authCases()
{
    // Built on the first call and kept; the lambdas capture nothing, so no row holds on to the
    // credentials of a finished test. Some rows work in pairs: "abc" fails for its odd length and
    // "zz00" for its digits. HeaderBeatsCookie sends bob's token with alice's cookie, and the
    // refusal naming bob shows that the header decided. FailingHeaderBeatsCookie shows that a
    // malformed header is not rescued by a good cookie.
    static const QList<AuthCase> cases{
        {"Nothing", [](const Credentials &) { return QStringList(); }, 400,
         QStringLiteral("The Authorization HTTP-header or TorvexUserSessionId cookie expected")},
        {"SchemeWithoutCredentials", [](const Credentials &) { return header(QStringLiteral("Bearer")); }, 400,
         QStringLiteral("Malformed the Authorization HTTP-header value")},
        {"UnsupportedScheme", [](const Credentials &) { return header(QStringLiteral("Token abc")); }, 400,
         QStringLiteral("Unsupported Authorization scheme: Token")},
        {"BearerOfOddLength", [](const Credentials &) { return header(QStringLiteral("Bearer abc")); }, 400,
         QStringLiteral("The Bearer must be in hex format")},
        {"BearerNotHex", [](const Credentials &) { return header(QStringLiteral("Bearer zz00")); }, 400,
         QStringLiteral("The Bearer must be in hex format")},
        {"BearerSession", [](const Credentials &c) { return header("Bearer " + c.aliceSession); }, 400, kWrongPath},
        {"LowerCaseSchemeAfterBlanks", [](const Credentials &c) { return header("   bearer " + c.aliceSession); },
         400, kWrongPath},
        {"BearerToken", [](const Credentials &c) { return header("Bearer " + c.aliceToken); }, 400, kWrongPath},
        {"BearerUnknown", [](const Credentials &) { return header(QStringLiteral("Bearer 00112233")); }, 401,
         QStringLiteral("Wrong Bearer, please renew Web API Access Token")},
        {"BearerStoredExpiredToken", [](const Credentials &c) { return header("Bearer " + c.expiredToken); }, 401,
         QStringLiteral("Wrong Bearer, please renew Web API Access Token")},
        {"BearerSessionOfDeletedUser", [](const Credentials &c) { return header("Bearer " + c.goneUserSession); },
         401, QStringLiteral("User not found by userId=999.")},
        {"SuspendedBySession", [](const Credentials &c) { return header("Bearer " + c.bobSession); }, 401,
         QStringLiteral("User status must be active for user bob")},
        {"SuspendedByToken", [](const Credentials &c) { return header("Bearer " + c.bobToken); }, 401,
         QStringLiteral("User status must be active for user bob")},
        {"Cookie", [](const Credentials &c) { return cookieArguments(c.aliceSession); }, 400, kWrongPath},
        {"CookieOfToken", [](const Credentials &c) { return cookieArguments(c.aliceToken); }, 400, kWrongPath},
        {"CookieNotHex", [](const Credentials &) { return cookieArguments(QStringLiteral("xyz")); }, 400,
         QStringLiteral("The Authorization HTTP-header or TorvexUserSessionId cookie expected")},
        {"FailingHeaderBeatsCookie",
         [](const Credentials &c) { return header(QStringLiteral("Bearer zz")) + cookieArguments(c.aliceSession); },
         400, QStringLiteral("The Bearer must be in hex format")},
        {"HeaderBeatsCookie",
         [](const Credentials &c) { return header("Bearer " + c.bobToken) + cookieArguments(c.aliceSession); }, 401,
         QStringLiteral("User status must be active for user bob")},
        {"BasicPassword", [](const Credentials &) { return header(basic("alice", WebApiFixture::password())); }, 400,
         kWrongPath},
        {"BasicDigest",
         [](const Credentials &) {
             // The digest of the password is accepted where the password is, in contrast to the
             // stored verifier in the next row.
             return header(basic("alice", PasswordVerifier::digestOf(WebApiFixture::password())));
         },
         400, kWrongPath},
        {"BasicStoredVerifier", [](const Credentials &c) { return header(basic("alice", c.aliceVerifier)); }, 401,
         kInvalidCredentials},
        {"BasicWrongPassword", [](const Credentials &) { return header(basic("alice", "wrong")); }, 401,
         kInvalidCredentials},
        {"BasicUnknownUser", [](const Credentials &) { return header(basic("nobody", WebApiFixture::password())); },
         401, kInvalidCredentials},
        {"BasicPasswordWithColon", [](const Credentials &) { return header(basic("alice", "pa:ss")); }, 401,
         QStringLiteral("Invalid authentication parameters")},
        {"BasicSuspended", [](const Credentials &) { return header(basic("bob", WebApiFixture::password())); }, 401,
         QStringLiteral("User status must be active for user \"bob\"")},
    };
    return cases;
}

class UserAuthenticatorTest : public testing::Test
{
protected:
    // GoogleTest makes a new object for each test, so users, sessions and tokens of one test are
    // not there in the next.
    WebApiFixture m_fixture;
};

// Runs all rows against one server, so a row must not spoil the next ones. The rows with a wrong
// Basic password for alice number three at most, which stays below the five failures that hold
// back a name; keep that in mind when adding rows.
TEST_F(UserAuthenticatorTest, EachWayOfAuthenticatingGetsItsAnswerAndNoCredentialIsLogged)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 alice = m_fixture.addUser(QStringLiteral("alice"));
    const qint64 bob = m_fixture.addUser(QStringLiteral("bob"), UserStatus::Suspended);
    Credentials credentials;
    credentials.aliceSession = hex(m_fixture.createSession(alice)->userSessionId());
    credentials.bobSession = hex(m_fixture.createSession(bob)->userSessionId());
    credentials.goneUserSession = hex(m_fixture.createSession(999)->userSessionId());
    credentials.aliceToken = hex(m_fixture.issueToken(alice));
    credentials.bobToken = hex(m_fixture.issueToken(bob));
    // An expiry of 1000 replaces the default of -1 that the other tokens get. It goes to a third
    // user because a second token for alice would retire her first.
    credentials.expiredToken = hex(m_fixture.issueToken(m_fixture.addUser(QStringLiteral("carol")), 1000));
    credentials.aliceVerifier = m_fixture.engine().userEngine()->findUserByUserId(alice).passwordHash();

    // Created after the set-up, so the checks below concern what the requests caused to be logged.
    LogCapture log;
    for (const AuthCase &row : authCases()) {
        SCOPED_TRACE(row.name);
        const CurlReply reply = m_fixture.curl(kNoRoute, row.arguments(credentials));
        EXPECT_EQ(reply.status, row.status);
        // Compares the whole object, so an additional field in an error answer fails the test as
        // well as a wrong value.
        EXPECT_EQ(reply.json(), (QJsonObject{{QStringLiteral("httpStatusCode"), row.status},
                                             {QStringLiteral("errorText"), row.errorText}}));
        EXPECT_EQ(reply.headers("Content-Type"), QList<QByteArray>{"application/json"});
        // Presenting credentials to an ordinary path must not hand out a cookie, whether the
        // request was authenticated or not.
        EXPECT_TRUE(reply.headers("Set-Cookie").isEmpty());
    }
    // Holds the malformed cookie "xyz" too, since a value that could not be parsed may still be a
    // mistyped secret. The mid(6) cuts off the six characters of "Basic ", leaving the Base64
    // text, which would give the password away if logged alone.
    const QStringList secrets{credentials.aliceSession, credentials.aliceToken, credentials.bobSession,
                              credentials.bobToken,     WebApiFixture::password(), credentials.aliceVerifier,
                              QStringLiteral("xyz"),   PasswordVerifier::digestOf(WebApiFixture::password()),
                              basic("alice", WebApiFixture::password()).mid(6)};
    for (const QString &text : log.texts()) {
        for (const QString &secret : secrets)
            EXPECT_FALSE(text.contains(secret)) << text.toStdString();
    }
    // CookieNotHex is the one row whose cookie is not hexadecimal, so exactly one such line is
    // expected. The malformed Bearer rows must not add to it.
    EXPECT_EQ(log.texts(QtCriticalMsg).filter(QStringLiteral("Cannot parse userSessionIdHex:")).size(), 1);
}

// Shows that use renews a session. With a time-out of 600 s as an example, the session is used at
// 599 s, is still there at 601 s and is used again, and then rests until 1800 s, by when it has
// been idle for longer than 600 s and is gone.
TEST_F(UserAuthenticatorTest, ABearerKeepsAWebSessionPastItsTimeOut)
{
    ASSERT_TRUE(m_fixture.isValid());
    m_fixture.addUser(QStringLiteral("alice"));
    const QByteArray userSessionId = m_fixture.login(QStringLiteral("alice"), WebApiFixture::password());
    ASSERT_FALSE(userSessionId.isEmpty());
    UserSessionPool *const pool = m_fixture.server().userSessionPool();
    // The time-out read below is the one for Web sessions, so the rest of the test has a meaning
    // only if the login made a session of that type.
    ASSERT_EQ(pool->userSessionById(userSessionId)->clientType(), ClientType::Web);
    // The LL suffix makes the product at least 64 bits wide, so a long time-out does not overflow
    // when turned into milliseconds.
    const qint64 timeoutMillis = m_fixture.server().config().m_webApiSessionTimeoutInSec * 1000LL;

    m_fixture.clock().tickAt(timeoutMillis - 1000);
    const QString bearer = QStringLiteral("Bearer ") + hex(userSessionId);
    // The Bearer is well formed here, so 400 can only come from the unknown path; a session that
    // had ended would give 401.
    EXPECT_EQ(m_fixture.curlWithAuthorization(kNoRoute, bearer).status, 400);
    m_fixture.clock().tickAt(timeoutMillis + 1000);
    EXPECT_NE(pool->userSessionById(userSessionId), nullptr);
    EXPECT_EQ(m_fixture.curlWithAuthorization(kNoRoute, bearer).status, 400);

    m_fixture.clock().tickAt(3 * timeoutMillis);
    // An expired session is ended with deleteLater, and this carries out the pending deletions at
    // once. Without it the pool could still find the session.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(pool->userSessionById(userSessionId), nullptr);
    EXPECT_EQ(m_fixture.curlWithAuthorization(kNoRoute, bearer).status, 401);
}

// Both tokens are issued to the same user, and storing the second one replaces the first. The old
// secret then gets the same answer as one that never existed, and the new one must work straight
// away.
TEST_F(UserAuthenticatorTest, ARenewedTokenRetiresTheOldOne)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 alice = m_fixture.addUser(QStringLiteral("alice"));
    const QString oldToken = hex(m_fixture.issueToken(alice));
    const QString newToken = hex(m_fixture.issueToken(alice));

    const CurlReply old = m_fixture.curlWithAuthorization(kNoRoute, "Bearer " + oldToken);
    EXPECT_EQ(old.status, 401);
    EXPECT_EQ(old.json().value(QStringLiteral("errorText")).toString(),
              QStringLiteral("Wrong Bearer, please renew Web API Access Token"));
    EXPECT_EQ(m_fixture.curlWithAuthorization(kNoRoute, "Bearer " + newToken).json().value("errorText").toString(),
              kWrongPath);
}

// Five wrong passwords are followed by the right one over three routes: Basic, the Web login and
// the native client protocol. All three must be refused, which shows that the hold belongs to the
// name and not to one route.
TEST_F(UserAuthenticatorTest, FiveFailedBasicAttemptsHoldBackEveryLoginOfTheName)
{
    ASSERT_TRUE(m_fixture.isValid());
    m_fixture.addUser(QStringLiteral("alice"));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_fixture.curlWithAuthorization(kNoRoute, basic("alice", "wrong")).status, 401);
    }
    // Starts after the five failures, so the count of warnings below covers the three held
    // attempts.
    LogCapture log;
    const CurlReply held = m_fixture.curlWithAuthorization(kNoRoute, basic("alice", WebApiFixture::password()));
    EXPECT_EQ(held.status, 401);
    // The text is the same as for a wrong password, so the answer does not reveal that the name is
    // being held back.
    EXPECT_EQ(held.json().value(QStringLiteral("errorText")).toString(), kInvalidCredentials);
    EXPECT_TRUE(m_fixture.login(QStringLiteral("alice"), WebApiFixture::password()).isEmpty());

    std::unique_ptr<TlsFrameClient> native = m_fixture.serverFixture().connectClient();
    ASSERT_TRUE(native);
    native->sendFrame(client_server_protocol::LoginRequest(7, QStringLiteral("alice"), WebApiFixture::password(),
                                                           ClientType::Windows, QString(), true)
                          .toByteArray(false));
    const std::unique_ptr<client_server_protocol::NetworkMessage> answer = TorvexServerFixture::nextMessageOfType(
        *native, client_server_protocol::NetworkMessageType::LoginResponse);
    ASSERT_TRUE(answer);
    // The cast relies on nextMessageOfType having been asked for a LoginResponse.
    EXPECT_EQ(static_cast<client_server_protocol::LoginResponse &>(*answer).status(),
              LoginResponseStatus::InvalidPasswordError);
    // One line a minute for the name and address, whichever way it was refused.
    EXPECT_EQ(log.texts(QtWarningMsg).filter(QStringLiteral("too many failed attempts")).size(), 1);

    // Advances by exactly the first back-off, so the hold must be over once the full period has
    // passed, and the refused attempts in between must not have lengthened it.
    m_fixture.clock().advance(LoginThrottle::FirstBackOffMillis);
    EXPECT_EQ(m_fixture.curlWithAuthorization(kNoRoute, basic("alice", WebApiFixture::password())).status, 400);
}

// The directory checks its users' passwords, never the local copy of one.
TEST_F(UserAuthenticatorTest, ADirectoryUserIsRefusedWhileTheDirectoryIsOn)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 dave = m_fixture.addUser(QStringLiteral("dave"));
    UserEngine *const users = m_fixture.engine().userEngine();
    // The user is written back with the same verifier and the directory mark set. The local
    // password therefore stays correct, and the first request proves that it is accepted while the
    // directory is off.
    const User stored = users->findUserByUserId(dave);
    UserProperties properties = stored.properties();
    properties.m_isUserFromDirectoryServer = true;
    users->updateUser(User(dave, stored.userName(), stored.passwordHash(), stored.status(), false, properties, 0, 0));
    const QString credentials = basic("dave", WebApiFixture::password());
    EXPECT_EQ(m_fixture.curlWithAuthorization(kNoRoute, credentials).json().value("errorText").toString(), kWrongPath);

    const DirectoryServerOptions &defaults = DirectoryServerOptions::defaults();
    // Turns the directory on at a loopback port where the test runs no directory server, so no
    // check there can succeed. Only this setting changes between the two requests, which makes it
    // the cause of the refusal.
    m_fixture.engine().serverPropertyEngine()->setDirectoryServerOptions(DirectoryServerOptions(
        true, HostPort(QStringLiteral("127.0.0.1"), 1), false, defaults.adminDn(), QString(),
        defaults.baseDnForUserAuth(), defaults.attrNameForUserAuth(), false, defaults.userSyncIntervalInMillis(),
        defaults.fieldMapping()));
    const CurlReply refused = m_fixture.curlWithAuthorization(kNoRoute, credentials);
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.json().value("errorText").toString(), kInvalidCredentials);
}

// The password check is kept waiting while its client disconnects, and is let go only after the
// server has dropped the request. The order matters: releasing the pool earlier would let the
// check start for a client that is still connected.
TEST_F(UserAuthenticatorTest, ABasicCheckWhoseClientHasGoneWritesNothing)
{
    ASSERT_TRUE(m_fixture.isValid());
    m_fixture.addUser(QStringLiteral("alice"));
    // The counter is static and covers the whole program, so earlier tests have raised it; only
    // the difference counts.
    const qint64 checksBefore = PasswordVerifierThreadPool::startedJobCount();
    HeldPasswordPool held;
    TlsRecordClient client(m_fixture.port(), TlsRecordClient::Transport::Tls);
    client.start({"GET /api/v1/none HTTP/1.1\r\nHost: x\r\nAuthorization: "
                  + basic("alice", WebApiFixture::password()).toUtf8() + "\r\n\r\n"},
                 TlsRecordClient::Options{.reads = false});
    QSignalSpy announced(m_fixture.webApi().httpServer(), &HttpServer::httpRequest);
    ASSERT_TRUE(announced.wait(30000));
    // A QPointer becomes null when its object is deleted. The wait below uses this to learn that
    // the server has noticed the departure and deleted the request.
    const QPointer<HttpRequestContext> context = announced.at(0).at(0).value<HttpRequestContext *>();
    client.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!context, 30000);

    held.release();
    // First the pool's threads finish, then the event loop delivers what they may have posted to
    // this thread. Reading the counter before both steps could miss a job that started late.
    PasswordVerifierThreadPool::instance()->waitForDone();
    QCoreApplication::processEvents();
    // The check was dropped before its work, and the server goes on serving.
    EXPECT_EQ(PasswordVerifierThreadPool::startedJobCount() - checksBefore, 0);
    EXPECT_EQ(m_fixture.curlWithAuthorization(kNoRoute, basic("alice", WebApiFixture::password())).status, 400);
}

} // namespace
