#pragma once

#include "EchoNetworkMessageProcessor.h"
#include "FixedReplyWebApi.h"
#include "RecordingPushNotificationSender.h"
#include "TemporaryEngine.h"
#include "TestCertificatePairs.h"
#include "TlsFrameClient.h"

#include "core/NetworkMessage.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TorvexServer;

// The server object as the application runs it, for tests: a real engine on a database in a temporary
// storage directory, the server listening on 127.0.0.1 with a system-chosen port, the echo processor on its
// messages (unless switched off) and a fixed-reply Web API on its HTTP sockets. The stored self-signed pair is
// preloaded, so that no RSA 4096 key is made.
class TorvexServerFixture
{
public:
    struct Options
    {
        bool preloadSelfSignedCertificate = true;
        bool startListening = true;
        // 0 lets the system choose.
        quint16 listenPort = 0;
        // Off for tests that connect request processing of their own to the server's messages.
        bool echoNetworkMessages = true;
        // The server gets a sender that records the pushes it is handed instead of its real one.
        bool recordPushNotifications = false;
        // Off for tests that give the server's HTTP sockets to a Web API of their own.
        bool connectFixedReplyWebApi = true;
        bool cloudModeEnabled = false;
    };

    TorvexServerFixture();
    explicit TorvexServerFixture(const Options &options);
    ~TorvexServerFixture();
    TorvexServerFixture(const TorvexServerFixture &) = delete;
    TorvexServerFixture &operator=(const TorvexServerFixture &) = delete;

    bool isValid() const;
    QString storageDir() const { return m_engine.storageDir(); }
    QString databaseFilePath() const { return m_engine.databaseFilePath(); }
    Engine &engine() { return m_engine.engine(); }
    TorvexServer &server() { return *m_server; }
    EchoNetworkMessageProcessor &processor() { return *m_processor; }
    FixedReplyWebApi &webApi() { return *m_webApi; }
    // The server's recording push sender; null unless the options asked for it.
    RecordingPushNotificationSender *recordedPushNotifications() const { return m_recordedPushNotifications; }
    quint16 port() const;

    // A python3 TLS client connected to the server; it frames what it is given.
    std::unique_ptr<TlsFrameClient> connectClient(const TlsFrameClient::Options &options = {}) const;
    // A client whose handshake the server has answered, its connection bound to the session id as a login binds
    // it; null when it could not connect.
    std::unique_ptr<TlsFrameClient> connectBoundClient(const QByteArray &userSessionId) const;
    // The next message of that type the client receives, skipping others; null when none comes in time.
    static std::unique_ptr<client_server_protocol::NetworkMessage> nextMessageOfType(TlsFrameClient &client,
                                                                                   int networkMessageType);

    // While paused, the turn's writes wait for their COMMIT across turns; resuming commits them at once.
    void setCommitPaused(bool paused) { m_engine.setCommitPaused(paused); }

    // Deletes the server and the engine; the database is committed and closed.
    void stop();
    // A new engine on the same storage directory and a new server over it.
    void start(const Options &options);

private:
    TemporaryEngine m_engine;
    std::unique_ptr<EchoNetworkMessageProcessor> m_processor;
    std::unique_ptr<FixedReplyWebApi> m_webApi;
    std::unique_ptr<TorvexServer> m_server;
    // Owned by the server.
    RecordingPushNotificationSender *m_recordedPushNotifications = nullptr;
};
