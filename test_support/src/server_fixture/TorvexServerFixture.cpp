/*
 * Assembles an engine, a server and the test's message and HTTP handlers, and takes them apart in
 * the reverse direction of their dependencies. The constructor goes through start() and the
 * destructor through stop(), so a test can call the same pair in between to restart on the kept
 * storage directory. Clients reach the server over real TCP on the port it reports, and
 * connectBoundClient() additionally reaches into the server's connection pool to give a connection
 * its session id.
 */
#include "TorvexServerFixture.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TransportTestMessages.h"
#include "server/TorvexServer.h"

#include <QTcpSocket>

TorvexServerFixture::TorvexServerFixture()
    : TorvexServerFixture(Options())
{
}

TorvexServerFixture::TorvexServerFixture(const Options &options)
{
    start(options);
}

TorvexServerFixture::~TorvexServerFixture()
{
    stop();
}

bool TorvexServerFixture::isValid() const
{
    return m_engine.isValid() && m_server;
}

quint16 TorvexServerFixture::port() const
{
    return m_server ? m_server->tcpListenHostPort().port() : 0;
}

std::unique_ptr<TlsFrameClient> TorvexServerFixture::connectClient(const TlsFrameClient::Options &options) const
{
    auto client = std::make_unique<TlsFrameClient>(port(), options);
    if (!client->waitForReady())
        return nullptr;
    return client;
}

std::unique_ptr<TlsFrameClient> TorvexServerFixture::connectBoundClient(const QByteArray &userSessionId) const
{
    TcpConnection *connection = nullptr;
    // Watching starts before the client connects, so that the creation signal cannot be missed. If
    // several connections are created meanwhile, the last one is taken.
    const QMetaObject::Connection watch =
        QObject::connect(m_server->tcpConnectionPool(), &TcpConnectionPool::connectionCreated,
                         [&connection](TcpConnection *created) { connection = created; });
    std::unique_ptr<TlsFrameClient> client = connectClient();
    // The sniffing makes the connection once the first bytes have come.
    if (client) {
        client->sendFrame(transport_test_messages::handshakeRequest(false));
        // Waiting for the reply shows that the server has processed the handshake, so its
        // connection object exists by then.
        if (!client->nextFrame())
            client.reset();
    }
    // The lambda holds a reference to a local variable, so it must be disconnected before every
    // return below.
    QObject::disconnect(watch);
    if (!client || !connection)
        return nullptr;
    connection->setUserSessionId(userSessionId);
    return client;
}

std::unique_ptr<client_server_protocol::NetworkMessage> TorvexServerFixture::nextMessageOfType(
    TlsFrameClient &client, int networkMessageType)
{
    // Frames that do not parse or have another type are consumed and lost to later calls, so a
    // test must ask for messages in the order they arrive.
    while (const std::optional<QByteArray> bytes = client.nextFrame()) {
        std::unique_ptr<client_server_protocol::NetworkMessage> message(
            client_server_protocol::NetworkMessage::createFromByteArray(*bytes));
        if (message && message->type().value() == networkMessageType)
            return message;
    }
    return nullptr;
}

void TorvexServerFixture::stop()
{
    // The sender belongs to the server and dies with it, so the pointer is cleared first. The
    // server goes before the engine because it was given a pointer to it.
    m_recordedPushNotifications = nullptr;
    m_server.reset();
    m_webApi.reset();
    m_processor.reset();
    m_engine.close();
}

void TorvexServerFixture::start(const Options &options)
{
    if (!m_engine.isValid())
        return;
    Engine &engine = m_engine.engine();
    // After a restart the storage directory already holds a pair, and that one is kept, so the
    // server's certificate stays the same across stop() and start().
    if (options.preloadSelfSignedCertificate
        && engine.serverPropertyEngine()->selfSignedSslCertificateOptions().isNull()) {
        const TestCertificatePairs::Pair &pair = TestCertificatePairs::preloaded();
        engine.serverPropertyEngine()->setSelfSignedSslCertificateOptions(
            SelfSignedSslCertificateOptions(pair.certificatePem, pair.privateKeyPem));
    }

    TorvexServerConfig config;
    config.m_listenHostPort = HostPort(QStringLiteral("127.0.0.1"), options.listenPort);
    config.m_attachmentsDir = m_engine.attachmentsDir();
    config.m_isCloudModeEnabled = options.cloudModeEnabled;
    // Without recording the server is handed null and uses its real sender. Otherwise it takes
    // ownership, and the fixture keeps the pointer only for reading the records.
    m_recordedPushNotifications = options.recordPushNotifications ? new RecordingPushNotificationSender() : nullptr;
    m_server = std::make_unique<TorvexServer>(config, &engine, m_recordedPushNotifications, nullptr);
    m_processor = std::make_unique<EchoNetworkMessageProcessor>();
    m_webApi = std::make_unique<FixedReplyWebApi>();
    if (options.echoNetworkMessages)
        QObject::connect(m_server.get(), &TorvexServer::networkMessage, m_processor.get(),
                         &EchoNetworkMessageProcessor::onNetworkMessage);
    if (options.connectFixedReplyWebApi)
        QObject::connect(m_server.get(), &TorvexServer::httpRequest, m_webApi.get(),
                         &FixedReplyWebApi::onHttpRequest);
    // Listening starts last, after the handlers are connected, so no early message or request
    // finds them missing.
    if (options.startListening)
        m_server->restartTcpUdpListeners();
}
