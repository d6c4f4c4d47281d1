/*
 * Builds a session pool over a connection pool and the test engine, and gives tests short ways to
 * create sessions, bind loopback connections to them and run queued deletions.
 */
#include "SessionFixture.h"

#include "TcpConnection.h"
#include "sessions/UserSession.h"

#include <QCoreApplication>
#include <QEvent>

SessionFixture::SessionFixture()
    : m_connectionPool(std::make_unique<TcpConnectionPool>())
    , m_pool(std::make_unique<UserSessionPool>(m_connectionPool.get(), &m_engine, UserSessionTimeouts(), nullptr))
{
}

SessionFixture::~SessionFixture()
{
    // The session pool holds a raw pointer to the connection pool, so it has to go first.
    m_pool.reset();
    m_connectionPool.reset();
}

QByteArray SessionFixture::sessionIdOf(const QString &name)
{
    // "admin" becomes "sadmin" followed by 26 dots, 32 bytes in all. A longer name is not cut, so
    // keep names within 31 bytes.
    return (QStringLiteral("s") + name).toUtf8().leftJustified(32, '.');
}

UserSession *SessionFixture::createSession(const QString &name, qint64 userId, ClientType clientType,
                                           const QString &clientDeviceToken, const QString &voIpDeviceToken)
{
    return m_pool->createUserSession(userId, sessionIdOf(name), clientType, clientDeviceToken, voIpDeviceToken, {},
                                     true);
}

TcpConnection *SessionFixture::bindConnection(const QByteArray &userSessionId)
{
    TcpConnection *const connection = m_connectionPool->newConnection(m_sockets.acceptOne());
    // newConnection may return null, and the caller then gets that null back.
    if (connection)
        connection->setUserSessionId(userSessionId);
    return connection;
}

void SessionFixture::runDeferredDeletions()
{
    // Sends only the DeferredDelete events, for all receivers; other posted events stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
