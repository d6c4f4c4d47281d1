#pragma once

#include "ControlServerStandIn.h"
#include "LogCapture.h"
#include "ServerTestClock.h"
#include "TemporaryEngine.h"
#include "TorvexServerControlExecutor.h"
#include "protocol/NetworkMessage.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

// An executor in this process over a real engine in a temporary directory, linked to a python3 control server
// that trusts nothing but the test CA; time moves on the test clock only.
class ControlLinkFixture : public testing::Test
{
protected:
    static constexpr qint64 PingIntervalMillis = 1000000;

    static void SetUpTestSuite();
    ControlLinkFixture();
    ~ControlLinkFixture() override;

    void startLink(ControlServerStandIn &standIn, const HostPort &listener = HostPort(QStringLiteral("127.0.0.1"), 4433),
                   qint64 pingIntervalMillis = PingIntervalMillis);
    // Fires the timers due within the next millis of test time.
    void advance(qint64 millis);
    // Fires the pending reconnect, whatever delay was drawn.
    void passReconnectDelay() { advance(5000); }
    // The messages of the good frames the stand-in received, in order.
    static std::unique_ptr<torvex_server_control_protocol::NetworkMessage> read(const QByteArray &frameData);
    // Waits until the verifiers handed to the pool are computed and their results applied.
    static void finishVerifiers();
    bool waitForLog(QtMsgType type, const QString &part);
    int logCount(QtMsgType type, const QString &part) const;

    LogCapture m_log;
    ServerTestClock m_clock;
    TemporaryEngine m_engine;
    TorvexServerControlExecutor *m_executor = nullptr;
};
