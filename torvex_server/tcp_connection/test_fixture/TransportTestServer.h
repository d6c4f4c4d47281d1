#pragma once

#include "EchoNetworkMessageProcessor.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class QTcpSocket;
class TcpConnection;

// A TLS listener on 127.0.0.1 with a system-chosen port and the test certificate, a connection pool and the
// echo processor on its messages. Accepted sockets go straight to the pool unless a socket handler is set.
class TransportTestServer
{
public:
    using SocketHandler = std::function<void(QTcpSocket *)>;

    TransportTestServer();
    ~TransportTestServer();

    bool isListening() const;
    quint16 port() const;
    TcpConnectionPool &pool() { return *m_pool; }
    EchoNetworkMessageProcessor &processor() { return m_processor; }
    void setSocketHandler(const SocketHandler &handler) { m_socketHandler = handler; }

    // The next connection the pool creates (or one it created already and not yet taken); null after the time-out.
    TcpConnection *takeConnection(int timeoutMillis = 30000);

private:
    std::unique_ptr<TcpConnectionPool> m_pool;
    EchoNetworkMessageProcessor m_processor;
    std::unique_ptr<TcpListener> m_listener;
    SocketHandler m_socketHandler;
    QList<QPointer<TcpConnection>> m_untakenConnections;
};
