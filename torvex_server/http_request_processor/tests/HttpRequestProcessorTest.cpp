#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpServer.h"
#include "LogCapture.h"
#include "RequestHandler.h"
#include "RowName.h"
#include "TlsRecordClient.h"
#include "WebApiFixture.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "impl/JsonResponse.h"
#include "impl/WebApiRoute.h"
#include "messages/connection/LogoutRequest.h"
#include "messages/connection/LogoutResponse.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

using http_request_processor_impl::JsonResponse;
using http_request_processor_impl::WebApiRoute;

namespace {

// One row of the route table: a route built from routeMethod and pattern is asked about a request
// made of method and target. The target is a raw request target, so it may carry a query string.
struct RouteCase
{
    const char *name;
    HttpRequestMethod routeMethod;
    const char *pattern;
    HttpRequestMethod method;
    const char *target;
    bool matches;
};

class WebApiRouteTest : public testing::TestWithParam<RouteCase>
{
};

// Checks two views of the same decision. matches() must give the expected answer, and routePath()
// must be null exactly when the route does not match. Callers can therefore tell a miss from a hit
// by null alone.
TEST_P(WebApiRouteTest, MatchesMethodAndPathAfterThePrefix)
{
    const RouteCase &row = GetParam();
    const WebApiRoute route(row.routeMethod, QString::fromLatin1(row.pattern));
    const HttpRequest request(nullptr,
                              HttpRequest::fieldsOf(row.method, QString::fromLatin1(row.target), HttpHeaders(), {}));
    EXPECT_EQ(route.matches(request), row.matches);
    EXPECT_EQ(route.routePath(request.method(), request.path()).isNull(), !row.matches);
}

constexpr auto Get = HttpRequestMethod::Get;
constexpr auto Post = HttpRequestMethod::Post;
constexpr auto Head = HttpRequestMethod::Head;

// The pattern is applied to what follows "/api/v1/", with the query left out: "/api/v1/login?x=1"
// is tested as "login" and matches "^login$". The prefix includes its last slash, so "/api/v1"
// fails even against "^$", and it is case sensitive. The method must be equal, so a Head request
// does not fall back to a Get route. GoogleTest needs the row names to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebApiRouteTest,
    testing::Values(RouteCase{"Login", Post, "^login$", Post, "/api/v1/login", true},
                    RouteCase{"LoginWithQuery", Post, "^login$", Post, "/api/v1/login?x=1", true},
                    RouteCase{"LoginByGet", Post, "^login$", Get, "/api/v1/login", false},
                    RouteCase{"LoginWithSlash", Post, "^login$", Post, "/api/v1/login/", false},
                    RouteCase{"LoginLonger", Post, "^login$", Post, "/api/v1/loginx", false},
                    RouteCase{"UpperCasePrefix", Post, "^login$", Post, "/API/v1/login", false},
                    RouteCase{"OtherVersion", Post, "^login$", Post, "/api/v2/login", false},
                    RouteCase{"NoTrailingSlash", Get, "^$", Get, "/api/v1", false},
                    RouteCase{"Logout", Post, "^logout$", Post, "/api/v1/logout", true},
                    RouteCase{"PostMessages", Post, "^rooms/\\d+/messages$", Post, "/api/v1/rooms/7/messages", true},
                    RouteCase{"GetMessagesOfPostRoute", Post, "^rooms/\\d+/messages$", Get,
                              "/api/v1/rooms/7/messages", false},
                    RouteCase{"RoomNotANumber", Get, "^rooms/\\d+/messages$", Get, "/api/v1/rooms/x/messages", false},
                    RouteCase{"HeadOfGetRoute", Get, "^rooms$", Head, "/api/v1/rooms", false},
                    RouteCase{"Attachment", Get, "^attachments/\\d+(?:/[^/]+)?$", Get, "/api/v1/attachments/5", true},
                    RouteCase{"AttachmentWithName", Get, "^attachments/\\d+(?:/[^/]+)?$", Get,
                              "/api/v1/attachments/5/a.txt", true},
                    RouteCase{"AttachmentTwoNames", Get, "^attachments/\\d+(?:/[^/]+)?$", Get,
                              "/api/v1/attachments/5/a/b", false},
                    RouteCase{"Thumbnail", Get, "^users/\\d+/thumbnail.jpg$", Get, "/api/v1/users/3/thumbnail.jpg",
                              true}),
    rowName<RouteCase>);

TEST(JsonResponseTest, WritesItsStatusAlwaysAndTheErrorTextOnlyWhenThereIsOne)
{
    HttpResponse response;
    JsonResponse(QJsonObject{{QStringLiteral("a"), 1}}).writeTo(&response);
    EXPECT_EQ(response.statusCode().value(), 200);
    EXPECT_TRUE(response.isReady());
    // The status is merged into the caller's object as httpStatusCode. QJsonObject keeps its keys
    // sorted, so the text can be compared byte for byte, including the indentation and the final
    // newline.
    EXPECT_EQ(JsonResponse(QJsonObject{{QStringLiteral("a"), 1}}).toJson(),
              "{\n    \"a\": 1,\n    \"httpStatusCode\": 200\n}\n");
    EXPECT_EQ(JsonResponse::badRequest(QStringLiteral("No")).toJson(),
              "{\n    \"errorText\": \"No\",\n    \"httpStatusCode\": 400\n}\n");
    // The answer's own status replaces a member of that name.
    EXPECT_EQ(JsonResponse::internalServerError(QString()).toJson(), "{\n    \"httpStatusCode\": 500\n}\n");
    // A lone "{" makes Qt produce a genuine parse error. Comparing with error.errorString() keeps
    // the test independent of Qt's exact wording.
    QJsonParseError error;
    QJsonDocument::fromJson("{", &error);
    EXPECT_EQ(JsonResponse::fromJsonParseError(error).errorText(), "JSON Parse Error: " + error.errorString());
    EXPECT_EQ(JsonResponse::fromJsonParseError(error).statusCode().value(), 400);
    EXPECT_FALSE(JsonResponse::fromJsonParseError(error).isOk());
}

// The list is built on the first call and shared afterwards, so the returned reference stays valid
// for later callers.
const QList<QByteArray> &fourHeaderLines()
{
    static const QList<QByteArray> lines{
        "Access-Control-Allow-Origin: *",
        "Access-Control-Allow-Headers: Authorization, Origin, X-Requested-With, Content-Type, Accept, X-Filter",
        "Access-Control-Allow-Methods: HEAD, GET, OPTIONS, POST, PUT, DELETE",
        "Cache-Control: private, max-age=0, s-maxage=0, no-cache, no-store"};
    return lines;
}

// Each header line is compared whole, so a changed value fails just like a missing header. EXPECT
// rather than ASSERT lets one run report each line that is absent.
void expectFourHeaders(const CurlReply &reply)
{
    for (const QByteArray &line : fourHeaderLines())
        EXPECT_TRUE(reply.headerLines.contains(line)) << line.toStdString();
}

// Builds curl arguments for a JSON POST. --data-binary sends the body unchanged, whereas plain -d
// would strip newlines when reading from a file. curl treats a leading "@" as a file name, so a
// body must not begin with that character.
QStringList postJson(const QByteArray &body)
{
    return {QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("-H"),
            QStringLiteral("Content-Type: application/json"), QStringLiteral("--data-binary"), QString::fromUtf8(body)};
}

// The cookie header expected on a refused login. A browser replaces a stored cookie only when name
// and path agree, so these have to stay the same as in the cookie that a successful login sets.
const QByteArray kEmptyCookie = "TorvexUserSessionId=;Path=/api/v1;Secure;HttpOnly;SameSite=Strict;";

// Stands in for the protocol's logout until its handler exists: ends the request's session.
class TestLogoutRequestHandler : public RequestHandler
{
public:
    explicit TestLogoutRequestHandler(qint32 requestId)
        : m_requestId(requestId)
    {
    }

    // A request authenticated by a token has no session, so the null case is normal and still
    // yields a success response. Deleting the session also takes it out of the pool, which the
    // logout test relies on when it looks the id up afterwards. The response carries the request's
    // own id and is not kept by the handler.
    client_server_protocol::Response *handle() override
    {
        if (UserSession *const session = userSession())
            delete session;
        return new client_server_protocol::LogoutResponse(m_requestId, client_server_protocol::ResponseError());
    }

private:
    const qint32 m_requestId;
};

class HttpRequestProcessorTest : public testing::Test
{
protected:
    // Replaces the factory for logout messages alone and passes the others to the processor's own
    // factories, so the rest of the API behaves as usual. The lambda captures this and is stored
    // inside m_fixture, so it must not be used beyond the life of the test object.
    void useTestLogout()
    {
        m_fixture.webApi().setProtocolHandlerMaker(
            [this](const client_server_protocol::Request &request, qint64 userId,
                   const QByteArray &userSessionId) -> RequestHandler * {
                // A userId of -1 marks a request from someone not yet logged in, which needs the
                // pre-login factory; other ids go to the regular one together with their session
                // id.
                if (request.type() != client_server_protocol::NetworkMessageType::LogoutRequest)
                    return userId == -1 ? m_fixture.processor().createPreLoginRequestHandler(request)
                                        : m_fixture.processor().createRequestHandler(request, userId, userSessionId);
                auto *const handler = new TestLogoutRequestHandler(request.requestId());
                // init() has to run before the handler is returned, because handle() depends on
                // the user and session passed here.
                handler->init(userId, &m_fixture.server(), QByteArray(), userSessionId);
                return handler;
            });
    }

    WebApiFixture m_fixture;
};

// No credentials are sent, and the paths lie both inside and outside the API, so the answer must
// come before authentication and route lookup. With no body there must be no Content-Type either.
TEST_F(HttpRequestProcessorTest, OptionsIsAnsweredAtOnceWithTheFourHeadersAndNoBody)
{
    ASSERT_TRUE(m_fixture.isValid());
    for (const QString &path : {QStringLiteral("/api/v1/rooms"), QStringLiteral("/"), QStringLiteral("/x.html")}) {
        SCOPED_TRACE(path.toStdString());
        const CurlReply reply = m_fixture.curl(path, {QStringLiteral("-X"), QStringLiteral("OPTIONS")});
        EXPECT_EQ(reply.status, 200);
        EXPECT_TRUE(reply.body.isEmpty());
        expectFourHeaders(reply);
        EXPECT_TRUE(reply.headers("Content-Type").isEmpty());
    }
}

TEST_F(HttpRequestProcessorTest, LoginOpensAWebSessionAndSetsItsCookie)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 alice = m_fixture.addUser(QStringLiteral("alice"));
    const CurlReply reply = m_fixture.curl(
        QStringLiteral("/api/v1/login"), postJson(R"({"userName": "alice", "password": "Correct horse 7"})"));
    EXPECT_EQ(reply.status, 200);
    expectFourHeaders(reply);
    const QJsonObject json = reply.json();
    // keys() returns the names in sorted order, so this comparison also fails if the answer gains
    // an extra member.
    EXPECT_EQ(json.keys(), (QStringList{"httpStatusCode", "userId", "userSessionId"}));
    EXPECT_EQ(json.value("userId").toInteger(), alice);
    const QString hexId = json.value("userSessionId").toString();
    EXPECT_EQ(hexId, hexId.toLower());
    // The id travels as hex text but the pool is keyed by the raw bytes, hence the fromHex()
    // before the lookup.
    UserSession *const session = m_fixture.server().userSessionPool()->userSessionById(QByteArray::fromHex(hexId.toLatin1()));
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->userId(), alice);
    EXPECT_EQ(session->clientType(), ClientType::Web);
    EXPECT_EQ(reply.headers("Set-Cookie"),
              QList<QByteArray>{"TorvexUserSessionId=" + hexId.toLatin1() + ";Path=/api/v1;Secure;HttpOnly;SameSite=Strict;"});

    // Shows that the cookie authenticates by asking for a route that does not exist. "Wrong
    // request path" is reached only once the credentials are accepted; without them the answer
    // would be the message about missing credentials.
    const CurlReply byCookie =
        m_fixture.curl(QStringLiteral("/api/v1/none"), {QStringLiteral("-b"), "TorvexUserSessionId=" + hexId});
    EXPECT_EQ(byCookie.status, 400);
    EXPECT_EQ(byCookie.json().value("errorText").toString(), QStringLiteral("Wrong request path"));
}

// One refused login. An empty errorText means that the answer must not contain that member at all,
// not that it is present and blank.
struct LoginRefusalCase
{
    const char *name;
    QByteArray body;
    int status;
    QString errorText;
};

TEST_F(HttpRequestProcessorTest, EveryRefusedLoginReadsAlikeAndEmptiesTheCookie)
{
    ASSERT_TRUE(m_fixture.isValid());
    m_fixture.addUser(QStringLiteral("alice"));
    m_fixture.addUser(QStringLiteral("bob"), UserStatus::Suspended);
    const QString refused = QStringLiteral("The username or password is invalid.");
    // The 401 rows share one text, so the answer does not reveal whether the name exists, the
    // account is suspended or a field is missing. Bodies that cannot be parsed are a different
    // case: they give 400 without a text, and 100000 nested brackets must end the same way as
    // "userName=alice".
    const QList<LoginRefusalCase> cases{
        {"WrongPassword", R"({"userName": "alice", "password": "wrong"})", 401, refused},
        {"UnknownUser", R"({"userName": "nobody", "password": "Correct horse 7"})", 401, refused},
        {"Suspended", R"({"userName": "bob", "password": "Correct horse 7"})", 401, refused},
        {"NoUserName", R"({"password": "Correct horse 7"})", 401, refused},
        {"PasswordNotAString", R"({"userName": "alice", "password": 7})", 401, refused},
        {"NotJson", "userName=alice", 400, QString()},
        {"TooDeep", QByteArray(100000, '['), 400, QString()},
    };
    for (const LoginRefusalCase &row : cases) {
        SCOPED_TRACE(row.name);
        const CurlReply reply = m_fixture.curl(QStringLiteral("/api/v1/login"), postJson(row.body));
        EXPECT_EQ(reply.status, row.status);
        QJsonObject expected{{QStringLiteral("httpStatusCode"), row.status}};
        if (!row.errorText.isEmpty())
            expected.insert(QStringLiteral("errorText"), row.errorText);
        EXPECT_EQ(reply.json(), expected);
        // The cookie is emptied only on a 401. A malformed body leaves whatever cookie the client
        // holds untouched.
        EXPECT_EQ(reply.headers("Set-Cookie"), row.status == 401 ? QList<QByteArray>{kEmptyCookie} : QList<QByteArray>());
    }
    EXPECT_TRUE(m_fixture.server().userSessionPool()->userSessionsByUserId(1).isEmpty());
}

TEST_F(HttpRequestProcessorTest, OnlyTheLoginRouteGoesWithoutAuthentication)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 alice = m_fixture.addUser(QStringLiteral("alice"));
    const QString bearer = "Bearer " + QString::fromLatin1(m_fixture.createSession(alice)->userSessionId().toHex());
    const QString noCredentials = QStringLiteral("The Authorization HTTP-header or TorvexUserSessionId cookie expected");
    struct Case
    {
        const char *name;
        QString path;
        QStringList arguments;
        bool withBearer;
        int status;
        QString errorText;
    };
    // Authentication comes before route lookup: GET on the login path gives the
    // missing-credentials text when sent bare and "Wrong request path" when sent with a bearer.
    // The unknown version and the path without its trailing slash are still answered as API
    // requests, in JSON.
    const QList<Case> cases{
        {"GetLoginUnauthenticated", "/api/v1/login", {}, false, 400, noCredentials},
        {"GetLogin", "/api/v1/login", {}, true, 400, "Wrong request path"},
        {"OtherVersion", "/api/v2/rooms", {}, false, 400, noCredentials},
        {"NoTrailingSlash", "/api/v1", {}, true, 400, "Wrong request path"},
        {"UnknownRoute", "/api/v1/none", {}, true, 400, "Wrong request path"},
        {"EventsByPlainHttp", "/api/v1/events?x=1", {}, true, 400, "Wrong request path"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const CurlReply reply = row.withBearer ? m_fixture.curlWithAuthorization(row.path, bearer, row.arguments)
                                               : m_fixture.curl(row.path, row.arguments);
        EXPECT_EQ(reply.status, row.status);
        EXPECT_EQ(reply.json(), (QJsonObject{{"httpStatusCode", row.status}, {"errorText", row.errorText}}));
        expectFourHeaders(reply);
    }
    // Paths outside the API get a plain-text 404 even with valid credentials. "/API/v1/rooms"
    // belongs here because the comparison is case sensitive.
    for (const QString &path : {QStringLiteral("/API/v1/rooms"), QStringLiteral("/favicon")}) {
        SCOPED_TRACE(path.toStdString());
        const CurlReply reply = m_fixture.curlWithAuthorization(path, bearer);
        EXPECT_EQ(reply.status, 404);
        EXPECT_EQ(reply.body, "Resource not found: " + path.toUtf8());
        EXPECT_EQ(reply.headers("Content-Type"), QList<QByteArray>{"text/plain; charset=utf-8"});
        expectFourHeaders(reply);
    }
}

TEST_F(HttpRequestProcessorTest, LogoutEndsTheSessionThatAuthenticatedIt)
{
    ASSERT_TRUE(m_fixture.isValid());
    useTestLogout();
    const qint64 alice = m_fixture.addUser(QStringLiteral("alice"));
    const QByteArray userSessionId = m_fixture.login(QStringLiteral("alice"), WebApiFixture::password());
    ASSERT_FALSE(userSessionId.isEmpty());
    const QStringList cookie{QStringLiteral("-b"), "TorvexUserSessionId=" + QString::fromLatin1(userSessionId.toHex())};
    const QStringList post{QStringLiteral("-X"), QStringLiteral("POST")};

    // The token belongs to the same user but not to a session, so this logout succeeds while the
    // session opened by login() must survive it.
    const QString token = QString::fromLatin1(m_fixture.issueToken(alice).toHex());
    const CurlReply byToken = m_fixture.curlWithAuthorization(QStringLiteral("/api/v1/logout"), "Bearer " + token, post);
    EXPECT_EQ(byToken.status, 200);
    EXPECT_NE(m_fixture.server().userSessionPool()->userSessionById(userSessionId), nullptr);

    const CurlReply reply = m_fixture.curl(QStringLiteral("/api/v1/logout"), post + cookie);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.json(), (QJsonObject{{"httpStatusCode", 200}}));
    EXPECT_TRUE(reply.headers("Set-Cookie").isEmpty());
    EXPECT_EQ(m_fixture.server().userSessionPool()->userSessionById(userSessionId), nullptr);
    // A cookie naming an ended session gives 401, whereas a live session would reach route lookup
    // and get 400 for this path.
    EXPECT_EQ(m_fixture.curl(QStringLiteral("/api/v1/none"), cookie).status, 401);
}

TEST_F(HttpRequestProcessorTest, ARequestWithoutPermissionOrHandlerIsAnInternalError)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 alice = m_fixture.addUser(QStringLiteral("alice"));
    const QString bearer = "Bearer " + QString::fromLatin1(m_fixture.createSession(alice)->userSessionId().toHex());
    const QStringList post{QStringLiteral("-X"), QStringLiteral("POST")};
    const QJsonObject expected{{"httpStatusCode", 500}, {"errorText", "Cannot create RequestHandler for LogoutRequest"}};

    LogCapture log;
    // A factory that has no handler for the request.
    m_fixture.webApi().setProtocolHandlerMaker(
        [](const client_server_protocol::Request &, qint64, const QByteArray &) -> RequestHandler * { return nullptr; });
    EXPECT_EQ(m_fixture.curlWithAuthorization(QStringLiteral("/api/v1/logout"), bearer, post).json(), expected);
    EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("Cannot create RequestHandler for LogoutRequest")));

    // Brings back a factory that does produce a logout handler, so the second failure can come
    // only from the permission decider.
    useTestLogout();
    m_fixture.processor().setPermissionDecider(
        [](const client_server_protocol::NetworkMessage &, qint64) { return Permission::denied(QStringLiteral("No.")); });
    // Drops the messages of the first request so that they cannot satisfy the check below.
    log.clear();
    // The client sees the same answer in both situations; the denial and its cause appear only in
    // the log.
    EXPECT_EQ(m_fixture.curlWithAuthorization(QStringLiteral("/api/v1/logout"), bearer, post).json(), expected);
    EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, QStringLiteral("Permission denied for LogoutRequest ;")));
}

TEST_F(HttpRequestProcessorTest, ABodyAboveTheLimitIsRefusedUnread)
{
    ASSERT_TRUE(m_fixture.isValid());
    // The declared length is 8 * 1024 * 1024 + 1 bytes and no body follows. The refusal must
    // therefore rest on the header alone, and it consists of closing without sending a response.
    const QByteArray head = "POST /api/v1/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                            "Content-Length: 8388609\r\n\r\n";
    EXPECT_TRUE(TlsRecordClient::exchange(m_fixture.port(), TlsRecordClient::Transport::Tls, {head}).isEmpty());
    // A two-byte body to a path outside the API is also dropped without a response. The same body
    // sent to the login path below is read and answered with 401, since "{}" names no user.
    const QByteArray elsewhere = "POST /x.html HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}";
    EXPECT_TRUE(TlsRecordClient::exchange(m_fixture.port(), TlsRecordClient::Transport::Tls, {elsewhere}).isEmpty());
    const QByteArray atTheLimit = "POST /api/v1/login HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}";
    EXPECT_TRUE(TlsRecordClient::exchange(m_fixture.port(), TlsRecordClient::Transport::Tls, {atTheLimit},
                                          TlsRecordClient::Options{.responses = 1})
                    .startsWith("HTTP/1.1 401"));
}

TEST_F(HttpRequestProcessorTest, ALoginWhoseClientHasGoneWritesNothingAndMakesNoSession)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 aliceId = m_fixture.addUser(QStringLiteral("alice"));
    LogCapture log;
    QThreadPool *const pool = PasswordVerifierThreadPool::instance();
    const int threads = pool->maxThreadCount();
    QSemaphore hold;
    // Occupies each thread of the verifier pool, so the password check of the coming login has to
    // wait in the queue. With four threads, four tasks block here and the login becomes the fifth.
    // The tasks refer to hold, so it must outlive them.
    for (int i = 0; i < threads; ++i)
        pool->start([&hold] { hold.acquire(); });
    const QByteArray body = R"({"userName": "alice", "password": "Correct horse 7"})";
    TlsRecordClient client(m_fixture.port(), TlsRecordClient::Transport::Tls);
    client.start({"POST /api/v1/login HTTP/1.1\r\nHost: x\r\nContent-Length: " + QByteArray::number(body.size())
                  + "\r\n\r\n" + body},
                 TlsRecordClient::Options{.reads = false});
    QSignalSpy announced(m_fixture.webApi().httpServer(), &HttpServer::httpRequest);
    ASSERT_TRUE(announced.wait(30000));
    // QPointer turns null when the context is destroyed, which makes the server's cleanup after
    // the disconnect observable without touching a dangling pointer.
    const QPointer<HttpRequestContext> context = announced.at(0).at(0).value<HttpRequestContext *>();
    client.stop();
    // The context must be gone before the pool is released; otherwise the check could finish while
    // the client was still connected and the login would be an ordinary one.
    QTRY_VERIFY_WITH_TIMEOUT(!context, 30000);

    // One permit for each blocked task. Releasing fewer would leave threads occupied for the
    // logins that follow.
    hold.release(threads);
    // Waiting for the warning proves that the verification has finished and its result was
    // discarded. Only then does an empty session list mean anything.
    QTRY_VERIFY_WITH_TIMEOUT(log.containsSubstring(QtWarningMsg, QStringLiteral("Login abandoned")), 30000);
    EXPECT_TRUE(m_fixture.server().userSessionPool()->userSessionsByUserId(aliceId).isEmpty());
    EXPECT_FALSE(m_fixture.login(QStringLiteral("alice"), WebApiFixture::password()).isEmpty());
    // Exactly one session, the one from the login just made, confirms that the abandoned attempt
    // did not add its own later.
    EXPECT_EQ(m_fixture.server().userSessionPool()->userSessionsByUserId(aliceId).size(), 1);
}

} // namespace
