#include "server/TorvexServer.h"

#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "NetworkMessageMetaTypes.h"
#include "PushNotificationSender.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "TcpSendHold.h"
#include "UdpDatagramProcessor.h"
#include "UdpDatagramProcessorHandler.h"
#include "UserToRoomRelationEngine.h"
#include "calls/CallManager.h"
#include "connection_sniffing/TcpSocketReceiver.h"
#include "directory/DirectoryServerSynchronizer.h"
#include "health/TorvexServerHealthProbe.h"
#include "intercom/IntercomSummaryManager.h"
#include "notification/EngineEventHandler.h"
#include "presence/PresenceStatusManager.h"
#include "push_texts/NudgePushNotifier.h"
#include "push_texts/TextMessagePushTrigger.h"
#include "server/EngineEventMembershipChange.h"
#include "server/EnginePushNotificationEngine.h"
#include "server/EnginePushTextEngine.h"
#include "server/PoolRoomSessionsLookup.h"
#include "server/TorvexServerServicesImpl.h"
#include "services/ServerClock.h"
#include "sessions/CanUsersChangePasswordChangeWatcher.h"
#include "sessions/LoginThrottle.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionInfoWatcher.h"
#include "sessions/UserSessionPool.h"
#include "sessions/UserSessionPreserver.h"
#include "sessions/UserSessionUtil.h"
#include "sessions/UsersIntercomPermissionsChangeWatcher.h"
#include "ssl/SslCertificateManager.h"

#include <QTcpSocket>

TorvexServer::TorvexServer(const TorvexServerConfig &config, Engine *engine, QObject *parent)
    : TorvexServer(config, engine, nullptr, parent)
{
}

TorvexServer::TorvexServer(const TorvexServerConfig &config, Engine *engine,
                           PushNotificationSender *pushNotificationSender, QObject *parent)
    : TcpSocketReceiverServer(parent)
    , m_config(config)
    , m_startTimestampInMillis(ServerClock::utcMillis())
    , m_engine(engine)
    , m_pushTextEngine(std::make_unique<EnginePushTextEngine>(engine))
{
    // Nothing a turn wrote is announced before its COMMIT has returned. After a failed COMMIT what waited
    // still goes, followed by the data sync that the rollback sends, so that clients read back what is stored.
    m_sendHold = new TcpSendHold([engine] { return engine->isTransactionOpen(); }, this);
    connect(m_engine, &Engine::transactionCommitted, m_sendHold, &TcpSendHold::release);
    connect(m_engine, &Engine::transactionRolledBack, m_sendHold, [this] {
        if (!m_engine->isTransactionOpen())
            m_sendHold->release();
    });
    m_tcpConnectionPool = new TcpConnectionPool(this);
    m_tcpConnectionPool->setSendHold(m_sendHold);

    m_userSessionPool = new UserSessionPool(
        m_tcpConnectionPool, m_engine,
        UserSessionTimeouts(m_config.m_webApiSessionTimeoutInSec, m_config.m_mobileSessionTimeoutInSec), this);
    // Its intercom permission function is installed by request processing, which decides those permissions.
    m_roomSessionsLookup = std::make_unique<PoolRoomSessionsLookup>(m_userSessionPool);

    m_loginThrottle = std::make_unique<LoginThrottle>();

    m_presenceStatusManager = new PresenceStatusManager(m_userSessionPool, this);
    m_intercomSummaryManager = new IntercomSummaryManager(m_userSessionPool, this);
    // Presence reads the merged summaries only in its deferred refreshes, so it can be given them now.
    m_presenceStatusManager->setIntercomSummaryManager(m_intercomSummaryManager);

    m_udpDatagramProcessor = nullptr;
    m_tcpListener = nullptr;

    // Calls and every session's remote-control keeper reach the pools and the push sender through these.
    m_serverServices = new TorvexServerServicesImpl(this, *m_pushTextEngine);
    m_userSessionPool->setServerServices(m_serverServices);
    m_callManager = new CallManager(m_serverServices, this);

    if (pushNotificationSender) {
        pushNotificationSender->setParent(this);
        m_pushNotificationSender = pushNotificationSender;
    } else {
        m_pushNotificationSender = createPushNotificationSender();
    }
    m_nudgePushNotifier =
        std::make_unique<NudgePushNotifier>(*m_pushTextEngine, *m_roomSessionsLookup, *m_pushNotificationSender);
    m_textMessagePushTrigger =
        std::make_unique<TextMessagePushTrigger>(*m_pushTextEngine, *m_roomSessionsLookup, *m_pushNotificationSender);

    m_healthProbe = new TorvexServerHealthProbe(m_engine, m_config.m_attachmentsDir, this);

    // Computes its first certificate now; its changed reaches nobody until the connections below.
    m_sslCertificateManager = new SslCertificateManager(m_engine, this);

    NetworkMessageMetaTypes::registerAll();

    // They connect to the session pool before the server does below, so they see a change first.
    new UserSessionInfoWatcher(m_userSessionPool, this);
    new UserSessionPreserver(m_userSessionPool, this);
    new EngineEventHandler(m_userSessionPool, m_textMessagePushTrigger.get(), this);
    new UsersIntercomPermissionsChangeWatcher(m_userSessionPool, this);
    new CanUsersChangePasswordChangeWatcher(m_engine, this);

    m_udpDatagramProcessor = new UdpDatagramProcessor(this);
    new UdpDatagramProcessorHandler(m_udpDatagramProcessor, this);

    new DirectoryServerSynchronizer(m_engine, this);

    connect(m_tcpConnectionPool, &TcpConnectionPool::networkMessage, this, &TorvexServer::onNetworkMessage);
    connect(m_userSessionPool, &UserSessionPool::userSessionUdpCryptKeyChanged, this,
            &TorvexServer::onUserSessionUdpCryptKeyChanged);
    connect(m_sslCertificateManager, &SslCertificateManager::changed, this, &TorvexServer::restartTcpUdpListeners);

    // From the start, so that upload progress reaches the rooms and files follow the deletions of the engine.
    AttachmentFileStorage::instance(this);
}

TorvexServer::~TorvexServer()
{
    // Sessions die while their connections still exist; the connections then die with their pool.
    delete m_userSessionPool;
    m_userSessionPool = nullptr;
    delete m_tcpConnectionPool;
    m_tcpConnectionPool = nullptr;
}

PushNotificationSender *TorvexServer::createPushNotificationSender()
{
    m_pushNotificationEngine = new EnginePushNotificationEngine(m_engine, this);
    return PushNotificationSender::create(m_pushNotificationEngine, &ServerClock::utcMillis, this);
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

void TorvexServer::sendToRoomMembers(qint64 roomId, const client_server_protocol::NetworkMessage &message)
{
    TorvexServerUtil(this).tcpConnectionsByRoomId(roomId).sendToClients(message);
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

void TorvexServer::onUserSessionUdpCryptKeyChanged(UserSession *session)
{
    sendUdpCryptKeyChangedEvent(session);
}
