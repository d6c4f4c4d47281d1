#include "server/TorvexServer.h"

#include "NetworkMessageMetaTypes.h"
#include "PushNotificationSender.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "UdpDatagramProcessor.h"
#include "connection_sniffing/TcpSocketReceiver.h"
#include "health/TorvexServerHealthProbe.h"
#include "server/EnginePushNotificationEngine.h"
#include "services/ServerClock.h"
#include "ssl/SslCertificateManager.h"

#include <QTcpSocket>

TorvexServer::TorvexServer(const TorvexServerConfig &config, Engine *engine, QObject *parent)
    : TcpSocketReceiverServer(parent)
    , m_config(config)
    , m_startTimestampInMillis(ServerClock::utcMillis())
    , m_engine(engine)
{
    m_tcpConnectionPool = new TcpConnectionPool(this);

    // Session components, in this order: the UserSessionPool, the PresenceStatusManager and the
    // IntercomSummaryManager, each with the server as parent.

    m_udpDatagramProcessor = nullptr;
    m_tcpListener = nullptr;

    // Session components: the CallManager, over the sessions, with the server as parent.

    m_pushNotificationEngine = new EnginePushNotificationEngine(m_engine, this);
    m_pushNotificationSender = PushNotificationSender::create(m_pushNotificationEngine, this);

    m_healthProbe = new TorvexServerHealthProbe(m_engine, m_config.m_attachmentsDir, this);

    // Computes its first certificate now; its changed reaches nobody until the connections below.
    m_sslCertificateManager = new SslCertificateManager(m_engine, this);

    NetworkMessageMetaTypes::registerAll();

    // Session components, in this order, each with the server: UserSessionInfoWatcher, UserSessionPreserver,
    // EngineEventHandler, UsersIntercomPermissionsChangeWatcher, CanUsersChangePasswordChangeWatcher.

    m_udpDatagramProcessor = new UdpDatagramProcessor(this);

    // Session components: the UdpDatagramProcessorHandler, with the UDP processor and the server.
    // Directory synchronisation: the DirectoryServerSynchronizer, with the engine and the server.

    connect(m_tcpConnectionPool, &TcpConnectionPool::networkMessage, this, &TorvexServer::onNetworkMessage);
    // Session components: the session pool's userSessionUdpCryptKeyChanged to onUserSessionUdpCryptKeyChanged.
    connect(m_sslCertificateManager, &SslCertificateManager::changed, this, &TorvexServer::restartTcpUdpListeners);
}

TorvexServer::~TorvexServer()
{
    // Session components: the session pool goes first, while its connections still exist.
    delete m_tcpConnectionPool;
    m_tcpConnectionPool = nullptr;
}

HostPort TorvexServer::tcpListenHostPort() const
{
    if (!m_tcpListener)
        return HostPort();
    return HostPort(m_tcpListener->serverAddress().toString(), m_tcpListener->serverPort());
}

void TorvexServer::handOverHttpSocket(QTcpSocket *tcpSocket)
{
    emit httpRequest(tcpSocket);
}

void TorvexServer::handOverBinarySocket(QTcpSocket *tcpSocket)
{
    m_tcpConnectionPool->newConnection(tcpSocket);
}

void TorvexServer::restartTcpUdpListeners()
{
    HostPort listenHostPort = m_config.m_listenHostPort;
    if (m_tcpListener) {
        // Keeps the port the system chose for port 0 across every restart.
        listenHostPort = tcpListenHostPort();
        delete m_tcpListener;
        m_tcpListener = nullptr;
    }
    m_tcpListener = new TcpListener(listenHostPort, m_sslCertificateManager->certificate(),
                                    m_sslCertificateManager->privateKey(), this);
    connect(m_tcpListener, &TcpListener::newConnection, this, &TorvexServer::onNewConnection);
    m_udpDatagramProcessor->restartUdpListener(m_tcpListener->serverPort());
}

void TorvexServer::onNewConnection(QTcpSocket *tcpSocket)
{
    // Deletes itself once it has decided, or with the socket when nothing arrives.
    new TcpSocketReceiver(tcpSocket, this);
}

void TorvexServer::onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage,
                                    TcpConnection *connection)
{
    emit this->networkMessage(networkMessage, connection);
}
