#pragma once

#include <QObject>

class ServerPropertyChangedEngineEvent;
class UserSessionPool;

namespace client_server_protocol {
class NetworkMessage;
}

// Announces a changed server property to the clients: the basic permission sets to every session, the option
// records to administrators only. The option events empty every secret themselves, so each is built from the
// full stored record. Main thread only.
class ServerPropertyChangedEngineEventHandler : public QObject
{
    Q_OBJECT

public:
    ServerPropertyChangedEngineEventHandler(const UserSessionPool *userSessionPool, QObject *parent);

    void handle(const ServerPropertyChangedEngineEvent &event);

private:
    void sendToAdministrators(const client_server_protocol::NetworkMessage &message);

    const UserSessionPool *m_userSessionPool;
};
