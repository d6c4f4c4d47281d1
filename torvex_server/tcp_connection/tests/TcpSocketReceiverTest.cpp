/*
 * Checks how a newly accepted socket is sorted by its first bytes: an HTTP method word sends it to
 * the web side, other bytes go to the binary protocol, and a peer that stays silent is dropped.
 * The end-to-end cases run a SniffingServer, which creates a receiver for each accepted socket and
 * counts the hand-overs, against curl, openssl and a TLS test client. Cases about the give-up time
 * install a settable clock before the server, move it and then wait for timer ticks, so no test
 * sits through the real ten seconds.
 */
#include "WaitUntil.h"
#include "connection_sniffing/TcpSocketReceiver.h"

#include "GreenTimerTicks.h"
#include "LogCapture.h"
#include "LoopbackSockets.h"
#include "RowName.h"
#include "TcpConnection.h"
#include "TestGreenClock.h"
#include "TlsFrameClient.h"
#include "TransportTestMessages.h"
#include "TransportTestServer.h"
#include "connection_sniffing/TcpSocketReceiverServer.h"
#include "serialization/DataFrame.h"

#include <QProcess>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace msg = transport_test_messages;

namespace {

// An upper bound for waiting, not a delay. It exceeds the 20 seconds given to curl, so a hanging
// curl gives up by itself and shows in its exit code.
constexpr int kWaitMillis = 30000;
const QByteArray kWebApiBody("fixed reply of the web api");

// Stands in for the Web API: reads a request head and answers it with one fixed HTTP/1.1 reply.
void serveFixedReply(QTcpSocket *socket)
{
    // The socket deletes itself once the connection has ended.
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    const auto answer = [socket] {
        // Peeking leaves an unfinished head in the socket, so the next readyRead looks at it again
        // from its first byte.
        if (!socket->peek(1 << 16).contains("\r\n\r\n"))
            return;
        // Empties the buffer, so a further readyRead does not find the same head and answer twice.
        socket->readAll();
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                      + QByteArray::number(kWebApiBody.size()) + "\r\nConnection: close\r\n\r\n" + kWebApiBody);
        // Closes only after the pending reply has been written, so the body is not cut off.
        socket->disconnectFromHost();
    };
    QObject::connect(socket, &QIODevice::readyRead, socket, answer);
    // The sniffed bytes are waiting already.
    answer();
}

// The server side of the sniffing: every accepted socket gets a receiver; HTTP goes to the fixed-reply Web API,
// the rest to the real connection pool with the echo processor.
class SniffingServer : public TcpSocketReceiverServer
{
public:
    SniffingServer()
    {
        m_transport.setSocketHandler([this](QTcpSocket *socket) {
            // The pointer is not deleted here: the receiver has to be gone by itself before the
            // hand-over, which record() verifies.
            m_lastReceiver = new TcpSocketReceiver(socket, this);
            ++m_receiversCreated;
        });
    }

    void handOverHttpSocket(QTcpSocket *tcpSocket) override
    {
        record(&m_httpHandOvers);
        serveFixedReply(tcpSocket);
    }

    void handOverBinarySocket(QTcpSocket *tcpSocket) override
    {
        record(&m_binaryHandOvers);
        m_transport.pool().newConnection(tcpSocket);
    }

    TransportTestServer &transport() { return m_transport; }
    quint16 port() const { return m_transport.port(); }
    int httpHandOvers() const { return m_httpHandOvers; }
    int binaryHandOvers() const { return m_binaryHandOvers; }
    int receiversCreated() const { return m_receiversCreated; }
    bool receiverWasGoneAtEveryHandOver() const { return m_receiverWasGoneAtEveryHandOver; }

private:
    // Folds the check into one flag that stays false once a receiver was still alive. It looks at
    // the latest receiver only, so it is meaningful for tests with a single connection.
    void record(int *counter)
    {
        ++*counter;
        m_receiverWasGoneAtEveryHandOver = m_receiverWasGoneAtEveryHandOver && m_lastReceiver.isNull();
    }

    TransportTestServer m_transport;
    // A QPointer becomes null when its object is destroyed, which is what lets record() ask
    // whether the receiver is gone. A raw pointer could not tell.
    QPointer<TcpSocketReceiver> m_lastReceiver;
    int m_receiversCreated = 0;
    int m_httpHandOvers = 0;
    int m_binaryHandOvers = 0;
    // Also true when nothing was handed over, so it needs the counters checked beside it.
    bool m_receiverWasGoneAtEveryHandOver = true;
};

struct WordCase
{
    const char *name;
    const char *firstBytes;
    bool isHttp;
};

// A word has to be a complete prefix of the bytes. GETX counts because its first three bytes are
// GET, while OPTION lacks the last letter of OPTIONS and does not. Case matters, and a leading
// blank shifts the word out of place.
const WordCase kWordCases[] = {
    {"GetAndABlank", "GET / HT", true},
    {"Head", "HEAD /", true},
    {"Post", "POST /a", true},
    {"Put", "PUT /ab", true},
    {"Delete", "DELETE /", true},
    {"Connect", "CONNECT ", true},
    {"Options", "OPTIONS ", true},
    {"Trace", "TRACE / ", true},
    {"Patch", "PATCH", true},
    {"OnlyThePrefixCounts", "GETX", true},
    {"LowerCase", "get / HT", false},
    {"ShorterThanTheWord", "GE", false},
    {"ShorterThanTheLongWord", "OPTION", false},
    {"FrameSignature", "MBQRZDF:", false},
    {"OneSignatureByte", "M", false},
    {"LeadingBlank", " GET / H", false},
    {"UnknownWord", "BREW / H", false},
};

class HttpMethodWordTest : public testing::TestWithParam<WordCase>
{
};

} // namespace

TEST_P(HttpMethodWordTest, ComparesThePrefixByteForByte)
{
    EXPECT_EQ(TcpSocketReceiver::startsWithHttpMethodWord(GetParam().firstBytes), GetParam().isHttp);
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpMethodWordTest, testing::ValuesIn(kWordCases),
                         rowName<WordCase>);

// A plain TEST can share this name, since the parameterised cases run under
// Cases/HttpMethodWordTest.
TEST(HttpMethodWordTest, NineWordsInTheirOrder)
{
    // Compares the whole list, so an added, missing or moved word fails.
    EXPECT_EQ(TcpSocketReceiver::httpMethodWords(),
              (QList<QByteArray>{"GET", "HEAD", "POST", "PUT", "DELETE", "CONNECT", "OPTIONS", "TRACE", "PATCH"}));
}

namespace {

enum class Peer
{
    Curl,         // curl -k --http1.1 with the method
    RawTls,       // the TLS client sends the bytes as they are
    BytewiseFrame // the TLS client sends a ping frame one record per byte
};

struct SniffCase
{
    const char *name;
    Peer peer;
    const char *bytes; // the method for curl, the bytes for the raw client
    bool isHttp;
};

// The decision is made on what has arrived, without waiting for more. GE could still grow into
// GET, yet it goes to the binary side, and so does a frame of which only the first byte may be
// there.
const SniffCase kSniffCases[] = {
    {"GetReachesTheWebApi", Peer::Curl, "GET", true},
    {"PatchReachesTheWebApi", Peer::Curl, "PATCH", true},
    {"GetxReachesTheWebApi", Peer::Curl, "GETX", true},
    {"LowerCaseGetIsBinary", Peer::RawTls, "get / HTTP/1.1\r\n\r\n", false},
    {"TwoLettersAreBinary", Peer::RawTls, "GE", false},
    {"FrameSentBytewiseIsBinaryAtOnce", Peer::BytewiseFrame, "", false},
};

class SniffingTest : public testing::TestWithParam<SniffCase>
{
};

} // namespace

TEST_P(SniffingTest, HandsTheSocketOverByItsFirstBytes)
{
    const SniffCase &row = GetParam();
    SniffingServer server;
    ASSERT_TRUE(server.transport().isListening());

    if (row.peer == Peer::Curl) {
        QProcess curl;
        curl.start(QStringLiteral("curl"), {QStringLiteral("-k"), QStringLiteral("--http1.1"), QStringLiteral("-s"),
                                            QStringLiteral("--max-time"), QStringLiteral("20"), QStringLiteral("-X"),
                                            QString::fromLatin1(row.bytes),
                                            QStringLiteral("https://127.0.0.1:%1/").arg(server.port())});
        // A QProcess changes its state only when its events are processed, so the wait has to keep
        // them moving.
        ASSERT_TRUE(waitUntil([&] { return curl.state() == QProcess::NotRunning; }, kWaitMillis));
        EXPECT_EQ(curl.exitCode(), 0);
        // Needed beside the exit code: a curl that could not be started also ends in NotRunning,
        // and its exit code then says nothing.
        EXPECT_EQ(curl.readAllStandardOutput(), kWebApiBody);
    } else {
        TlsFrameClient client(server.port());
        ASSERT_TRUE(client.waitForReady());
        if (row.peer == Peer::RawTls) {
            client.sendRaw(row.bytes);
            ASSERT_TRUE(waitUntil([&] { return server.binaryHandOvers() == 1; }, kWaitMillis));
        } else {
            client.sendFrameBytewise(msg::pingRequest(1));
            // The whole stream reached the worker: the echo comes back.
            EXPECT_EQ(client.nextFrame(), std::optional<QByteArray>(msg::pingRequest(1)));
        }
        // Read while the client is still connected. HTTP sockets do not enter the pool, so only
        // this branch checks it.
        EXPECT_EQ(server.transport().pool().connectionCount(), 1);
    }

    EXPECT_EQ(server.receiversCreated(), 1);
    EXPECT_EQ(server.httpHandOvers(), row.isHttp ? 1 : 0);
    EXPECT_EQ(server.binaryHandOvers(), row.isHttp ? 0 : 1);
    EXPECT_TRUE(server.receiverWasGoneAtEveryHandOver());
}

INSTANTIATE_TEST_SUITE_P(Cases, SniffingTest, testing::ValuesIn(kSniffCases),
                         rowName<SniffCase>);

TEST(SniffingTest, OpensslClientGetsItsFrameBack)
{
    SniffingServer server;
    const QByteArray frame = DataFrame(msg::pingRequest(5)).toByteArray();
    QProcess openssl;
    // With -quiet, s_client prints no session or certificate details, so its standard output holds
    // just the bytes from the server.
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("s_client"), QStringLiteral("-quiet"),
                                              QStringLiteral("-connect"),
                                              QStringLiteral("127.0.0.1:%1").arg(server.port())});
    ASSERT_TRUE(openssl.waitForStarted(kWaitMillis));
    openssl.write(frame);

    QByteArray received;
    EXPECT_TRUE(waitUntil(
        [&] {
            // The echo may come in pieces and reading removes them from the process, so they are
            // collected until the frame is complete.
            received += openssl.readAllStandardOutput();
            return received.size() >= frame.size();
        },
        kWaitMillis));
    EXPECT_EQ(received, frame);
    EXPECT_EQ(server.binaryHandOvers(), 1);
    // s_client would go on waiting for the server. Ending it and waiting for its exit keeps the
    // QProcess from being destroyed while it runs.
    openssl.kill();
    openssl.waitForFinished(kWaitMillis);
}

// The text is a valid HTTP request but arrives without a TLS handshake, so it must not count as a
// first word, and neither side gets the socket.
TEST(SniffingTest, PeerWithoutTlsIsDroppedUnserved)
{
    TestGreenClock clock;
    SniffingServer server;
    QTcpSocket plain;
    plain.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(waitUntil([&] { return plain.state() == QAbstractSocket::ConnectedState; }, kWaitMillis));
    plain.write("GET / HTTP/1.1\r\nHost: localhost\r\n\r\n");
    // The receiver must exist before the clock jumps, or its waiting time would only begin at the
    // later time.
    ASSERT_TRUE(waitUntil([&] { return server.receiversCreated() == 1; }, kWaitMillis));

    // Whether the failed handshake ends it at once or the give-up time does.
    clock.setElapsed(TcpSocketReceiver::GiveUpMillis + 100);
    ASSERT_TRUE(waitForGreenTimerTicks());

    EXPECT_TRUE(waitUntil([&] { return plain.state() == QAbstractSocket::UnconnectedState; }, kWaitMillis));
    EXPECT_EQ(server.httpHandOvers(), 0);
    EXPECT_EQ(server.binaryHandOvers(), 0);
}

namespace {

struct GiveUpCase
{
    const char *name;
    qint64 firstBytesAtMillis;
    bool isServed;
};

// The rows lie 100 milliseconds before and after the limit of 10000.
const GiveUpCase kGiveUpCases[] = {
    {"FirstByteAt9900IsServed", 9900, true},
    {"NothingWithin10000IsDropped", 10100, false},
};

class SniffingGiveUpTest : public testing::TestWithParam<GiveUpCase>
{
};

} // namespace

TEST_P(SniffingGiveUpTest, WaitsTenSecondsForTheFirstBytes)
{
    const GiveUpCase &row = GetParam();
    TestGreenClock clock;
    SniffingServer server;
    TlsFrameClient client(server.port());
    ASSERT_TRUE(client.waitForReady());
    // The receiver's waiting time has to be running before the clock is moved.
    ASSERT_EQ(server.receiversCreated(), 1);
    LogCapture log;

    clock.setElapsed(row.firstBytesAtMillis);
    // Moving the clock alone triggers nothing: the timers must tick once to notice the new time.
    ASSERT_TRUE(waitForGreenTimerTicks());
    // Sent in both cases. In the dropped one the ping comes after the receiver has given up and
    // must not bring the socket back.
    client.sendFrame(msg::pingRequest(1));

    if (row.isServed) {
        EXPECT_EQ(client.nextFrame(), std::optional<QByteArray>(msg::pingRequest(1)));
        EXPECT_EQ(server.binaryHandOvers(), 1);
    } else {
        EXPECT_TRUE(client.waitForClosed());
        EXPECT_EQ(server.binaryHandOvers(), 0);
        // Giving up is silent.
        EXPECT_EQ(log.count(QtCriticalMsg) + log.count(QtWarningMsg), 0);
    }
    EXPECT_EQ(server.httpHandOvers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SniffingGiveUpTest, testing::ValuesIn(kGiveUpCases),
                         rowName<GiveUpCase>);

namespace {

// Records where sockets go, and can be deleted by the test at any moment.
class RecordingServer : public TcpSocketReceiverServer
{
public:
    void handOverHttpSocket(QTcpSocket *tcpSocket) override { handOvers.append(tcpSocket); }
    void handOverBinarySocket(QTcpSocket *tcpSocket) override { handOvers.append(tcpSocket); }

    QList<QTcpSocket *> handOvers;
};

} // namespace

// A decided socket whose server has vanished has nobody left to serve it, so it must be closed and
// not linger open.
TEST(SniffingTest, ASocketDecidedForAServerThatIsGoneIsClosed)
{
    LoopbackSockets sockets;
    QTcpSocket *const accepted = sockets.acceptOne();
    auto *const server = new RecordingServer;
    auto *const receiver = new TcpSocketReceiver(accepted, server);
    // Runs before the hand-over is scheduled: the server goes between the decision and the hand-over.
    QObject::connect(receiver, &QObject::destroyed, [server] { delete server; });

    sockets.client(0)->write("GET / HTTP/1.1\r\n\r\n");

    // Only the client's end can be watched, since the server and receiver are destroyed by now.
    EXPECT_TRUE(waitUntil(
        [&] { return sockets.client(0)->state() == QAbstractSocket::UnconnectedState; }, kWaitMillis));
}
