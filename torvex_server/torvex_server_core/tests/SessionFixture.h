#pragma once

#include "LoopbackSockets.h"
#include "ServerTestClock.h"
#include "SessionTestEngine.h"
#include "TcpConnectionPool.h"
#include "sessions/UserSessionPool.h"

#include "LogCapture.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

class TcpConnection;
class UserSession;

// The session time-out of Web clients.
inline constexpr qint64 WebTimeout = 1800000;

// A session pool over a connection pool and the test engine, on the test clock. Connections are plain
// loopback sockets bound to a session as login would bind them.
class SessionFixture : public testing::Test
{
protected:
    SessionFixture();
    ~SessionFixture() override;

    // A session of the user with a readable id ("s" and the name, padded to 32 bytes).
    UserSession *createSession(const QString &name, qint64 userId, ClientType clientType,
                               const QString &clientDeviceToken = {}, const QString &voIpDeviceToken = {});
    static QByteArray sessionIdOf(const QString &name);
    TcpConnection *bindConnection(const QByteArray &userSessionId);
    // Runs the deletions that deleteLater has queued.
    static void runDeferredDeletions();

    LogCapture m_log;
    ServerTestClock m_clock;
    SessionTestEngine m_engine;
    LoopbackSockets m_sockets;
    std::unique_ptr<TcpConnectionPool> m_connectionPool;
    std::unique_ptr<UserSessionPool> m_pool;
};
