/*
 * Runs the Web API on a real server inside the test program and talks to it with the curl program.
 * The constructor connects the server's signals to the two processors, the user, session and token
 * helpers write straight to the engine or the session pool, and the request helpers run curl and
 * split its output into status, header lines and body. Check isValid before anything else: if the
 * server did not start, the processors are not created and their accessors have nothing to return.
 */
#include "WebApiFixture.h"

#include "Engine.h"
#include "TcpConnection.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "misc/RandomValues.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "settings/WebApiAccessToken.h"
#include "settings/WebApiAccessTokens.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QThreadPool>

namespace {

// Turns off the replies the server fixture can give by itself, so that requests are answered by
// the processors connected in the constructor.
TorvexServerFixture::Options webApiOptions()
{
    TorvexServerFixture::Options options;
    options.echoNetworkMessages = false;
    options.connectFixedReplyWebApi = false;
    return options;
}

} // namespace

QJsonObject CurlReply::json() const
{
    // A body that is not a JSON object gives an empty object, so a comparison in a test fails with
    // a readable difference.
    return QJsonDocument::fromJson(body).object();
}

QList<QByteArray> CurlReply::headers(const QByteArray &name) const
{
    QList<QByteArray> values;
    for (const QByteArray &line : headerLines) {
        const qsizetype colon = line.indexOf(':');
        // Splits at the first colon only, so "Host: a:1" has the value "a:1". Lines without a
        // colon, or with nothing before it, are passed over.
        if (colon > 0 && line.first(colon).trimmed().toLower() == name.toLower())
            values.append(line.sliced(colon + 1).trimmed());
    }
    return values;
}

const QString &WebApiFixture::password()
{
    static const QString text = QStringLiteral("Correct horse 7");
    return text;
}

WebApiFixture::WebApiFixture(const QString &webRootDir)
    : m_serverFixture(webApiOptions())
{
    // Set before any user is added, because addUser computes a verifier. The parameters are static
    // and so shared by the whole program, which is why the destructor puts the defaults back.
    PasswordVerifier::setCostParameters({8, 1, 1});
    if (!m_serverFixture.isValid())
        return;
    m_processor = std::make_unique<NetworkMessageProcessor>(&server(), nullptr);
    QObject::connect(&server(), &TorvexServer::networkMessage, m_processor.get(),
                     &NetworkMessageProcessor::onNetworkMessage);
    // The processor is handed over as a plain pointer, so it has to exist first and outlive the
    // Web API object. The cast gives tests the implementation's own members.
    m_webApi.reset(static_cast<http_request_processor_impl::HttpRequestProcessorImpl *>(
        HttpRequestProcessor::create(&server(), m_processor.get(), webRootDir, nullptr)));
    QObject::connect(&server(), &TorvexServer::httpRequest, m_webApi.get(),
                     &http_request_processor_impl::HttpRequestProcessorImpl::onHttpRequest);
}

WebApiFixture::~WebApiFixture()
{
    // The pool is shared by the program and its jobs can outlast a request, so they finish before
    // the objects they may report to are destroyed. Then the Web API goes before the message
    // processor it points to, and the server last.
    PasswordVerifierThreadPool::instance()->waitForDone();
    m_webApi.reset();
    m_processor.reset();
    m_serverFixture.stop();
    PasswordVerifier::setCostParameters(PasswordVerifier::CostParameters());
}

bool WebApiFixture::isValid() const
{
    return m_serverFixture.isValid() && m_webApi;
}

qint64 WebApiFixture::addUser(const QString &userName, UserStatus status)
{
    UserEngine *const users = engine().userEngine();
    const qint64 userId = users->nextUserId();
    users->createUser(
        User(userId, userName, PasswordVerifier::fromPassword(password()), status, false, UserProperties(), 0, 0));
    return userId;
}

void WebApiFixture::setUserStatus(qint64 userId, UserStatus status)
{
    UserEngine *const users = engine().userEngine();
    const User user = users->findUserByUserId(userId);
    // updateUser takes a complete user, so the other values are carried over from the stored one.
    users->updateUser(User(userId, user.userName(), user.passwordHash(), status, user.isAdmin(), user.properties(),
                           user.createdUtcMillis(), user.lastModifiedUtcMillis()));
}

UserSession *WebApiFixture::createSession(qint64 userId, ClientType clientType)
{
    // Goes straight to the pool without a login, so nothing here asks whether the user exists or
    // is active; tests use that to make sessions a login would refuse.
    return server().userSessionPool()->createUserSession(userId, randomBytes(32), clientType, QString(), QString(),
                                                          {}, false);
}

QByteArray WebApiFixture::issueToken(qint64 userId, qint64 expireUtcInMillis)
{
    const QByteArray secret = randomBytes(WebApiAccessToken::SecretSize);
    ServerPropertyEngine *const properties = engine().serverPropertyEngine();
    WebApiAccessTokens tokens = properties->webApiAccessTokens();
    tokens.insert(WebApiAccessToken(userId, expireUtcInMillis, WebApiAccessToken::digestOf(secret)));
    // The set changed above is a local copy, so the token counts only once the set is written
    // back. It holds the digest alone, and the returned secret is the only copy of the token
    // itself.
    properties->setWebApiAccessTokens(tokens);
    return secret;
}

CurlReply WebApiFixture::curl(const QString &path, const QStringList &arguments)
{
    return finishCurl(*startCurl(path, arguments));
}

std::unique_ptr<QProcess> WebApiFixture::startCurl(const QString &path, const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    // The -i puts the head into the output, where finishCurl reads it, and -s keeps the progress
    // display away. The --http1.1 fixes the form of the status line that finishCurl looks for.
    process->start(QStringLiteral("curl"), QStringList{QStringLiteral("-k"), QStringLiteral("--http1.1"),
                                                       QStringLiteral("-s"), QStringLiteral("-i")}
                                               + arguments + QStringList{url(path)});
    return process;
}

CurlReply WebApiFixture::finishCurl(QProcess &process)
{
    // A process that has already ended does not signal again, and waiting for it would take the
    // full 60 seconds. The spy's wait keeps the event loop turning, so the server in this same
    // process can answer; a blocking wait would stop it.
    if (process.state() != QProcess::NotRunning) {
        QSignalSpy finished(&process, &QProcess::finished);
        finished.wait(60000);
    }
    CurlReply reply;
    reply.exitCode = process.exitCode();
    QByteArray output = process.readAllStandardOutput();
    // Interim answers ("100 Continue") come first, each with a head of its own.
    while (output.startsWith("HTTP/1.1 1") && output.contains("\r\n\r\n")) {
        ++reply.interimAnswers;
        // The 4 takes the blank line along, so "HTTP/1.1 100 Continue", a blank line and "HTTP/1.1
        // 200 OK" leave the 200 line at the start.
        output.remove(0, output.indexOf("\r\n\r\n") + 4);
    }
    // Without a complete head, for instance when curl could not connect, the status stays 0 and
    // the exit code is what remains to tell.
    const qsizetype headEnd = output.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return reply;
    QList<QByteArray> lines = output.first(headEnd).split('\n');
    // "HTTP/1.1 401 Unauthorized" splits at its blanks, and the second part gives 401. Trimming
    // removes the carriage return that splitting at the line feed leaves behind.
    const QList<QByteArray> statusLine = lines.takeFirst().trimmed().split(' ');
    reply.status = statusLine.size() > 1 ? statusLine[1].toInt() : 0;
    for (const QByteArray &line : lines)
        reply.headerLines.append(line.trimmed());
    reply.body = output.sliced(headEnd + 4);
    return reply;
}

CurlReply WebApiFixture::curlWithAuthorization(const QString &path, const QString &authorization,
                                               const QStringList &arguments)
{
    return curl(path, QStringList{QStringLiteral("-H"), QStringLiteral("Authorization: ") + authorization}
                          + arguments);
}

QByteArray WebApiFixture::login(const QString &userName, const QString &password)
{
    const QJsonObject body{{QStringLiteral("userName"), userName}, {QStringLiteral("password"), password}};
    const CurlReply reply =
        curl(QStringLiteral("/api/v1/login"),
             {QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("-H"),
              QStringLiteral("Content-Type: application/json"), QStringLiteral("--data-binary"),
              QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact))});
    return QByteArray::fromHex(reply.json().value(QStringLiteral("userSessionId")).toString().toLatin1());
}
