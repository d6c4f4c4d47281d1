/*
 * Runs the control link against a scripted server on the loopback address and checks the frames it
 * sends, the lines it logs and its reconnects. Most tests start a ControlServerStandIn, point the
 * link at it and wait for one frame before doing anything else, because a connection opens with a
 * ping. An answer to a scripted request is therefore the second frame, at index 1. Later steps
 * wait on frames or log lines instead of fixed sleeps, and time limits are crossed with advance
 * and passReconnectDelay. The last test needs no server, since its endpoint is invalid.
 */
#include "ControlLinkFixture.h"

#include "protocol/PingRequest.h"
#include "protocol/ServerErrorEvent.h"
#include "protocol/ServerInitialInfoRequest.h"
#include "protocol/ServerInitialInfoResponse.h"
#include "serialization/DataFrame.h"

#include <QDir>
#include <QTcpServer>
#include <QtEndian>

using namespace torvex_server_control_protocol;
using Type = NetworkMessage::NetworkMessageType;

namespace {

using ControlLinkTest = ControlLinkFixture;

Type typeOf(const QByteArray &frameData)
{
    return NetworkMessage::typeFromByteArray(frameData);
}

TEST_F(ControlLinkTest, InitialInfoNamesTheListenersBoundPortAndTheRequestsId)
{
    QTcpServer listener;
    // Port 0 lets the system pick a free port, so the port expected in the answer is only known
    // from serverPort().
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    ControlServerStandIn standIn;
    startLink(standIn, HostPort(QStringLiteral("127.0.0.1"), listener.serverPort()));
    ASSERT_TRUE(standIn.waitForFrames(1));
    standIn.send(ServerInitialInfoRequest(7).toByteArray());
    ASSERT_TRUE(standIn.waitForFrames(2));
    const auto response = read(standIn.frames().at(1));
    ASSERT_NE(response, nullptr);
    ASSERT_EQ(response->type(), Type::ServerInitialInfoResponse);
    const auto &info = static_cast<const ServerInitialInfoResponse &>(*response);
    EXPECT_EQ(info.requestId(), 7);
    EXPECT_EQ(info.processId(), QCoreApplication::applicationPid());
    EXPECT_EQ(info.workingDirectory(), QDir::currentPath());
    EXPECT_EQ(info.host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(info.port(), listener.serverPort());
}

TEST_F(ControlLinkTest, PingsFollowTheTimerWhateverTheState)
{
    // Shorter than the stall limit, so that the unanswered pings do not end the link.
    const qint64 interval = 30000;
    ControlServerStandIn standIn;
    startLink(standIn, HostPort(QStringLiteral("127.0.0.1"), 4433), interval);
    ASSERT_TRUE(standIn.waitForFrames(1));
    // The first frame came with the connection, so one full interval later the second frame has to
    // be the timer's ping.
    advance(interval);
    ASSERT_TRUE(standIn.waitForFrames(2));
    EXPECT_EQ(typeOf(standIn.frames().at(1)), Type::PingRequest);

    standIn.close();
    ASSERT_TRUE(waitForLog(QtDebugMsg, QStringLiteral("Socket disconnected.")));
    // Emptied so that the critical line checked below can only come from the tick after the
    // disconnect.
    m_log.clear();
    advance(interval);
    EXPECT_TRUE(m_log.containsSubstring(QtCriticalMsg, QStringLiteral("m_socket is "))) << "dropped, not queued";
}

TEST_F(ControlLinkTest, ServerErrorEventIsWarnedAndAPingRequestFromThePeerIsUnexpected)
{
    ControlServerStandIn standIn;
    startLink(standIn);
    ASSERT_TRUE(standIn.waitForFrames(1));
    standIn.send(ServerErrorEvent(QStringLiteral("quota reached")).toByteArray());
    standIn.send(PingRequest(4, 5, 6).toByteArray());
    // 10 is the type number of PingRequest, which the server side is not expected to send. The
    // error event went out earlier on the same connection, so once this line is logged the warning
    // must be there too and needs no wait of its own.
    ASSERT_TRUE(waitForLog(QtCriticalMsg, QStringLiteral("Unexpected NetworkMessageType: 10")));
    EXPECT_TRUE(m_log.contains(QtWarningMsg, QStringLiteral("\"quota reached\"")));
    EXPECT_TRUE(m_log.contains(QtCriticalMsg, QStringLiteral("\"Unexpected NetworkMessageType: 10\"")));
    // These two bytes are type 99 in little-endian order, which is no known type, so no message
    // can be built from them.
    standIn.send(QByteArray::fromHex("6300"));
    ASSERT_TRUE(waitForLog(QtCriticalMsg, QStringLiteral("Cannot create Message from QByteArray")));
    standIn.send(ServerInitialInfoRequest(8).toByteArray());
    EXPECT_TRUE(standIn.waitForFrames(2)) << "the link is kept";
}

TEST_F(ControlLinkTest, PeerCloseGivesExactlyOneNewConnection)
{
    ControlServerStandIn standIn;
    startLink(standIn);
    ASSERT_TRUE(standIn.waitForFrames(1));
    standIn.close();
    ASSERT_TRUE(waitForLog(QtDebugMsg, QStringLiteral("Next connection attempt will occur in ~")));
    passReconnectDelay();
    // The second argument is the connection id: one frame on connection 2 proves that the link
    // came back and spoke first.
    ASSERT_TRUE(standIn.waitForFrames(1, 2));
    // Gives a surplus reconnect the time to happen. The request then goes to the latest
    // connection, so its answer arrives on connection 2 only if no third one was opened.
    passReconnectDelay();
    advance(5000);
    standIn.send(ServerInitialInfoRequest(9).toByteArray());
    ASSERT_TRUE(standIn.waitForFrames(2, 2));
    EXPECT_EQ(standIn.events(QStringLiteral("connected")).size(), 2);
    EXPECT_EQ(logCount(QtDebugMsg, QStringLiteral("Next connection attempt will occur in ~")), 1);
}

TEST_F(ControlLinkTest, ResetGivesOneReconnectThatStartsWithAWholePingFrame)
{
    ControlServerStandIn standIn;
    startLink(standIn);
    ASSERT_TRUE(standIn.waitForFrames(1));
    standIn.send(ServerInitialInfoRequest(3).toByteArray());
    // The reset follows right behind a request, so the link may still have an answer under way.
    // Nothing of it may leak into the next connection, whose first bytes must be the start of a
    // new frame.
    standIn.reset();
    ASSERT_TRUE(waitForLog(QtDebugMsg, QStringLiteral("Next connection attempt will occur in ~")));
    passReconnectDelay();
    ASSERT_TRUE(standIn.waitForFrames(1, 2));
    // There is one such event for each of the two connections; index 1 is the reconnect.
    const QList<QJsonObject> firsts = standIn.events(QStringLiteral("first"));
    ASSERT_EQ(firsts.size(), 2);
    EXPECT_TRUE(QByteArray::fromHex(firsts.at(1).value(QStringLiteral("data")).toString().toLatin1()).startsWith("MBQRZDF:"));
    EXPECT_EQ(typeOf(standIn.frames(2).at(0)), Type::PingRequest);
    EXPECT_TRUE(standIn.events(QStringLiteral("junk")).isEmpty());
    EXPECT_EQ(logCount(QtDebugMsg, QStringLiteral("Next connection attempt will occur in ~")), 1);
}

TEST_F(ControlLinkTest, CertificateForAnotherHostLetsNoFrameThroughAndRetriesGoOn)
{
    ControlServerStandIn standIn(ControlServerStandIn::Mode::TlsForOtherHost);
    startLink(standIn);
    ASSERT_TRUE(waitForLog(QtDebugMsg, QStringLiteral("Next connection attempt will occur in ~")));
    EXPECT_TRUE(m_log.containsSubstring(QtDebugMsg, QStringLiteral("Socket Error:")));
    passReconnectDelay();
    ASSERT_TRUE(standIn.waitForEvents(QStringLiteral("connected"), 2));
    // The second connection alone does not show that it failed too. A second announcement in the
    // log does, and with it that the retries did not stop after one.
    ASSERT_TRUE(standIn.waitFor([this] {
        return logCount(QtDebugMsg, QStringLiteral("Next connection attempt will occur in ~")) >= 2;
    }));
    EXPECT_TRUE(standIn.events(QStringLiteral("frame")).isEmpty());
}

// One kind of silent peer: silenceMillis is the silence after which the link must give up, and
// warning is a part of the line it then logs.
struct StallRow
{
    const char *name;
    ControlServerStandIn::Mode mode;
    qint64 silenceMillis;
    const char *warning;
};

class ControlLinkStallTest : public ControlLinkFixture, public testing::WithParamInterface<StallRow>
{
};

TEST_P(ControlLinkStallTest, SilentPeerEndsTheSocketWithAWarningAndANewAttempt)
{
    ControlServerStandIn standIn(GetParam().mode);
    startLink(standIn);
    ASSERT_TRUE(standIn.waitForEvents(QStringLiteral("connected"), 1));
    // Over TLS the first frame shows that the handshake is over, so the time that follows counts
    // as silence and not as a slow handshake. A plain TCP peer never gets that far and sends no
    // frame event to wait for.
    if (GetParam().mode == ControlServerStandIn::Mode::Tls)
        ASSERT_TRUE(standIn.waitForFrames(1));
    // Checks both sides of the limit. For the 30000 row nothing may be logged at 29900, and the
    // warning must be there after the last 100.
    advance(GetParam().silenceMillis - 100);
    EXPECT_FALSE(m_log.containsSubstring(QtWarningMsg, QString::fromLatin1(GetParam().warning)));
    advance(100);
    EXPECT_TRUE(m_log.containsSubstring(QtWarningMsg, QString::fromLatin1(GetParam().warning)));
    EXPECT_EQ(logCount(QtDebugMsg, QStringLiteral("Next connection attempt will occur in ~")), 1);
    passReconnectDelay();
    EXPECT_TRUE(standIn.waitForEvents(QStringLiteral("connected"), 2));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ControlLinkStallTest,
    testing::Values(StallRow{"TcpWithoutTls", ControlServerStandIn::Mode::PlainTcp, 30000, "TLS handshake"},
                    StallRow{"TlsThenSilence", ControlServerStandIn::Mode::Tls, 90000, "stalled"}),
    [](const testing::TestParamInfo<StallRow> &info) { return std::string(info.param.name); });

TEST_F(ControlLinkTest, FrameOverTheLimitIsNotDeliveredAndTheNextOneIs)
{
    ControlServerStandIn standIn;
    startLink(standIn);
    ASSERT_TRUE(standIn.waitForFrames(1));
    // Builds a frame header by hand: the eight marker bytes, a little-endian length one above the
    // limit, and four zero bytes. A valid request with id 5 follows, so an answer with id 5 would
    // show that the frame was delivered after all.
    QByteArray header("MBQRZDF:");
    const qint32 length = qToLittleEndian<qint32>(DataFrame::MaxDataLength + 1);
    header.append(reinterpret_cast<const char *>(&length), 4);
    header.append(4, '\0');
    standIn.sendRaw(header + ServerInitialInfoRequest(5).toByteArray());
    standIn.send(ServerInitialInfoRequest(6).toByteArray());
    ASSERT_TRUE(standIn.waitForFrames(2));
    const auto response = read(standIn.frames().at(1));
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(static_cast<const ServerInitialInfoResponse &>(*response).requestId(), 6);
    // The opening ping and the answer to request 6 are all that may arrive.
    EXPECT_EQ(standIn.frames().size(), 2);
}

TEST(ControlLinkEndpointTest, InvalidEndpointIsReportedAndNeverTried)
{
    LogCapture log;
    TorvexServerControlExecutor *executor =
        TorvexServerControlExecutor::create(nullptr, HostPort(), HostPort(QStringLiteral("127.0.0.1"), 1), nullptr);
    executor->start();
    // A default-made HostPort is the null one, and start() must report it before any attempt to
    // connect.
    EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("\"Wrong params provided: m_serverHostPort=HostPort[Null]\"")));
    EXPECT_FALSE(log.containsSubstring(QtDebugMsg, QStringLiteral("Connecting to:")));
    delete executor;
}

} // namespace
