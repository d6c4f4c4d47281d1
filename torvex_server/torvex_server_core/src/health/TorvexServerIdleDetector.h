#pragma once

#include <QObject>

class GreenTimer;
class TcpConnectionPool;

// In cloud mode, quits the application's event loop once the server has had no client connection for the
// idle time-out. Only the pool's binary-protocol connections count: Web API sockets never enter the pool.
class TorvexServerIdleDetector : public QObject
{
    Q_OBJECT

public:
    // A negative time-out is logged and arms nothing.
    TorvexServerIdleDetector(qint32 idleTimeoutInSec, TcpConnectionPool *tcpConnectionPool, QObject *parent);

    qint64 intervalInMillis() const;
    bool isCountingDown() const;

private slots:
    void checkConnections();
    void onIdleTimeout();

private:
    TcpConnectionPool *m_tcpConnectionPool;
    GreenTimer *m_idleTimer;
};
