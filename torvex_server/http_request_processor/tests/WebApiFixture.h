#pragma once

#include "NetworkMessageProcessor.h"
#include "ServerTestClock.h"
#include "TorvexServerFixture.h"
#include "enums/ClientType.h"
#include "enums/UserStatus.h"
#include "impl/HttpRequestProcessorImpl.h"

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

#include <memory>

class QProcess;
class UserSession;

// One answer as curl saw it.
struct CurlReply
{
    int exitCode = -1;
    int status = 0;
    // Heads of interim answers before the final one.
    int interimAnswers = 0;
    // "Name: value" lines of the answer's head, as sent.
    QList<QByteArray> headerLines;
    QByteArray body;

    QJsonObject json() const;
    // The values of every header of that name, names compared without regard to case.
    QList<QByteArray> headers(const QByteArray &name) const;
};

// The Web API on the server object as the application wires it: the real network message processor and the
// processor of HTTP sockets on the server's signals, the real engine on a temporary database, and the test
// clock, so that nothing waits for time unless the test moves it. Passwords get cheap verifiers.
class WebApiFixture
{
public:
    static const QString &password();

    // An empty web root: the built-in pages.
    explicit WebApiFixture(const QString &webRootDir = QString());
    ~WebApiFixture();
    WebApiFixture(const WebApiFixture &) = delete;
    WebApiFixture &operator=(const WebApiFixture &) = delete;

    bool isValid() const;
    ServerTestClock &clock() { return m_clock; }
    TorvexServerFixture &serverFixture() { return m_serverFixture; }
    TorvexServer &server() { return m_serverFixture.server(); }
    Engine &engine() { return m_serverFixture.engine(); }
    NetworkMessageProcessor &processor() { return *m_processor; }
    http_request_processor_impl::HttpRequestProcessorImpl &webApi() { return *m_webApi; }
    quint16 port() { return m_serverFixture.port(); }
    QString url(const QString &path) { return QStringLiteral("https://127.0.0.1:%1%2").arg(port()).arg(path); }

    // An active user with the fixture's password; its id.
    qint64 addUser(const QString &userName, UserStatus status = UserStatus::Active);
    void setUserStatus(qint64 userId, UserStatus status);
    UserSession *createSession(qint64 userId, ClientType clientType = ClientType::Web);
    // A new token of the user, stored as the server keeps it; the secret the client gets.
    QByteArray issueToken(qint64 userId, qint64 expireUtcInMillis = -1);

    // curl -k --http1.1 with the arguments and the URL of the path, run while the server serves it.
    CurlReply curl(const QString &path, const QStringList &arguments = {});
    // The same curl started, for a test that looks at the server while the request waits.
    std::unique_ptr<QProcess> startCurl(const QString &path, const QStringList &arguments = {});
    // Runs the event loop until the started curl has ended; its answer.
    static CurlReply finishCurl(QProcess &process);
    CurlReply curlWithAuthorization(const QString &path, const QString &authorization,
                                    const QStringList &arguments = {});
    // POST login as the protocol's Web client; the answer's "userSessionId" decoded, empty when refused.
    QByteArray login(const QString &userName, const QString &password);

private:
    ServerTestClock m_clock;
    TorvexServerFixture m_serverFixture;
    std::unique_ptr<NetworkMessageProcessor> m_processor;
    std::unique_ptr<http_request_processor_impl::HttpRequestProcessorImpl> m_webApi;
};
