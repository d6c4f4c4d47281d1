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

Q_SIGNALS:
    // The message is valid only during the emission.
    void incomingMessage(const torvex_server_control_protocol::NetworkMessage *message);

public Q_SLOTS:
    void onIncomingMessage(const QByteArray &message);
    void onConnectedToServer();
    void sendPingRequestToServer();

private:
    Engine *m_engine;
    ClientConnection *m_connection;
    HostPort m_listenerHostPort;
    GreenTimer *m_pingTimer;
};

} // namespace torvex_server_control_executor_impl
