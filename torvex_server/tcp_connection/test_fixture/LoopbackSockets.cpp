/*
 * Makes connected socket pairs over the loopback interface, on a port the system picks, and hands
 * out the accepted end.
 */
#include "LoopbackSockets.h"

#include "WaitUntil.h"

LoopbackSockets::LoopbackSockets()
{
    m_server.listen(QHostAddress::LocalHost, 0);
}

LoopbackSockets::~LoopbackSockets() = default;

QTcpSocket *LoopbackSockets::acceptOne()
{
    auto client = std::make_unique<QTcpSocket>();
    client->connectToHost(QHostAddress::LocalHost, m_server.serverPort());
    if (!waitUntil([this] { return m_server.hasPendingConnections(); }, 30000))
        return nullptr;
    QTcpSocket *const accepted = m_server.nextPendingConnection();
    // The server is the parent of what it accepts; without this it would delete the caller's
    // socket with itself.
    accepted->setParent(nullptr);
    m_clients.push_back(std::move(client));
    return accepted;
}
