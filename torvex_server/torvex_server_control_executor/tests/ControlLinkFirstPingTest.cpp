#include "ControlLinkFixture.h"
#include "protocol/PingRequest.h"

using namespace torvex_server_control_protocol;

namespace {

// Alone in its file, so that no other test of the process has sent a control request before.
TEST_F(ControlLinkFixture, FirstPingOfTheProcessHasIdOneAndEachConnectionStartsWithTheNext)
{
    ControlServerStandIn standIn;
    startLink(standIn);
    ASSERT_TRUE(standIn.waitForFrames(1));
    auto first = read(standIn.frames().at(0));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->type(), NetworkMessage::NetworkMessageType::PingRequest);
    EXPECT_EQ(static_cast<const PingRequest &>(*first).requestId(), 1);
    EXPECT_EQ(static_cast<const PingRequest &>(*first).processId(), QCoreApplication::applicationPid());
    // Exact equality works because the test clock moves only when told to.
    EXPECT_EQ(static_cast<const PingRequest &>(*first).clientTimestampUtcMillis(), m_clock.utcNow());

    standIn.close();
    ASSERT_TRUE(waitForLog(QtDebugMsg, QStringLiteral("Next connection attempt will occur in ~")));
    // Time has to be advanced by hand, or the reconnect timer would not fire.
    passReconnectDelay();
    // The second argument picks the connection: one frame is awaited on connection 2.
    ASSERT_TRUE(standIn.waitForFrames(1, 2));
    auto second = read(standIn.frames(2).at(0));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->type(), NetworkMessage::NetworkMessageType::PingRequest);
    EXPECT_EQ(static_cast<const PingRequest &>(*second).requestId(), 2);
}

} // namespace
