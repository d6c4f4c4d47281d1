/*
 * Ties one single-shot timer to the number of pooled connections and ends the event loop when it
 * runs out. The constructor and the pool's created and destroyed signals all lead into the same
 * check, which compares the present count with the state of the timer. The count is read from the
 * pool each time and not kept here, so an extra call of the check does no harm.
 */
#include "health/TorvexServerIdleDetector.h"

#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "green_timer/GreenTimer.h"

#include <QCoreApplication>
#include <QtDebug>

TorvexServerIdleDetector::TorvexServerIdleDetector(qint32 idleTimeoutInSec, TcpConnectionPool *tcpConnectionPool,
                                                   QObject *parent)
    : QObject(parent)
    , m_tcpConnectionPool(tcpConnectionPool)
    , m_idleTimer(new GreenTimer(this))
{
    // In 64 bits: a time-out of more than 24 days in milliseconds does not fit 32.
    m_idleTimer->setInterval(qint64(idleTimeoutInSec) * 1000);
    m_idleTimer->setSingleShot(true);
    // Leaving before the connects means that no signal can ever start the timer. Zero is not
    // negative and takes the normal path.
    if (idleTimeoutInSec < 0) {
        qCritical().noquote() << QStringLiteral("Idle timeout of %1 seconds is negative: the idle detector stays off.")
                                         .arg(idleTimeoutInSec);
        return;
    }
    connect(m_tcpConnectionPool, &TcpConnectionPool::connectionCreated, this,
            &TorvexServerIdleDetector::checkConnections);
    connect(m_tcpConnectionPool, &TcpConnectionPool::connectionDestroyed, this,
            &TorvexServerIdleDetector::checkConnections);
    connect(m_idleTimer, &GreenTimer::timeout, this, &TorvexServerIdleDetector::onIdleTimeout);
    // A server that nobody joins gets no signal from the pool, so its first countdown has to start
    // here.
    checkConnections();
}

qint64 TorvexServerIdleDetector::intervalInMillis() const
{
    return m_idleTimer->interval();
}

bool TorvexServerIdleDetector::isCountingDown() const
{
    return m_idleTimer->isActive();
}

void TorvexServerIdleDetector::checkConnections()
{
    if (m_tcpConnectionPool->connectionCount() > 0) {
        if (m_idleTimer->isActive()) {
            m_idleTimer->stop();
            qDebug() << "Idle timeout canceled by incoming connection.";
        }
        return;
    }
    // A countdown already running goes on: only a connection resets it.
    if (!m_idleTimer->isActive()) {
        m_idleTimer->start();
        qDebug().noquote() << QStringLiteral("Idle timeout is set to %1 seconds.")
                                      .arg(m_idleTimer->interval() / 1000);
    }
}

void TorvexServerIdleDetector::onIdleTimeout()
{
    qInfo() << "Quit by idle timeout";
    QCoreApplication::quit();
}
