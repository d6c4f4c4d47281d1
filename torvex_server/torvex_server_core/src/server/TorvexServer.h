#pragma once

#include "AttachmentFileStorageOwner.h"
#include "connection_sniffing/TcpSocketReceiverServer.h"
#include "core/NetworkMessage.h"
#include "prime/HostPort.h"
#include "server/TorvexServerConfig.h"

#include <memory>

class CallManager;
class Engine;
class EnginePushTextEngine;
class IntercomSummaryManager;
class LoginThrottle;
class NudgePushNotifier;
class PoolRoomSessionsLookup;
class PresenceStatusManager;
class PushNotificationEngine;
class PushNotificationSender;
class QTcpSocket;
class SslCertificateManager;
class TcpConnection;
class TcpConnectionPool;
class TcpListener;
class TcpSendHold;
class TextMessagePushTrigger;
class TorvexServerHealthProbe;
class TorvexServerServicesImpl;
class UdpDatagramProcessor;
class UserSession;
class UserSessionPool;

// The centre of the server core on the main thread: creates and owns its long-lived components in a fixed
// order, owns the TLS listener and rebuilds it on the same port whenever the certificate changes, hands every
// accepted socket to the sniffing, and republishes every message read from a client connection. It also
// owns the attachment file store, which it gives its attachments directory, engine and room connections.
class TorvexServer : public TcpSocketReceiverServer, public AttachmentFileStorageOwner
{
    Q_OBJECT

public:
    // The engine is not owned and must outlive the server. The server makes its own push sender over the engine.
    TorvexServer(const TorvexServerConfig &config, Engine *engine, QObject *parent);
    // The server adopts the given push sender instead, e.g. one that records what it is handed.
    TorvexServer(const TorvexServerConfig &config, Engine *engine, PushNotificationSender *pushNotificationSender,
                 QObject *parent);
    ~TorvexServer() override;

    const TorvexServerConfig &config() const { return m_config; }
    qint64 startTimestampInMillis() const { return m_startTimestampInMillis; }
    Engine *engine() const override { return m_engine; }
    TcpConnectionPool *tcpConnectionPool() const { return m_tcpConnectionPool; }
    // What the connections are sent waits here until the turn's COMMIT has returned.
    TcpSendHold *sendHold() const { return m_sendHold; }
    UserSessionPool *userSessionPool() const { return m_userSessionPool; }
    LoginThrottle *loginThrottle() const { return m_loginThrottle.get(); }
    PresenceStatusManager *presenceStatusManager() const { return m_presenceStatusManager; }
    IntercomSummaryManager *intercomSummaryManager() const { return m_intercomSummaryManager; }
    UdpDatagramProcessor *udpDatagramProcessor() const { return m_udpDatagramProcessor; }
    CallManager *callManager() const { return m_callManager; }
    PushNotificationSender *pushNotificationSender() const { return m_pushNotificationSender; }
    // The nudge's pushes to the devices of the room's members, through the push sender.
    NudgePushNotifier *nudgePushNotifier() const { return m_nudgePushNotifier.get(); }
    TorvexServerHealthProbe *healthProbe() const { return m_healthProbe; }
    SslCertificateManager *sslCertificateManager() const { return m_sslCertificateManager; }
    // The listener's bound address and port; null before the first restartTcpUdpListeners.
    HostPort tcpListenHostPort() const;

    void handOverHttpSocket(QTcpSocket *tcpSocket) override;
    void handOverBinarySocket(QTcpSocket *tcpSocket) override;

    QString attachmentsDirPath() const override { return m_config.m_attachmentsDir; }
    void sendToRoomMembers(qint64 roomId, const client_server_protocol::NetworkMessage &message) override;

signals:
    // The message lives only while this is delivered: a receiver that needs it later keeps a clone.
    void networkMessage(const client_server_protocol::NetworkMessage &networkMessage, TcpConnection *connection);
    // The receiver takes the socket over.
    void httpRequest(QTcpSocket *tcpSocket);

public slots:
    void restartTcpUdpListeners();

private slots:
    void onNewConnection(QTcpSocket *tcpSocket);
    void onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage, TcpConnection *connection);
    void onUserSessionUdpCryptKeyChanged(UserSession *session);

private:
    PushNotificationSender *createPushNotificationSender();

    TorvexServerConfig m_config;
    qint64 m_startTimestampInMillis;
    Engine *m_engine;
    TcpSendHold *m_sendHold = nullptr;
    TcpConnectionPool *m_tcpConnectionPool = nullptr;
    UserSessionPool *m_userSessionPool = nullptr;
    std::unique_ptr<LoginThrottle> m_loginThrottle;
    PresenceStatusManager *m_presenceStatusManager = nullptr;
    IntercomSummaryManager *m_intercomSummaryManager = nullptr;
    UdpDatagramProcessor *m_udpDatagramProcessor = nullptr;
    TcpListener *m_tcpListener = nullptr;
    CallManager *m_callManager = nullptr;
    PushNotificationEngine *m_pushNotificationEngine = nullptr;
    PushNotificationSender *m_pushNotificationSender = nullptr;
    TorvexServerHealthProbe *m_healthProbe = nullptr;
    SslCertificateManager *m_sslCertificateManager = nullptr;
    // What calls, remote control and push texts read of the engine and the sessions.
    std::unique_ptr<EnginePushTextEngine> m_pushTextEngine;
    std::unique_ptr<PoolRoomSessionsLookup> m_roomSessionsLookup;
    TorvexServerServicesImpl *m_serverServices = nullptr;
    std::unique_ptr<NudgePushNotifier> m_nudgePushNotifier;
    std::unique_ptr<TextMessagePushTrigger> m_textMessagePushTrigger;
};
