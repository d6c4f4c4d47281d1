#pragma once

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

// Plain TCP socket pairs on 127.0.0.1, for the code that does not care about TLS.
class LoopbackSockets
{
public:
    LoopbackSockets();
    ~LoopbackSockets();

    // The accepted side of a new pair, without a parent, for the code under test; null on failure. The
    // connecting side stays here as client(index), in the order of the calls.
    QTcpSocket *acceptOne();
    QTcpSocket *client(int index) const { return m_clients.at(size_t(index)).get(); }

private:
    QTcpServer m_server;
    std::vector<std::unique_ptr<QTcpSocket>> m_clients;
};
