/*
 * Checks the object that turns one client socket's bytes into messages and back: framing, damaged
 * input, compression agreed by handshake, the silence limit, the cap on unsent data, and starting
 * on a socket that already holds bytes. Most cases go through a TransportTestServer that echoes
 * what it reads, so an echo proves that everything sent before it has been handled. The later
 * cases build a worker directly and call setup() themselves. Timed cases install a TestGreenClock
 * before the server and wait for timer ticks after each jump.
 */
#include "WaitUntil.h"
#include "impl/TcpSocketWorker.h"

#include "GreenTimerTicks.h"
#include "LogCapture.h"
#include "LoopbackSockets.h"
#include "NetworkMessageMetaTypes.h"
#include "RowName.h"
#include "TcpConnection.h"
#include "TestGreenClock.h"
#include "TlsServerSocket.h"
#include "TlsFrameClient.h"
#include "TransportTestMessages.h"
#include "TransportTestServer.h"
#include "core/NetworkMessageType.h"
#include "impl/OutgoingFrames.h"
#include "messages/connection/UdpCryptKeyChangedEvent.h"
#include "serialization/DataFrame.h"

#include <QPointer>
#include <QSignalSpy>

#include <QtEndian>

#include <gtest/gtest.h>

namespace msg = transport_test_messages;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::UdpCryptKeyChangedEvent;
using tcp_connection_impl::OutgoingFrames;
using tcp_connection_impl::TcpSocketWorker;

namespace {

// The echo that ends every case: whatever the case sent before it has been read by then.
constexpr int kSentinelPing = 99;

// Lays out the start of a compressed message: the mark in the first two bytes, then the type of
// the message inside, both little-endian. It serves to forge a bad message as well as to recognise
// a compressed echo.
QByteArray compressedMessageHead(NetworkMessageType type)
{
    QByteArray head(4, '\0');
    qToLittleEndian(qint16(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark), head.data());
    qToLittleEndian(type.value(), head.data() + 2);
    return head;
}

struct FramingCase
{
    const char *name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*send)(TlsFrameClient &client);
    // The pings echoed, in order, before the sentinel.
    std::vector<int> echoedPings;
    // A Critical line that the case causes; null when it causes none.
    const char *criticalPart;
};

const FramingCase kFramingCases[] = {
    {"RoundTrip", [](TlsFrameClient &c) { c.sendFrame(msg::pingRequest(1)); }, {1}, nullptr},
    {"GarbageBeforeTheSignature",
     [](TlsFrameClient &c) { c.sendRaw("no signature here" + DataFrame(msg::pingRequest(1)).toByteArray()); },
     {1}, "found at index"},
    {"OneTlsRecordPerByte", [](TlsFrameClient &c) { c.sendFrameBytewise(msg::pingRequest(1)); }, {1}, nullptr},
    {"TwoFramesInOneRecord", [](TlsFrameClient &c) { c.sendFrames({msg::pingRequest(1), msg::pingRequest(2)}); },
     {1, 2}, nullptr},
    // Dropped, and the good frame behind it in the same record read in the same pass.
    {"WrongChecksumThenAGoodFrame",
     [](TlsFrameClient &c) {
         // Changes one byte at a place where the frame can still be cut out whole, so only its
         // checksum fails and ping 2 behind it stays readable.
         QByteArray bad = DataFrame(msg::pingRequest(1)).toByteArray();
         ++bad[12];
         c.sendRaw(bad + DataFrame(msg::pingRequest(2)).toByteArray());
     },
     {2}, "Wrong checksum:"},
    {"BytesThatAreNoMessage",
     [](TlsFrameClient &c) { c.sendFrames({QByteArray("\x01\x00\xff\xff", 4), msg::pingRequest(2)}); }, {2},
     "Cannot create NetworkMessage from DataFrame."},
    {"UnknownMessageType",
     [](TlsFrameClient &c) { c.sendFrames({QByteArray("\xfe\x7e", 2), msg::pingRequest(2)}); }, {2},
     "Cannot create NetworkMessage from DataFrame."},
    {"LengthAboveTheFrameLimit",
     [](TlsFrameClient &c) {
         // Only a header is sent, with a length one above the limit: 8388608 + 1 = 8388609, the
         // number in the expected line. The worker must not wait for that many bytes, or ping 2
         // would be swallowed as payload.
         c.sendFrameHeader(qint64(TcpSocketWorker::MaxFrameDataLength) + 1);
         c.sendFrame(msg::pingRequest(2));
     },
     {2}, "Invalid dataLength: 8388609"},
    {"InflateSizeBeyondTheLimit",
     [](TlsFrameClient &c) {
         // The four 0xff bytes are the declared size, and what follows is no zlib stream. The
         // expected line speaks of the size, so the refusal has to come before any inflating.
         c.sendFrames({compressedMessageHead(NetworkMessageType::PingRequest) + QByteArray(4, '\xff') + "zlib?",
                       msg::pingRequest(2)});
     },
     {2}, "declared size"},
};

class SocketWorkerFramingTest : public testing::TestWithParam<FramingCase>
{
};

} // namespace

TEST_P(SocketWorkerFramingTest, EchoesWhatIsWholeAndDropsTheRestKeepingTheConnection)
{
    const FramingCase &row = GetParam();
    TransportTestServer server;
    ASSERT_TRUE(server.isListening());
    TlsFrameClient client(server.port());
    ASSERT_TRUE(client.waitForReady());
    LogCapture log;

    row.send(client);
    client.sendFrame(msg::pingRequest(kSentinelPing));

    // Reading the echoes in sequence also catches a surplus one, as it would turn up where the
    // sentinel is expected.
    std::vector<int> expected = row.echoedPings;
    expected.push_back(kSentinelPing);
    for (const int ping : expected) {
        const std::optional<QByteArray> echo = client.nextFrame();
        ASSERT_TRUE(echo.has_value()) << "ping " << ping;
        EXPECT_EQ(*echo, msg::pingRequest(ping)) << "ping " << ping;
    }
    // The processor got exactly the echoed messages, so a dropped frame did not reach it in any
    // form.
    EXPECT_EQ(server.processor().receivedTypes().size(), qsizetype(expected.size()));
    // Bad input costs the frame, not the connection.
    EXPECT_EQ(server.pool().connectionCount(), 1);
    if (row.criticalPart)
        EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, QString::fromLatin1(row.criticalPart)))
            << log.texts(QtCriticalMsg).join(QLatin1Char('\n')).toStdString();
    else
        EXPECT_EQ(log.count(QtCriticalMsg), 0) << log.texts(QtCriticalMsg).join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, SocketWorkerFramingTest, testing::ValuesIn(kFramingCases),
                         rowName<FramingCase>);

// All steps share one connection, because the decision is state that carries over. The last step
// sends no handshake and must still find compression on from the step before.
TEST(SocketWorkerCompressionTest, EveryHandshakeDecidesAgainWhetherLargeMessagesAreCompressed)
{
    struct Step
    {
        const char *name;
        // -1: no handshake before the large message, else whether the handshake lists the mark.
        int handshakeListsMark;
        bool echoIsCompressed;
    };
    const Step steps[] = {
        {"BeforeAnyHandshake", -1, false},
        {"AfterAHandshakeWithTheMark", 1, true},
        {"AfterAHandshakeWithoutIt", 0, false},
        {"AfterTheMarkAgain", 1, true},
        {"NoNewHandshakeKeepsTheLastDecision", -1, true},
    };
    TransportTestServer server;
    TlsFrameClient client(server.port());
    ASSERT_TRUE(client.waitForReady());
    // 4096 bytes lie above the size from which messages are compressed, and the 100 bytes of the
    // next test lie below it.
    const QByteArray large = msg::compressibleEvent(4096);

    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        if (step.handshakeListsMark >= 0) {
            const QByteArray handshake = msg::handshakeRequest(step.handshakeListsMark == 1);
            client.sendFrame(handshake);
            // The echo must be serialised after the worker has read the handshake: wait for it.
            ASSERT_EQ(client.nextFrame(), std::optional<QByteArray>(handshake));
        }
        client.sendFrame(large);
        const std::optional<QByteArray> echo = client.nextFrame();
        ASSERT_TRUE(echo.has_value());
        // Looks for the mark together with the original type, so a compressed message of another
        // type would not pass.
        EXPECT_EQ(echo->startsWith(compressedMessageHead(NetworkMessageType::UdpCryptKeyChangedEvent)),
                  step.echoIsCompressed);
        // A plain echo is exactly as long as the original, so this comparison is false for it and
        // true only when compression saved bytes.
        EXPECT_EQ(echo->size() < large.size(), step.echoIsCompressed);
        const std::unique_ptr<NetworkMessage> read(NetworkMessage::createFromByteArray(*echo));
        ASSERT_TRUE(read);
        // Reading the echo and writing it out plain must give back the original, whichever way it
        // travelled.
        EXPECT_EQ(read->toByteArray(false), large);
    }
    // The handshakes also leave the client's version on the connection, which starts at -1.
    EXPECT_EQ(server.takeConnection()->clientProtocolVersion(), 7);
}

TEST(SocketWorkerCompressionTest, SmallMessagesStayPlainAfterTheMark)
{
    TransportTestServer server;
    TlsFrameClient client(server.port());
    ASSERT_TRUE(client.waitForReady());
    client.sendFrame(msg::handshakeRequest(true));
    // Waiting for the handshake's echo makes sure that compression is switched on before the small
    // message is sent. Its plain echo is then due to its size alone.
    ASSERT_TRUE(client.nextFrame().has_value());

    const QByteArray small = msg::compressibleEvent(100);
    client.sendFrame(small);
    EXPECT_EQ(client.nextFrame(), std::optional<QByteArray>(small));
}

namespace {

enum class PingStep
{
    ClientSends,   // the client sends a ping and reads its echo
    ServerSends,   // the server sends an event and the client reads it
    ExpectOpen,    // a server event still arrives
    ExpectClosed,  // the server has closed the connection
};

struct PingCase
{
    const char *name;
    // Times count from the start of the test clock, not from the step before.
    std::vector<std::pair<qint64, PingStep>> steps; // at elapsed milliseconds
};

// The limit runs from the last message the client sent. With pings at 20000, 40000 and 60000 it
// ends at 60000 + 31500 = 91500, so 80000 is still open and 91600 is closed. In the last row the
// server's own events at 20000 and 31400 move nothing, and the client is closed at 31600 like a
// silent one.
const PingCase kPingCases[] = {
    {"SilentClientIsClosedAt31500",
     {{31400, PingStep::ExpectOpen}, {31600, PingStep::ExpectClosed}}},
    {"ClientPingingEvery20SecondsStays",
     {{20000, PingStep::ClientSends},
      {40000, PingStep::ClientSends},
      {60000, PingStep::ClientSends},
      {80000, PingStep::ExpectOpen},
      {91600, PingStep::ExpectClosed}}},
    {"ReceivingAloneIsNoSignOfLife",
     {{20000, PingStep::ServerSends}, {31400, PingStep::ServerSends}, {31600, PingStep::ExpectClosed}}},
};

class SocketWorkerPingTest : public testing::TestWithParam<PingCase>
{
};

} // namespace

TEST_P(SocketWorkerPingTest, ClosesAClientSilentFor31500Milliseconds)
{
    TestGreenClock clock;
    TransportTestServer server;
    TlsFrameClient client(server.port());
    ASSERT_TRUE(client.waitForReady());
    TcpConnection *const connection = server.takeConnection();
    ASSERT_TRUE(connection);
    // The worker is set up (its ping timer started) at the start time.
    ASSERT_TRUE(waitForGreenTimerTicks());
    const UdpCryptKeyChangedEvent event(QByteArray("key"));

    int pingNumber = 0;
    for (const auto &[elapsed, step] : GetParam().steps) {
        SCOPED_TRACE(elapsed);
        clock.setElapsed(elapsed);
        // Lets the timers see the new time before the step acts. Otherwise the step could run
        // before the silence limit has been judged.
        ASSERT_TRUE(waitForGreenTimerTicks());
        switch (step) {
        case PingStep::ClientSends:
            client.sendFrame(msg::pingRequest(++pingNumber));
            // Awaiting the echo ties the ping to this moment: the worker has read it before the
            // clock jumps again.
            EXPECT_EQ(client.nextFrame(), std::optional<QByteArray>(msg::pingRequest(pingNumber)));
            break;
        case PingStep::ServerSends:
        // Being open is shown by an event that still arrives. Sending to the client does not
        // extend its time, so this probe does not disturb later steps.
        case PingStep::ExpectOpen:
            ASSERT_TRUE(connection);
            connection->sendToClient(event);
            EXPECT_EQ(client.nextFrame(), std::optional<QByteArray>(event.toByteArray(false)));
            break;
        case PingStep::ExpectClosed:
            EXPECT_TRUE(client.waitForClosed());
            // The client seeing the end and the pool dropping the connection are separate moments,
            // so the second needs its own wait.
            EXPECT_TRUE(waitUntil([&] { return server.pool().connectionCount() == 0; }, 30000));
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SocketWorkerPingTest, testing::ValuesIn(kPingCases),
                         rowName<PingCase>);

TEST(SocketWorkerUnsentLimitTest, RefusesMessagesBeyondTheLimitAndSendsAgainOnceDrained)
{
    // 1 MiB events to a client that reads nothing: the limit counts the out-buffer and everything the socket
    // still holds, so about 40 are taken, plus what the loopback buffers absorb.
    constexpr int kEventCount = 60;
    constexpr int kEventPayload = 1024 * 1024;
    // The clock is never moved here, so the idle client is not closed for its silence, however
    // long the transfer takes.
    TestGreenClock clock;
    TransportTestServer server;
    TlsFrameClient client(server.port(), {.paused = true, .receiveBufferBytes = 64 * 1024});
    ASSERT_TRUE(client.waitForReady());
    TcpConnection *const connection = server.takeConnection();
    ASSERT_TRUE(connection);
    ASSERT_TRUE(waitForGreenTimerTicks());
    LogCapture log;

    const std::unique_ptr<NetworkMessage> event(
        NetworkMessage::createFromByteArray(msg::incompressibleEvent(kEventPayload)));
    ASSERT_TRUE(event);
    for (int i = 0; i < kEventCount; ++i)
        connection->sendToClient(*event);
    // Messages are refused in the worker, after sendToClient() has returned, so it gets time to
    // work through them before the log lines are counted.
    ASSERT_TRUE(waitForGreenTimerTicks());

    const QString refusal = QStringLiteral("Unable to send networkMessage to client because m_outBuffer is full.");
    const int refused = int(log.texts(QtCriticalMsg).count(refusal));
    const int accepted = kEventCount - refused;
    // The refusals are the only critical lines, so counting them gives the number of lost
    // messages.
    EXPECT_EQ(log.count(QtCriticalMsg), refused);
    const qint64 frameSize = DataFrame::HeaderSize + event->toByteArray(false).size();
    // At least as many messages are taken as whole frames fit into the limit. The upper bound
    // allows eight more for what the loopback buffers take off the socket meanwhile.
    EXPECT_GE(accepted, int(TcpSocketWorker::MaxUnsentBytes / frameSize));
    EXPECT_LE(accepted, int(TcpSocketWorker::MaxUnsentBytes / frameSize) + 8);

    client.startReading();
    // An accepted message has to arrive complete. A refusal drops a whole message and must not cut
    // into one already queued.
    for (int i = 0; i < accepted; ++i)
        ASSERT_EQ(client.nextFrameSize(), frameSize - DataFrame::HeaderSize) << "frame " << i;

    // Forgets the refusals, so the final count concerns the small message alone.
    log.clear();
    const UdpCryptKeyChangedEvent small(QByteArray("after"));
    connection->sendToClient(small);
    EXPECT_EQ(client.nextFrame(), std::optional<QByteArray>(small.toByteArray(false)));
    EXPECT_EQ(log.count(QtCriticalMsg), 0);
}

namespace {

struct HeldRequestCase
{
    const char *name;
    // How many bytes of the framed request the client sends before the worker is set up; the rest after.
    qsizetype heldBytes;
};

// Ten bytes cover the eight that the test peeks at but not a full frame, so setup() cannot yet
// produce a message.
const HeldRequestCase kHeldRequestCases[] = {
    {"WholeRequestInTheSniffedRecord", -1},
    {"RequestInTwoRecords", 10},
};

class SocketWorkerHeldRequestTest : public testing::TestWithParam<HeldRequestCase>
{
};

} // namespace

// A socket reaches its worker with the request's record already read by the sniffing: the worker serves it while
// it is set up, and a rest that comes later on its arrival, never at a timer's tick.
TEST_P(SocketWorkerHeldRequestTest, ServesTheRequestWithoutWaitingForATick)
{
    const HeldRequestCase &row = GetParam();
    TransportTestServer server;
    QPointer<TlsServerSocket> accepted;
    // Keeps the accepted socket for the test to build its own worker on. A socket of another type
    // would cast to null, and the wait below would then fail.
    server.setSocketHandler([&accepted](QTcpSocket *socket) { accepted = qobject_cast<TlsServerSocket *>(socket); });
    TlsFrameClient client(server.port());
    ASSERT_TRUE(client.waitForReady());
    ASSERT_TRUE(waitUntil([&] { return accepted && accepted->isEncrypted(); }, 30000));

    const QByteArray frame = DataFrame(msg::handshakeRequest(false)).toByteArray();
    const qsizetype held = row.heldBytes < 0 ? frame.size() : row.heldBytes;
    client.sendRaw(frame.left(held));
    // As the sniffing leaves it: the record read and peeked at, its bytes still in the socket.
    ASSERT_TRUE(waitUntil([&] { return accepted && accepted->bytesAvailable() >= held; }, 30000));
    // The peek must leave the bytes in place, because the worker has to read the frame from its
    // first byte.
    ASSERT_EQ(accepted->peekInRecord(8), frame.left(8));

    // Comes before the spy, since QSignalSpy can only store arguments whose types are registered.
    NetworkMessageMetaTypes::registerAll();
    TcpSocketWorker worker(accepted.data());
    QSignalSpy created(&worker, &TcpSocketWorker::networkMessageCreated);
    worker.setup();
    // No event loop has run since setup(), so a message counted here was read by setup() itself
    // and not by a timer or a later readyRead.
    EXPECT_EQ(created.count(), held == frame.size() ? 1 : 0);
    if (held < frame.size()) {
        client.sendRaw(frame.mid(held));
        // The rest arrives as new data, and wait() runs the event loop that delivers it.
        ASSERT_TRUE(created.wait());
    }
    ASSERT_EQ(created.count(), 1);
    // The spy holds a bare pointer and does not free it, so the test takes ownership here.
    const std::unique_ptr<NetworkMessage> message(created.at(0).at(0).value<NetworkMessage *>());
    EXPECT_EQ(message->toByteArray(false), msg::handshakeRequest(false));
}

INSTANTIATE_TEST_SUITE_P(Cases, SocketWorkerHeldRequestTest, testing::ValuesIn(kHeldRequestCases),
                         rowName<HeldRequestCase>);

// Messages still queued for a client that has gone meet a closed socket: no fault to report.
TEST(SocketWorkerTest, MessagesForAClientThatLeftAreDroppedQuietly)
{
    LoopbackSockets sockets;
    TcpSocketWorker worker(sockets.acceptOne());
    QSignalSpy disconnected(&worker, &TcpSocketWorker::disconnectedFromHost);
    worker.setup();
    sockets.client(0)->disconnectFromHost();
    // From here on the worker knows that its socket is closed, and the messages below come after
    // that.
    ASSERT_TRUE(disconnected.wait());
    LogCapture log;

    // Both ways of sending are tried: a message given away for deletion, and frames prepared
    // beforehand.
    worker.sendToClientWithDeletion(new UdpCryptKeyChangedEvent(QByteArray("late")));
    worker.sendFrames(OutgoingFrames(UdpCryptKeyChangedEvent(QByteArray("later"))));

    EXPECT_EQ(log.count(QtCriticalMsg), 0) << log.texts(QtCriticalMsg).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log.count(QtWarningMsg), 0) << log.texts(QtWarningMsg).join(QLatin1Char('\n')).toStdString();
    // Sending to the closed socket must not report the disconnect a second time.
    EXPECT_EQ(disconnected.count(), 1);
}

// moc numbers signals before slots, so the two signals take indices 0 and 1 and the first slot has
// index 2, which is why the kind is checked at 0 and 2.
TEST(SocketWorkerTest, SignalsAndSlotsAreDeclaredInTheirOrder)
{
    const QMetaObject &meta = TcpSocketWorker::staticMetaObject;
    const char *const names[] = {"networkMessageCreated", "disconnectedFromHost", "onSocketReadyRead",
                                 "flushOutBuffer", "onSocketDisconnectedFromHost"};
    // Further methods may follow the five. With fewer, the loop would ask for indices that do not
    // exist, so the test stops here.
    ASSERT_GE(meta.methodCount() - meta.methodOffset(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(meta.method(meta.methodOffset() + i).name(), QByteArray(names[i])) << i;
    EXPECT_EQ(meta.method(meta.methodOffset()).methodType(), QMetaMethod::Signal);
    EXPECT_EQ(meta.method(meta.methodOffset() + 2).methodType(), QMetaMethod::Slot);
}
