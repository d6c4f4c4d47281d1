/*
 * Checks how the detector reads the first bytes of a connection and announces the socket either to
 * the HTTP server or to the web socket server. The table-driven test sends a request in chosen
 * pieces and counts both signals, so a socket announced twice or to the wrong side fails. The
 * timed tests cover a head that never completes, using the fixture's clock instead of real
 * waiting, and a lower-case method sent over plain TCP.
 */
#include "RowName.h"
#include "TlsRecordClient.h"
#include "WebApiFixture.h"
#include "impl/SocketTypeDetector.h"
#include "server/TorvexServer.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

using http_request_processor_impl::SocketTypeDetector;

namespace {

enum class Owner { HttpServer, WebSocketServer };

// One row of the table: what the client sends, who must get the socket and how the answer begins.
struct DetectorCase
{
    const char *name;
    // Sent in order as separate pieces, so a row can break the head at a point where the detector
    // has to wait for more.
    QList<QByteArray> pieces;
    Owner owner;
    // The start of the answer; empty when the connection is closed without one.
    QByteArray answer;
};

// The rest of a head after its request line, including the closing blank line. It has no
// Sec-WebSocket-Key, so it is not a complete web socket handshake, and the rows that use it expect
// no answer.
const QByteArray kHead = "Host: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n";

class SocketTypeDetectorTest : public testing::TestWithParam<DetectorCase>
{
protected:
    SocketTypeDetector *detector() { return m_fixture.webApi().findChild<SocketTypeDetector *>(); }

    WebApiFixture m_fixture;
};

TEST_P(SocketTypeDetectorTest, AnnouncesEachSocketOnceToItsOwner)
{
    const DetectorCase &row = GetParam();
    ASSERT_TRUE(m_fixture.isValid());
    // The spies must exist before the exchange, since a spy records only what is emitted after it
    // is created.
    QSignalSpy toHttp(detector(), &SocketTypeDetector::newTcpSocketConnection);
    QSignalSpy toWebSocket(detector(), &SocketTypeDetector::newWebSocketConnection);

    const QByteArray received = TlsRecordClient::exchange(m_fixture.port(), TlsRecordClient::Transport::Tls, row.pieces,
                                                          TlsRecordClient::Options{.responses = 1});
    // An empty expected answer demands that nothing at all was received; startsWith alone would
    // accept any bytes.
    EXPECT_TRUE(row.answer.isEmpty() ? received.isEmpty() : received.startsWith(row.answer)) << received.toStdString();
    EXPECT_EQ(toHttp.size(), row.owner == Owner::HttpServer ? 1 : 0);
    EXPECT_EQ(toWebSocket.size(), row.owner == Owner::WebSocketServer ? 1 : 0);
}

// ShortRequestAtOnce is 18 bytes in all, fewer than the 27 of the events request line, so the
// detector must not wait for more. A query or a trailing slash already makes the path an ordinary
// HTTP one. "GET /api/v" can still become the events path, whereas "GET /api/x" cannot. The
// endless head sends MaxHeadSize bytes on top of its request line, without a blank line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SocketTypeDetectorTest,
    testing::Values(
        DetectorCase{"ShortRequestAtOnce", {"GET / HTTP/1.0\r\n\r\n"}, Owner::HttpServer, "HTTP/1.1 200"},
        DetectorCase{"EventsWithQuery",
                     {"GET /api/v1/events?x=1 HTTP/1.1\r\nHost: x\r\n\r\n"},
                     Owner::HttpServer,
                     "HTTP/1.1 400"},
        DetectorCase{"EventsWithSlash", {"GET /api/v1/events/ HTTP/1.1\r\nHost: x\r\n\r\n"}, Owner::HttpServer,
                     "HTTP/1.1 400"},
        DetectorCase{"EventsThenTheRestLater",
                     {"GET /api/v", "1/events HTTP/1.1\r\n" + kHead},
                     Owner::WebSocketServer,
                     ""},
        DetectorCase{"HeadInThreeRecords",
                     {"GET /api/v1/events HTTP/1.1\r\n", "Host: x\r\nUpgrade: websocket\r\n",
                      "Connection: Upgrade\r\n\r\n"},
                     Owner::WebSocketServer,
                     ""},
        // A head that never ends is the HTTP server's to refuse.
        DetectorCase{"EndlessEventsHead",
                     {"GET /api/v1/events HTTP/1.1\r\nX: " + QByteArray(SocketTypeDetector::MaxHeadSize, 'a')},
                     Owner::HttpServer,
                     ""},
        DetectorCase{"LeavesThePrefixEarly", {"GET /api/x", "1/events HTTP/1.1\r\nHost: x\r\n\r\n"}, Owner::HttpServer,
                     "HTTP/1.1 404"}),
    rowName<DetectorCase>);

class SocketTypeDetectorTimeTest : public testing::Test
{
protected:
    WebApiFixture m_fixture;
};

TEST_F(SocketTypeDetectorTimeTest, ASocketStillMatchingAfterTheGiveUpTimeIsClosed)
{
    ASSERT_TRUE(m_fixture.isValid());
    // Waiting for the hand-over makes sure the socket has reached the server before the clock is
    // moved; otherwise the ticks could pass before there is a socket to time out.
    QSignalSpy handedOver(&m_fixture.server(), &TorvexServer::httpRequest);
    TlsRecordClient client(m_fixture.port(), TlsRecordClient::Transport::Tls);
    // The events line matches, but the blank line is missing, so the detector can neither announce
    // the socket nor reject it.
    client.start({"GET /api/v1/events HTTP/1.1\r\nHost: x\r\n"});
    QTRY_COMPARE_WITH_TIMEOUT(handedOver.size(), 1, 30000);
    // Checks both sides of the limit: one millisecond before it the connection stays open, and
    // exactly at it the connection is closed without an answer.
    m_fixture.clock().tickAt(SocketTypeDetector::GiveUpMillis - 1);
    EXPECT_TRUE(client.isRunning());
    m_fixture.clock().tickAt(SocketTypeDetector::GiveUpMillis);
    EXPECT_TRUE(client.waitForFinished());
    EXPECT_TRUE(client.received().isEmpty());
}

// Sockets handed straight to the processor, over plain TCP: the server core's sniffing lets only upper-case
// method words through, but the detector must not take a lower-case one for the event line either.
TEST_F(SocketTypeDetectorTimeTest, ALowerCaseMethodWordIsPlainHttp)
{
    ASSERT_TRUE(m_fixture.isValid());
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    QObject::connect(&listener, &QTcpServer::newConnection, [this, &listener] {
        while (QTcpSocket *const socket = listener.nextPendingConnection()) {
            // Qt makes a pending socket a child of its QTcpServer. Clearing the parent keeps the
            // listener from deleting a socket that has been handed to the processor.
            socket->setParent(nullptr);
            m_fixture.webApi().onHttpRequest(socket);
        }
    });
    auto *const detector = m_fixture.webApi().findChild<SocketTypeDetector *>();
    QSignalSpy toHttp(detector, &SocketTypeDetector::newTcpSocketConnection);
    QSignalSpy toWebSocket(detector, &SocketTypeDetector::newWebSocketConnection);
    // Path and headers are those of a row that goes to the web socket server; only the case of the
    // method differs.
    TlsRecordClient::exchange(listener.serverPort(), TlsRecordClient::Transport::Plain,
                              {"get /api/v1/events HTTP/1.1\r\n" + kHead}, TlsRecordClient::Options{.responses = 1});
    EXPECT_EQ(toHttp.size(), 1);
    EXPECT_EQ(toWebSocket.size(), 0);
}

} // namespace
