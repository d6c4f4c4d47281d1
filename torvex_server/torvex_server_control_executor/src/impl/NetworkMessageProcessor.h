#pragma once

#include <QObject>
#include <QString>

namespace torvex_server_control_protocol {
class CreateOrUpdateAdminAccountCommand;
class NetworkMessage;
class ServerErrorEvent;
class ServerInitialInfoRequest;
}

namespace torvex_server_control_executor_impl {

class TorvexServerControlExecutorImpl;

// Answers the control server's messages on behalf of its executor, whose child it is.
class NetworkMessageProcessor : public QObject
{
    Q_OBJECT
public:
    explicit NetworkMessageProcessor(TorvexServerControlExecutorImpl *executor);

    void processIncomingMessage(const torvex_server_control_protocol::NetworkMessage *message);

    static void handleServerErrorEvent(const torvex_server_control_protocol::ServerErrorEvent &message,
                                       TorvexServerControlExecutorImpl *executor);
    static void handleServerInitialInfoRequest(const torvex_server_control_protocol::ServerInitialInfoRequest &message,
                                               TorvexServerControlExecutorImpl *executor);
    // The verifier of the hash is computed off the main thread; the account is read again when it is ready.
    static void handleCreateOrUpdateAdminAccountCommand(
        const torvex_server_control_protocol::CreateOrUpdateAdminAccountCommand &message,
        TorvexServerControlExecutorImpl *executor);

private:
    TorvexServerControlExecutorImpl *m_executor;
};

} // namespace torvex_server_control_executor_impl
