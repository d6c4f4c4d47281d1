/*
 * Takes each incoming socket to the server that speaks its protocol, and each plain HTTP request
 * to a route handler or a static page. The constructor wires the parts together: the detector's
 * signals feed the two servers, and the HTTP server's request signal comes back here. A request
 * gets its common headers first, then splits by path. API requests pass authentication, except
 * login, and end in start, which hands them to a handler that finishes by itself. Static requests
 * are answered on the spot, from the web root directory or from the built-in resources.
 */
#include "impl/HttpRequestProcessorImpl.h"

#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "TcpSendHold.h"
#include "impl/GetAttachmentJsonRequestHandler.h"
#include "impl/GetRoomsJsonRequestHandler.h"
#include "impl/GetServerHealthJsonRequestHandler.h"
#include "impl/GetStatusJsonRequestHandler.h"
#include "impl/GetTextMessagesJsonRequestHandler.h"
#include "impl/GetUserThumbnailRequestHandler.h"
#include "impl/GetUsersJsonRequestHandler.h"
#include "impl/PostLoginJsonRequestHandler.h"
#include "impl/PostLogoutJsonRequestHandler.h"
#include "impl/PostTextMessageJsonRequestHandler.h"
#include "impl/ShareFilesJsonRequestHandler.h"
#include "impl/SocketTypeDetector.h"
#include "impl/UserAuthenticator.h"
#include "impl/WebApiHttpServer.h"
#include "impl/WebApiRoute.h"
#include "websockets/WebSocketServer.h"

#include "misc/FileUtil.h"
#include "server/TorvexServer.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QRegularExpression>
#include <QResource>
#include <QTcpSocket>

#include <array>

// Q_INIT_RESOURCE declares the generated registration function where it is used, so it must stay outside
// any namespace.
static void registerBuiltInPages()
{
    // Resources linked in from a static library are not registered by themselves, because the
    // linker may drop their initializer; this call forces the registration.
    Q_INIT_RESOURCE(http_request_processor_impl);
}

namespace http_request_processor_impl {

namespace {

// Static answers name their type, so that no browser guesses one; text is UTF-8.
QString staticContentType(const QString &path)
{
    // MatchExtension looks at the name alone, so this also works for a path that exists only as a
    // built-in resource.
    const QString type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    // JavaScript may be reported as text/javascript or application/javascript, depending on the
    // MIME database; both get the charset. So "/index.html" gives "text/html; charset=utf-8",
    // while an icon's type is returned unchanged.
    const bool text = type.startsWith(QLatin1String("text/")) || type == QLatin1String("application/javascript");
    return text ? type + QStringLiteral("; charset=utf-8") : type;
}

// Echoes the requested path unescaped, which relies on the plain text type and on the nosniff
// header that processStaticFileRequest has set before either call.
void sendNotFoundText(HttpRequestContext *context, const QString &path)
{
    context->response()->setStatusCode(HttpResponseStatusCode(404));
    context->response()->setContentType(QStringLiteral("text/plain; charset=utf-8"));
    context->response()->sendMessageBody("Resource not found: " + path.toUtf8());
}

using HandlerMaker = JsonRequestHandler *(*)();

// Gives every handler class the same function signature, so that the route table can hold plain
// function pointers and create a handler only for the route that matched.
template<class Handler>
JsonRequestHandler *makeHandler()
{
    return new Handler;
}

// Holds its route by reference, so the route must outlive the row; the function-local statics in
// authenticatedRoutes do.
struct RouteRow
{
    const WebApiRoute &route;
    HandlerMaker make;
};

// Kept out of the table because it is tried before authentication. As a function-local static it
// is built on first use.
const WebApiRoute &loginRoute()
{
    static const WebApiRoute route(HttpRequestMethod::Post, QStringLiteral("^login$"));
    return route;
}

// The routes behind authentication, in the order they are tried.
const std::array<RouteRow, 10> &authenticatedRoutes()
{
    static const WebApiRoute serverHealth(HttpRequestMethod::Get, QStringLiteral("^server-health$"));
    static const WebApiRoute rooms(HttpRequestMethod::Get, QStringLiteral("^rooms$"));
    static const WebApiRoute users(HttpRequestMethod::Get, QStringLiteral("^users$"));
    // Posting and reading messages share one path pattern, so these two rows differ only in their
    // method.
    static const WebApiRoute postMessage(HttpRequestMethod::Post, QStringLiteral("^rooms/\\d+/messages$"));
    static const WebApiRoute getMessages(HttpRequestMethod::Get, QStringLiteral("^rooms/\\d+/messages$"));
    static const WebApiRoute shareFiles(HttpRequestMethod::Post, QStringLiteral("^share-files$"));
    static const WebApiRoute logout(HttpRequestMethod::Post, QStringLiteral("^logout$"));
    static const WebApiRoute status(HttpRequestMethod::Get, QStringLiteral("^status$"));
    // The file name after the id is optional: "attachments/7" and "attachments/7/photo.jpg" match,
    // "attachments/7/a/b" does not.
    static const WebApiRoute attachment(HttpRequestMethod::Get, QStringLiteral("^attachments/\\d+(?:/[^/]+)?$"));
    static const WebApiRoute userThumbnail(HttpRequestMethod::Get, QStringLiteral("^users/\\d+/thumbnail.jpg$"));
    // The row count is part of the type here and in the return type, so a new route has to change
    // both. The patterns are anchored at both ends and no two of them cover the same method and
    // path, so the order does not decide which handler runs.
    static const std::array<RouteRow, 10> rows{{
        {serverHealth, &makeHandler<GetServerHealthJsonRequestHandler>},
        {rooms, &makeHandler<GetRoomsJsonRequestHandler>},
        {users, &makeHandler<GetUsersJsonRequestHandler>},
        {postMessage, &makeHandler<PostTextMessageJsonRequestHandler>},
        {getMessages, &makeHandler<GetTextMessagesJsonRequestHandler>},
        {shareFiles, &makeHandler<ShareFilesJsonRequestHandler>},
        {logout, &makeHandler<PostLogoutJsonRequestHandler>},
        {status, &makeHandler<GetStatusJsonRequestHandler>},
        {attachment, &makeHandler<GetAttachmentJsonRequestHandler>},
        {userThumbnail, &makeHandler<GetUserThumbnailRequestHandler>},
    }};
    return rows;
}

} // namespace

HttpRequestProcessorImpl::HttpRequestProcessorImpl(TorvexServer *server,
                                                   NetworkMessageProcessor *networkMessageProcessor,
                                                   const QString &webRootDir, QObject *parent)
    : HttpRequestProcessor(parent)
    , m_networkMessageProcessor(networkMessageProcessor)
    , m_webRootDir(webRootDir)
    , m_httpServer(new WebApiHttpServer(this))
    , m_userAuthenticator(new UserAuthenticator(server, this))
    , m_webSocketServer(new WebSocketServer(server, this))
    , m_socketTypeDetector(new SocketTypeDetector(EventsPath.toString(), this))
{
    connect(m_httpServer, &HttpServer::httpRequest, this, &HttpRequestProcessorImpl::onHttpServerRequest);
    // These two connections are the only way a socket gets from the detector to a server, one for
    // plain HTTP and one for the events path.
    connect(m_socketTypeDetector, &SocketTypeDetector::newTcpSocketConnection, m_httpServer,
            &HttpServer::handleIncomingConnection);
    connect(m_socketTypeDetector, &SocketTypeDetector::newWebSocketConnection, m_webSocketServer,
            &WebSocketServer::handleConnection);
    // An answer may tell of what its request wrote: it leaves once that is stored, behind every frame of the turn.
    // An error tells of nothing stored, and must not wait for a COMMIT that may keep failing.
    m_httpServer->setResponseGate([hold = QPointer<TcpSendHold>(server->sendHold())](HttpRequestContext *context,
                                                                                      std::function<void()> write) {
        // A 200 goes through the hold, a 404 or 500 is written at once. The QPointer becomes null
        // when the hold is destroyed, and then successes are written directly too.
        if (hold && context->response()->statusCode().value() < 400)
            hold->deliver(std::move(write));
        else
            write();
    });
    // The member has the base type, and the constructor has just created a WebApiHttpServer for
    // it, so the downcast holds.
    static_cast<WebApiHttpServer *>(m_httpServer)
        ->setUploadGate([authenticator = m_userAuthenticator](const HttpHeaders &headers) {
            return authenticator->uploadAdmission(headers);
        });
}

void HttpRequestProcessorImpl::onHttpRequest(QTcpSocket *socket)
{
    m_socketTypeDetector->handleSocket(socket);
}

void HttpRequestProcessorImpl::onHttpServerRequest(HttpRequestContext *context)
{
    // Set before the request is sorted, so that preflight answers, errors and static pages carry
    // these headers as well.
    HttpHeaders &headers = context->response()->headers();
    headers.setHeader(QStringLiteral("Access-Control-Allow-Origin"), QStringLiteral("*"));
    headers.setHeader(QStringLiteral("Access-Control-Allow-Headers"),
                      QStringLiteral("Authorization, Origin, X-Requested-With, Content-Type, Accept, X-Filter"));
    headers.setHeader(QStringLiteral("Access-Control-Allow-Methods"),
                      QStringLiteral("HEAD, GET, OPTIONS, POST, PUT, DELETE"));
    headers.setHeader(QStringLiteral("Cache-Control"), QStringLiteral("private, max-age=0, s-maxage=0, no-cache, no-store"));
    // Done before a handler runs, so a cookie that a route adds later stays in the answer.
    headers.removeHeader(QStringLiteral("Set-Cookie"));

    const HttpRequest *const request = context->request();
    // A browser's CORS preflight carries no credentials and would fail authentication, so it is
    // answered here with the headers alone.
    if (request->method() == HttpRequestMethod::Options) {
        context->response()->sendMessageBody(QByteArray());
        return;
    }
    if (WebApiHttpServer::isApiPath(request->path()))
        processApiRequest(context);
    else
        processStaticFileRequest(context);
}

void HttpRequestProcessorImpl::processApiRequest(HttpRequestContext *context)
{
    // JsonResponse sets only status and body, so the type has to be in place before any JSON
    // answer, including a failed authentication. A route with another kind of body must replace
    // it.
    context->response()->setContentType(QStringLiteral("application/json"));
    if (loginRoute().matches(*context->request())) {
        // User -1 means not logged in: the handler then skips the permission check and uses the
        // factory for requests before login.
        start(new PostLoginJsonRequestHandler, -1, QByteArray(), context);
        return;
    }
    // The authentication result may arrive after the context is gone; the guard is then null and
    // nothing is answered.
    const QPointer<HttpRequestContext> guard(context);
    m_userAuthenticator->authenticate(context, [this, guard](const UserAuthResult &authResult) {
        if (guard)
            processAuthenticatedApiRequest(guard, authResult);
    });
}

void HttpRequestProcessorImpl::processAuthenticatedApiRequest(HttpRequestContext *context,
                                                              const UserAuthResult &authResult)
{
    // Authentication failures end here, before a held body is read and before any route handler
    // exists.
    if (!authResult.isSuccess()) {
        authResult.writeTo(context->response());
        return;
    }
    HttpRequest *const request = context->request();
    if (request->isBodyHeld()) {
        // An upload by password is read only now that its password has passed, and is not checked again.
        const QPointer<HttpRequestContext> guard(context);
        // Connected before the read is requested, so that a signal sent during that call is not
        // missed. The result is captured by value, because the reference parameter need not live
        // until the signal comes.
        connect(
                request, &HttpRequest::bodyRead, this,
                [this, guard, authResult] {
                    if (guard)
                        routeAuthenticatedApiRequest(guard, authResult);
                },
                Qt::SingleShotConnection);
        request->readHeldBody();
        return;
    }
    routeAuthenticatedApiRequest(context, authResult);
}

void HttpRequestProcessorImpl::routeAuthenticatedApiRequest(HttpRequestContext *context,
                                                            const UserAuthResult &authResult)
{
    // The first matching row wins. An unknown path gets a 400 rather than a 404, and only after
    // authentication has passed.
    for (const RouteRow &row : authenticatedRoutes()) {
        if (row.route.matches(*context->request())) {
            start(row.make(), authResult.user().userId(), authResult.userSessionId(), context);
            return;
        }
    }
    JsonResponse::badRequest(QStringLiteral("Wrong request path")).writeTo(context->response());
}

void HttpRequestProcessorImpl::processStaticFileRequest(HttpRequestContext *context)
{
    // Only the root and names with these endings are served: "/js/app.js" passes, while
    // "/logo.png" and a path with a space such as "/my page.html" get a 404 without a file lookup.
    static const QRegularExpression pattern(QStringLiteral("^/$|^\\S+.html$|^\\S+.js$|^\\S+.css$|^\\S+.ico$"));
    // Set before the pattern check, so that the 404 answer carries it too.
    context->response()->headers().setHeader(QStringLiteral("X-Content-Type-Options"), QStringLiteral("nosniff"));
    QString path = context->request()->path();
    if (!pattern.match(path).hasMatch()) {
        sendNotFoundText(context, path);
        return;
    }
    if (path == QLatin1String("/"))
        path = QStringLiteral("/index.html");
    // Without a configured directory the pages built into the program are served; the two sources
    // are never mixed.
    if (m_webRootDir.isEmpty())
        sendFileFromResources(context, path);
    else
        sendFileFromWebRootDir(context, path);
}

void HttpRequestProcessorImpl::sendFileFromWebRootDir(HttpRequestContext *context, const QString &path)
{
    HttpResponse *const response = context->response();
    // The path brings its own slash, so "/srv/web" and "/index.html" give "/srv/web//index.html";
    // resolving the canonical path removes the double slash.
    const QString fileName = m_webRootDir + QLatin1Char('/') + path;
    // Only a regular file that still lies under the root once links and dot segments are resolved.
    const QString root = QFileInfo(m_webRootDir).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, which then fails the prefix check
    // below.
    const QFileInfo file(QFileInfo(fileName).canonicalFilePath());
    // A missing root resolves to an empty string, and the prefix would shrink to "/", which every
    // absolute path has; hence the first test. The added slash keeps a root of "/srv/web" from
    // accepting "/srv/web-old/a.html".
    if (root.isEmpty() || !file.filePath().startsWith(root + QLatin1Char('/')) || !file.isFile()) {
        response->setStatusCode(HttpResponseStatusCode(404));
        response->setContentType(QStringLiteral("text/html; charset=utf-8"));
        // Both texts come from the request path and go into an HTML page, so they are escaped.
        response->sendMessageBody(toHtmlPage(QStringLiteral("Resource not found: ") + path.toHtmlEscaped()
                                             + QStringLiteral("<br/>") + fileName.toHtmlEscaped()));
        return;
    }
    QByteArray bytes;
    // The file exists at this point, so a failed read is a 500, not a 404.
    if (!FileUtil::readAll(file.filePath(), &bytes)) {
        response->setStatusCode(HttpResponseStatusCode(500));
        response->setContentType(QStringLiteral("text/html; charset=utf-8"));
        response->sendMessageBody(toHtmlPage(QStringLiteral("Cannot read file: ") + fileName.toHtmlEscaped()));
        return;
    }
    // The type follows the requested name, not the resolved one: a link "/a.js" is sent as
    // JavaScript whatever its target is called.
    response->setContentType(staticContentType(path));
    response->sendMessageBody(bytes);
}

void HttpRequestProcessorImpl::sendFileFromResources(HttpRequestContext *context, const QString &path)
{
    // Must come before the lookup, which finds only registered resources.
    initResources();
    const QResource resource(QStringLiteral(":/http_request_processor_impl") + path);
    const QByteArray bytes = resource.uncompressedData();
    // A missing resource yields no bytes, so an empty page is answered as not found too.
    if (bytes.isEmpty()) {
        sendNotFoundText(context, path);
        return;
    }
    context->response()->setContentType(staticContentType(path));
    context->response()->sendMessageBody(bytes);
}

// The static's initializer runs once, on the first call, and later calls cost only a check.
void HttpRequestProcessorImpl::initResources()
{
    static const bool registered = [] {
        registerBuiltInPages();
        return true;
    }();
    (void)registered;
}

// Inserts the text as it is, so callers can pass markup such as a line break and must escape
// everything else themselves.
QByteArray HttpRequestProcessorImpl::toHtmlPage(const QString &text)
{
    return "<html>\r\n<body>\r\n" + text.toUtf8() + "\r\n</body>\r\n</html>\r\n";
}

// Expects a new handler, which has no parent and deletes itself after its answer.
void HttpRequestProcessorImpl::start(JsonRequestHandler *handler, qint64 userId, const QByteArray &userSessionId,
                                     HttpRequestContext *context)
{
    handler->init(userId, userSessionId, context, m_networkMessageProcessor);
    // An empty maker is not passed on, which leaves the handler with the message processor's own
    // factories.
    if (m_protocolHandlerMaker)
        handler->setProtocolHandlerMaker(m_protocolHandlerMaker);
    // Must follow init, which supplies everything process reads. The handler may have scheduled
    // its own deletion by the time this returns.
    handler->process();
}

} // namespace http_request_processor_impl
