#pragma once

#include "TorvexServerControlExecutor.h"
#include "protocol/NetworkMessage.h"

class GreenTimer;

namespace torvex_server_control_executor_impl {

class ClientConnection;

class TorvexServerControlExecutorImpl : public TorvexServerControlExecutor
{
    Q_OBJECT
public:
    TorvexServerControlExecutorImpl(Engine *engine, const HostPort &controlServerHostPort,
                                    const HostPort &listenerHostPort, const ControlLinkTimings &timings,
                                    QObject *parent);

    void start() override;

    Engine *engine() const { return m_engine; }
    const HostPort &listenerHostPort() const { return m_listenerHostPort; }
    void sendMessageToServer(const torvex_server_control_protocol::NetworkMessage &message);
    // Stands for the link's current connection: replaced when it drops, so that the password work its commands
    // queued is dropped with it.
    QObject *linkSession() const { return m_linkSession; }

Q_SIGNALS:
    // The message is valid only during the emission.
    void incomingMessage(const torvex_server_control_protocol::NetworkMessage *message);

public Q_SLOTS:
    void onIncomingMessage(const QByteArray &message);
    void onConnectedToServer();
    void onDisconnectedFromServer();
    void sendPingRequestToServer();

private:
    Engine *m_engine;
    ClientConnection *m_connection;
    HostPort m_listenerHostPort;
    GreenTimer *m_pingTimer;
    QObject *m_linkSession;
};

} // namespace torvex_server_control_executor_impl
