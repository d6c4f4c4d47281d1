#pragma once

#include "ServerTestClock.h"
#include "SessionTestEngine.h"
#include "TlsFrameClient.h"
#include "TransportTestServer.h"
#include "core/NetworkMessage.h"
#include "sessions/UserSessionPool.h"

#include "LogCapture.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class TcpConnection;
class UserSession;


// A session pool over a TLS transport server and the real test engine, on the test clock, with real python
// TLS clients as the devices. A client's stream is ordered, so a marker sent to it after an operation shows
// that every message of the operation has arrived.
class NotificationFixture : public testing::Test
{
protected:
    struct Client
    {
        QString name;
        std::unique_ptr<TlsFrameClient> tls;
        // Null once the server has dropped the connection (its session ended).
        QPointer<TcpConnection> connection;
        // Every message body this client has received, markers excepted.
        QList<QByteArray> receivedBytes;
    };

    NotificationFixture();
    ~NotificationFixture() override;

    UserSession *login(const QString &name, qint64 userId, ClientType clientType = ClientType::Windows);
    // A device connected to the server, with its handshake answered unless told otherwise, and bound to the
    // session when one is given.
    Client &connectClient(const QString &name, UserSession *session, bool handshake = true);
    Client &client(const QString &name);

    // What each client received up to its marker, as "type" or "type:detail" texts in order; the detail comes
    // from describe(). A client whose connection the server dropped reads to its end and adds "closed" once.
    QStringList receivedUntilMarker(Client &client);
    // "name=texts" for every client that received something, in connection order, joined by "; ".
    std::string receivedByAll();

    virtual QString describe(const client_server_protocol::NetworkMessage &message) const;

    LogCapture m_log;
    ServerTestClock m_clock;
    SessionTestEngine m_engine;
    TransportTestServer m_server;
    std::unique_ptr<UserSessionPool> m_pool;
    std::vector<std::unique_ptr<Client>> m_clients;
};
