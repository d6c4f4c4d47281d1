#include "TlsServerSocket.h"

#include "TestGreenClock.h"
#include "RowName.h"
#include "SharedTestCertificate.h"
#include "TcpListener.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <memory>

namespace {

constexpr int kTlsWaitMillis = 30000;

// Every signal a caller of the server socket may connect, counted.
struct ServerSocketSignals
{
    explicit ServerSocketSignals(TlsServerSocket *socket)
        : encrypted(socket, &TlsServerSocket::encrypted)
        , readyRead(socket, &QIODevice::readyRead)
        , bytesWritten(socket, &QIODevice::bytesWritten)
        , errorOccurred(socket, &QAbstractSocket::errorOccurred)
        , disconnected(socket, &QAbstractSocket::disconnected)
    {
    }

    QAbstractSocket::SocketError firstError() const
    {
        return errorOccurred.isEmpty() ? QAbstractSocket::UnknownSocketError
                                       : errorOccurred.first().at(0).value<QAbstractSocket::SocketError>();
    }

    qint64 writtenSum() const
    {
        qint64 sum = 0;
        for (const QList<QVariant> &arguments : bytesWritten)
            sum += arguments.at(0).toLongLong();
        return sum;
    }

    QSignalSpy encrypted;
    QSignalSpy readyRead;
    QSignalSpy bytesWritten;
    QSignalSpy errorOccurred;
    QSignalSpy disconnected;
};

// A listener with the test certificate that keeps the first socket it accepts.
class TlsAcceptor
{
public:
    TlsAcceptor()
        : m_listener(HostPort("127.0.0.1", 0), SharedTestCertificate::selfSigned().certificate(),
                     SharedTestCertificate::selfSigned().privateKey())
    {
        QObject::connect(&m_listener, &TcpListener::newConnection, [this](QTcpSocket *socket) {
            m_socket.reset(qobject_cast<TlsServerSocket *>(socket));
            if (m_socket)
                m_signals = std::make_unique<ServerSocketSignals>(m_socket.get());
        });
    }

    quint16 port() const { return m_listener.serverPort(); }

    // The accepted socket, with its spies attached as soon as it was handed out.
    TlsServerSocket *waitForSocket()
    {
        if (!m_socket)
            QSignalSpy(&m_listener, &TcpListener::newConnection).wait(kTlsWaitMillis);
        return m_socket.get();
    }

    ServerSocketSignals &spies() { return *m_signals; }

private:
    TcpListener m_listener;
    std::unique_ptr<TlsServerSocket> m_socket;
    std::unique_ptr<ServerSocketSignals> m_signals;
};

bool isOrBecomesEncrypted(QSslSocket *client)
{
    return client->isEncrypted() || QSignalSpy(client, &QSslSocket::encrypted).wait(kTlsWaitMillis);
}

bool bothEncrypted(ServerSocketSignals &spies, QSslSocket *client)
{
    return (!spies.encrypted.isEmpty() || spies.encrypted.wait(kTlsWaitMillis)) && isOrBecomesEncrypted(client);
}

bool hasDisconnected(QSignalSpy &disconnected)
{
    return !disconnected.isEmpty() || disconnected.wait(kTlsWaitMillis);
}

std::unique_ptr<QSslSocket> encryptedClient(quint16 port)
{
    auto client = std::make_unique<QSslSocket>();
    client->setPeerVerifyMode(QSslSocket::VerifyNone);
    client->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    return client;
}

QByteArray streamPattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i % 251);
    return bytes;
}

// Reads what the device announces with readyRead until the count is reached or the time is up; the loop
// runs without pauses, as fast as the bytes come.
QByteArray receiveAtLeast(QIODevice *device, qsizetype count)
{
    QByteArray received = device->readAll();
    QEventLoop loop;
    const QMetaObject::Connection reading = QObject::connect(device, &QIODevice::readyRead, &loop, [&] {
        received += device->readAll();
        if (received.size() >= count)
            loop.quit();
    });
    QTimer::singleShot(kTlsWaitMillis, &loop, &QEventLoop::quit);
    if (received.size() < count)
        loop.exec();
    QObject::disconnect(reading);
    return received;
}

// An accepted socket and its client, both through the handshake.
class EncryptedServerSocketTest : public testing::Test
{
protected:
    void SetUp() override
    {
        client = encryptedClient(acceptor.port());
        socket = acceptor.waitForSocket();
        ASSERT_NE(socket, nullptr);
        ASSERT_TRUE(bothEncrypted(spies(), client.get()));
    }

    ServerSocketSignals &spies() { return acceptor.spies(); }

    TlsAcceptor acceptor;
    std::unique_ptr<QSslSocket> client;
    TlsServerSocket *socket = nullptr;
};

TEST_F(EncryptedServerSocketTest, HandshakeThenBytesBothWaysThenThePeerLeaves)
{
    EXPECT_EQ(socket->peerAddress(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(socket->peerPort(), client->localPort());
    EXPECT_EQ(socket->localPort(), acceptor.port());
    EXPECT_EQ(socket->state(), QAbstractSocket::ConnectedState);

    client->write("hello, server");
    ASSERT_TRUE(spies().readyRead.wait(kTlsWaitMillis));
    // Either peek leaves the bytes for the read after it.
    EXPECT_EQ(socket->peekInRecord(5), "hello");
    EXPECT_EQ(socket->bytesAvailable(), 13);
    EXPECT_EQ(socket->peek(5), "hello");
    EXPECT_EQ(socket->peekInRecord(20), "hello, server");
    EXPECT_EQ(socket->bytesAvailable(), 13);
    EXPECT_EQ(socket->readAll(), "hello, server");
    EXPECT_EQ(socket->bytesAvailable(), 0);

    EXPECT_EQ(socket->write("hello, client"), 13);
    EXPECT_EQ(receiveAtLeast(client.get(), 13), "hello, client");
    ASSERT_TRUE(!spies().bytesWritten.isEmpty() || spies().bytesWritten.wait(kTlsWaitMillis));
    EXPECT_EQ(spies().writtenSum(), 13);
    EXPECT_EQ(socket->bytesToWrite(), 0);

    client->disconnectFromHost();
    ASSERT_TRUE(hasDisconnected(spies().disconnected));
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(socket->error(), QAbstractSocket::RemoteHostClosedError);
    EXPECT_EQ(spies().encrypted.count(), 1);
    EXPECT_EQ(spies().readyRead.count(), 1);
    EXPECT_EQ(spies().errorOccurred.count(), 1);
    EXPECT_EQ(spies().disconnected.count(), 1);
    EXPECT_EQ(socket->write("late"), -1);
}

// The notifiers go with the socket to the thread it is moved to, as a socket worker's do, and serve it there.
TEST_F(EncryptedServerSocketTest, ServesBothWaysOnTheThreadItWasMovedTo)
{
    QThread thread;
    thread.start();
    const auto stop = qScopeGuard([&thread] {
        thread.quit();
        thread.wait();
    });
    // Direct, so that the thread seen is the one the socket's notifier served it on.
    std::atomic<QThread *> servedOn{nullptr};
    QObject::connect(socket, &QIODevice::readyRead, [this, &servedOn] {
        servedOn = QThread::currentThread();
        socket->write(socket->readAll());
    });
    socket->moveToThread(&thread);

    client->write("echo me");
    EXPECT_EQ(receiveAtLeast(client.get(), 7), "echo me");
    EXPECT_EQ(servedOn.load(), &thread);

    QThread *const testThread = QThread::currentThread();
    QMetaObject::invokeMethod(
        socket, [this, testThread] { socket->moveToThread(testThread); }, Qt::BlockingQueuedConnection);
    client->write("and me");
    EXPECT_EQ(receiveAtLeast(client.get(), 6), "and me");
    EXPECT_EQ(servedOn.load(), testThread);
}

struct HostilePeerCase
{
    const char *name;
    // What a plain TCP client sends before it closes; it stays when closes is false.
    QByteArray bytes;
    bool closes;
    QAbstractSocket::SocketError error;
};

const HostilePeerCase kHostilePeerCases[] = {
    {"PlaintextHttpRequest", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", false, QAbstractSocket::SslHandshakeFailedError},
    // A handshake record header announcing 200 bytes, the start of a ClientHello, and then the end.
    {"PeerClosesMidHandshake", QByteArray("\x16\x03\x01\x00\xc8\x01\x00\x00\xc4\x03\x03", 11), true,
     QAbstractSocket::RemoteHostClosedError},
    {"PeerClosesBeforeAnyByte", QByteArray(), true, QAbstractSocket::RemoteHostClosedError},
};

class TlsServerSocketHostilePeerTest : public testing::TestWithParam<HostilePeerCase>
{
};

TEST_P(TlsServerSocketHostilePeerTest, EndsWithOneErrorAndOneDisconnected)
{
    const HostilePeerCase &row = GetParam();
    TlsAcceptor acceptor;
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, acceptor.port());
    ASSERT_TRUE(peer.waitForConnected(kTlsWaitMillis));
    TlsServerSocket *const socket = acceptor.waitForSocket();
    ASSERT_NE(socket, nullptr);
    ServerSocketSignals &spies = acceptor.spies();

    peer.write(row.bytes);
    if (row.closes)
        peer.disconnectFromHost();

    ASSERT_TRUE(hasDisconnected(spies.disconnected));
    EXPECT_EQ(socket->error(), row.error) << qPrintable(socket->errorString());
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    EXPECT_FALSE(socket->isEncrypted());
    EXPECT_EQ(spies.encrypted.count(), 0);
    EXPECT_EQ(spies.readyRead.count(), 0);
    EXPECT_EQ(spies.bytesWritten.count(), 0);
    EXPECT_EQ(spies.errorOccurred.count(), 1);
    EXPECT_EQ(spies.disconnected.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TlsServerSocketHostilePeerTest, testing::ValuesIn(kHostilePeerCases),
                         rowName<HostilePeerCase>);

// Passes the client's bytes to the server one per turn of the event loop, so that records and handshake
// messages arrive in pieces; the server's bytes go back unchanged.
class DrippingRelay : public QTcpServer
{
public:
    explicit DrippingRelay(quint16 serverPort)
        : m_serverPort(serverPort)
    {
        listen(QHostAddress::LocalHost, 0);
        m_drip.setInterval(0);
        QObject::connect(&m_drip, &QTimer::timeout, [this] { dripOneByte(); });
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        m_fromClient.setSocketDescriptor(descriptor);
        m_toServer.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_toServer.connectToHost(QHostAddress::LocalHost, m_serverPort);
        QObject::connect(&m_fromClient, &QIODevice::readyRead, [this] { m_pending += m_fromClient.readAll(); });
        QObject::connect(&m_toServer, &QIODevice::readyRead, [this] { m_fromClient.write(m_toServer.readAll()); });
        m_drip.start();
    }

private:
    void dripOneByte()
    {
        if (m_pending.isEmpty() || m_toServer.state() != QAbstractSocket::ConnectedState)
            return;
        m_toServer.write(m_pending.left(1));
        m_toServer.flush();
        m_pending.remove(0, 1);
    }

    quint16 m_serverPort;
    QTcpSocket m_fromClient;
    QTcpSocket m_toServer;
    QByteArray m_pending;
    QTimer m_drip;
};

TEST(TlsServerSocketTest, RecordsArrivingInPiecesAreReadWhole)
{
    TlsAcceptor acceptor;
    DrippingRelay relay(acceptor.port());
    const auto client = encryptedClient(relay.serverPort());
    TlsServerSocket *const socket = acceptor.waitForSocket();
    ASSERT_NE(socket, nullptr);
    ServerSocketSignals &spies = acceptor.spies();
    ASSERT_TRUE(bothEncrypted(spies, client.get()));
    const QByteArray message = streamPattern(600);

    client->write(message);

    EXPECT_EQ(receiveAtLeast(socket, message.size()), message);
    EXPECT_EQ(spies.encrypted.count(), 1);
    EXPECT_GE(spies.readyRead.count(), 1);
    EXPECT_EQ(spies.bytesWritten.count(), 0);
    EXPECT_EQ(spies.errorOccurred.count(), 0);
    EXPECT_EQ(spies.disconnected.count(), 0);
}

// More than the loopback buffers hold: the kernel takes a part, the socket counts the rest, and a graceful
// disconnection waits for it.
TEST_F(EncryptedServerSocketTest, LargeWriteIsCountedUntilSentAndDisconnectingWaitsForIt)
{
    const QByteArray large = streamPattern(24 * 1024 * 1024);

    EXPECT_EQ(socket->write(large), large.size());
    const qint64 heldBack = socket->bytesToWrite();
    EXPECT_GT(heldBack, 0);
    EXPECT_LT(heldBack, large.size());
    socket->disconnectFromHost();
    EXPECT_EQ(socket->state(), QAbstractSocket::ClosingState);
    EXPECT_EQ(spies().disconnected.count(), 0);

    EXPECT_EQ(receiveAtLeast(client.get(), large.size()), large);
    ASSERT_TRUE(hasDisconnected(spies().disconnected));
    EXPECT_EQ(spies().writtenSum(), large.size());
    EXPECT_EQ(socket->bytesToWrite(), 0);
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(spies().encrypted.count(), 1);
    EXPECT_EQ(spies().readyRead.count(), 0);
    EXPECT_EQ(spies().errorOccurred.count(), 0);
    QSignalSpy clientDisconnected(client.get(), &QAbstractSocket::disconnected);
    EXPECT_TRUE(client->state() == QAbstractSocket::UnconnectedState || hasDisconnected(clientDisconnected));
}

TEST_F(EncryptedServerSocketTest, AbortDropsWhatIsUnsent)
{
    socket->write(streamPattern(24 * 1024 * 1024));
    ASSERT_GT(socket->bytesToWrite(), 0);

    socket->abort();

    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(socket->bytesToWrite(), 0);
    EXPECT_EQ(spies().disconnected.count(), 1);
    EXPECT_EQ(spies().errorOccurred.count(), 0);
    QSignalSpy clientDisconnected(client.get(), &QAbstractSocket::disconnected);
    EXPECT_TRUE(client->state() == QAbstractSocket::UnconnectedState || hasDisconnected(clientDisconnected));
}

TEST_F(EncryptedServerSocketTest, SocketOptionsReachTheDescriptor)
{
    EXPECT_GE(socket->socketDescriptor(), 0);
    for (const QAbstractSocket::SocketOption option : {QAbstractSocket::LowDelayOption, QAbstractSocket::KeepAliveOption}) {
        SCOPED_TRACE(int(option));
        for (const int value : {1, 0}) {
            socket->setSocketOption(option, value);
            EXPECT_EQ(socket->socketOption(option).toInt(), value);
        }
    }

    socket->abort();

    EXPECT_EQ(socket->socketDescriptor(), -1);
    EXPECT_FALSE(socket->socketOption(QAbstractSocket::LowDelayOption).isValid());
}

// Turns the event loop until the condition holds or the time is up, as QTRY_ does.
bool becomes(const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(kTlsWaitMillis);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

// A TLS client that decides what goes on the wire record by record. Each step is one argument:
// "record:TEXT" sends TEXT as one record, "half-record:TEXT" only the first half of such a record,
// "close" a close_notify and the end of its stream, "end" the end of the stream alone, "reset" a reset,
// "expect:N" waits for N bytes from the server, "wait" for goOn().
// It prints "encrypted" after the handshake and "sent" after the last step, then holds the connection,
// reading nothing, until its standard input closes.
const char kRecordPeer[] = R"(
import socket, ssl, struct, sys
context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
context.check_hostname = False
context.verify_mode = ssl.CERT_NONE
connection = socket.create_connection(("127.0.0.1", int(sys.argv[1])))
incoming, outgoing = ssl.MemoryBIO(), ssl.MemoryBIO()
tls = context.wrap_bio(incoming, outgoing)
def send_out(share=1.0):
    data = outgoing.read()
    connection.sendall(data[:int(len(data) * share)])
while True:
    try:
        tls.do_handshake()
        break
    except ssl.SSLWantReadError:
        send_out()
        data = connection.recv(65536)
        if not data:
            sys.exit("closed during the handshake")
        incoming.write(data)
send_out()
print("encrypted", flush=True)
for step in sys.argv[2:]:
    kind, _, text = step.partition(":")
    if kind == "record":
        tls.write(text.encode())
        send_out()
    elif kind == "half-record":
        tls.write(text.encode())
        send_out(0.5)
    elif kind == "close":
        try:
            tls.unwrap()
        except ssl.SSLWantReadError:
            pass
        send_out()
        connection.shutdown(socket.SHUT_WR)
    elif kind == "expect":
        got = b""
        while len(got) < int(text):
            try:
                got += tls.read(int(text) - len(got))
            except ssl.SSLWantReadError:
                data = connection.recv(65536)
                if not data:
                    sys.exit("closed before the expected bytes")
                incoming.write(data)
    elif kind == "wait":
        sys.stdin.readline()
    elif kind == "end":
        connection.shutdown(socket.SHUT_WR)
    elif kind == "reset":
        connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        connection.close()
print("sent", flush=True)
sys.stdin.read()
)";

class RecordPeer
{
public:
    RecordPeer(quint16 port, const QStringList &steps)
    {
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        QStringList{QStringLiteral("-c"), QString::fromLatin1(kRecordPeer), QString::number(port)} + steps);
    }

    ~RecordPeer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(kTlsWaitMillis))
            m_process.kill();
    }

    // Blocks without turning the event loop, so the server socket sees nothing of it meanwhile.
    bool hasPrinted(const QByteArray &line)
    {
        // The event loop may have taken the output into the process's buffer already.
        m_printed += m_process.readAllStandardOutput();
        while (!m_printed.contains(line + '\n')) {
            if (!m_process.waitForReadyRead(kTlsWaitMillis))
                return false;
            m_printed += m_process.readAllStandardOutput();
        }
        return true;
    }

    // Delivered at once, without the event loop.
    void goOn()
    {
        m_process.write("\n");
        m_process.waitForBytesWritten(kTlsWaitMillis);
    }

    QByteArray errors() { return m_process.readAllStandardError(); }

private:
    QProcess m_process;
    QByteArray m_printed;
};

// A listener's socket and a record peer on it, both through the handshake.
class RecordPeerTest : public testing::Test
{
protected:
    void connectPeer(const QStringList &steps)
    {
        peer = std::make_unique<RecordPeer>(acceptor.port(), steps);
        socket = acceptor.waitForSocket();
        ASSERT_NE(socket, nullptr);
        ASSERT_TRUE(!spies().encrypted.isEmpty() || spies().encrypted.wait(kTlsWaitMillis)) << peer->errors().constData();
    }

    ServerSocketSignals &spies() { return acceptor.spies(); }

    TlsAcceptor acceptor;
    std::unique_ptr<RecordPeer> peer;
    TlsServerSocket *socket = nullptr;
};

// How a consumer of the socket reads in its readyRead slot.
enum class Reading {
    All,
    ThreeAtATime,
    ThreeOnce,
    Lines,
};

struct ConsumerCase
{
    const char *name;
    QStringList steps;
    Reading reading;
    QByteArray received;
    QList<QByteArray> lines;
    // What is left to read after the connection has ended.
    QByteArray unread;
};

const ConsumerCase kConsumerCases[] = {
    {"PartialReadThenTheRest", {"record:abcdef", "record:ghi", "close"}, Reading::ThreeAtATime, "abcdefghi", {}, ""},
    {"LineSplitOverThreeRecords", {"record:ab", "record:cd", "record:ef\n", "record:gh\nij", "close"}, Reading::Lines,
     "", {"abcdef\n", "gh\n"}, "ij"},
    {"CloseAfterUnreadBytes", {"record:abcdef", "close"}, Reading::ThreeOnce, "abc", {}, "def"},
    {"CloseAfterUnreadBytesWithoutCloseNotify", {"record:abcdef", "end"}, Reading::ThreeOnce, "abc", {}, "def"},
    {"PeerStopsMidRecordAndGoes", {"record:ab", "half-record:cdef", "end"}, Reading::All, "ab", {}, ""},
    {"PeerClosesWithoutData", {"close"}, Reading::All, "", {}, ""},
    {"ManyRecordsReadWhole", {"record:one ", "record:two ", "record:three", "close"}, Reading::All, "one two three", {},
     ""},
};

class TlsServerSocketConsumerTest : public RecordPeerTest, public testing::WithParamInterface<ConsumerCase>
{
};

TEST_P(TlsServerSocketConsumerTest, ReadsWhatThePeerSentAndSeesItsEnd)
{
    const ConsumerCase &row = GetParam();
    connectPeer(row.steps);
    QByteArray received;
    QList<QByteArray> lines;
    int readyReadCalls = 0;
    QObject::connect(socket, &QIODevice::readyRead, socket, [&] {
        ++readyReadCalls;
        switch (row.reading) {
        case Reading::All:
            received += socket->readAll();
            break;
        case Reading::ThreeAtATime:
            received += socket->read(3);
            break;
        case Reading::ThreeOnce:
            if (readyReadCalls == 1)
                received += socket->read(3);
            break;
        case Reading::Lines:
            while (socket->canReadLine())
                lines.append(socket->readLine());
            break;
        }
    });

    QSignalSpy readChannelFinished(socket, &QIODevice::readChannelFinished);
    ASSERT_TRUE(hasDisconnected(spies().disconnected)) << peer->errors().constData();
    EXPECT_EQ(readChannelFinished.count(), 1);
    // What was left in the end is still announced to a consumer that made progress.
    EXPECT_TRUE(becomes([&] { return received == row.received && lines == row.lines; }))
        << received.constData() << " / " << lines.size();
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(socket->error(), QAbstractSocket::RemoteHostClosedError) << qPrintable(socket->errorString());
    EXPECT_EQ(spies().errorOccurred.count(), 1);
    EXPECT_EQ(spies().disconnected.count(), 1);
    EXPECT_EQ(socket->bytesAvailable(), row.unread.size());
    EXPECT_EQ(socket->canReadLine(), false);
    EXPECT_EQ(socket->peekInRecord(64), row.unread);
    EXPECT_EQ(socket->readAll(), row.unread);
    EXPECT_TRUE(socket->atEnd());
}

INSTANTIATE_TEST_SUITE_P(Cases, TlsServerSocketConsumerTest, testing::ValuesIn(kConsumerCases),
                         rowName<ConsumerCase>);

// A write that meets the reset reports it on a later turn: a receiver that deletes the socket does not pull it
// away under the writer. SIGPIPE keeps its default action here, so a write that raised it would kill the test.
TEST_F(RecordPeerTest, WriteToAResetPeerFailsAndReportsOnceOnALaterTurn)
{
    const auto previousAction = std::signal(SIGPIPE, SIG_DFL);
    const auto restoreAction = qScopeGuard([previousAction] { std::signal(SIGPIPE, previousAction); });
    connectPeer({"reset"});
    ASSERT_TRUE(peer->hasPrinted("sent"));

    qint64 result = 0;
    for (int i = 0; i < 1000 && result != -1; ++i)
        result = socket->write(streamPattern(1024));

    EXPECT_EQ(result, -1);
    EXPECT_EQ(spies().errorOccurred.count(), 0);
    EXPECT_EQ(spies().disconnected.count(), 0);
    EXPECT_EQ(socket->write("late"), -1);
    ASSERT_TRUE(hasDisconnected(spies().disconnected));
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(socket->error(), QAbstractSocket::RemoteHostClosedError) << qPrintable(socket->errorString());
    EXPECT_EQ(spies().errorOccurred.count(), 1);
    EXPECT_EQ(spies().disconnected.count(), 1);
    EXPECT_EQ(spies().readyRead.count(), 0);
    EXPECT_EQ(socket->write("later"), -1);
}

TEST_F(RecordPeerTest, BlockingWaitsServeTheSocketWithinTheirTime)
{
    connectPeer({"record:ping", "expect:4", "wait", "close"});
    const QPointer<TlsServerSocket> alive(socket);

    ASSERT_TRUE(socket->bytesAvailable() > 0 || socket->waitForReadyRead(kTlsWaitMillis));
    EXPECT_EQ(socket->readAll(), "ping");
    EXPECT_EQ(socket->write("pong"), 4);
    EXPECT_TRUE(socket->waitForBytesWritten(kTlsWaitMillis));
    EXPECT_FALSE(socket->waitForBytesWritten(kTlsWaitMillis)) << "nothing is left to write";
    peer->goOn();
    EXPECT_TRUE(socket->waitForDisconnected(kTlsWaitMillis)) << qPrintable(socket->errorString());
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(spies().errorOccurred.count(), 1);
    EXPECT_EQ(spies().disconnected.count(), 1);
    EXPECT_FALSE(socket->waitForReadyRead(0));
    EXPECT_FALSE(socket->waitForDisconnected(0));
}

TEST_F(RecordPeerTest, WaitingForBytesThatDoNotComeTimesOutAndKeepsTheConnection)
{
    connectPeer({});
    ASSERT_TRUE(peer->hasPrinted("sent"));

    EXPECT_FALSE(socket->waitForReadyRead(0));

    EXPECT_EQ(socket->error(), QAbstractSocket::SocketTimeoutError);
    EXPECT_EQ(socket->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(spies().errorOccurred.count(), 0);
    EXPECT_EQ(socket->write("still here"), 10);
    // The kernel took it at once: nothing is left to flush.
    EXPECT_FALSE(socket->flush());
}

TEST_F(RecordPeerTest, ClosingWithUnsentBytesEndsAtTheDeadline)
{
    TestGreenClock clock;
    connectPeer({});
    ASSERT_TRUE(peer->hasPrinted("sent"));
    // The peer reads nothing: the kernel buffers fill and the rest waits.
    ASSERT_EQ(socket->write(streamPattern(24 * 1024 * 1024)), 24 * 1024 * 1024);
    ASSERT_GT(socket->bytesToWrite(), 0);

    socket->disconnectFromHost();
    clock.tickAt(TlsServerSocket::ClosingTimeoutMillis - 1000);

    EXPECT_EQ(socket->state(), QAbstractSocket::ClosingState);
    EXPECT_EQ(spies().disconnected.count(), 0);
    clock.tickAt(TlsServerSocket::ClosingTimeoutMillis + 1000);
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(spies().firstError(), QAbstractSocket::SocketTimeoutError);
    EXPECT_EQ(spies().errorOccurred.count(), 1);
    EXPECT_EQ(spies().disconnected.count(), 1);
    EXPECT_EQ(socket->bytesToWrite(), 0);
}

// The signal a receiver deletes the socket in, how it deletes it, and what makes the socket emit that signal.
enum class DeletingSignal {
    Encrypted,
    ReadyRead,
    BytesWritten,
    ErrorOccurred,
    StateChanged,
    ReadChannelFinished,
    Disconnected,
};

struct DeletionCase
{
    const char *name;
    DeletingSignal signal;
    bool plainDelete;
    QStringList steps;
    bool serverWrites;
};

const DeletionCase kDeletionCases[] = {
    {"DeleteInEncrypted", DeletingSignal::Encrypted, true, {}, false},
    {"DeleteLaterInEncrypted", DeletingSignal::Encrypted, false, {}, false},
    {"DeleteInReadyRead", DeletingSignal::ReadyRead, true, {"record:abc"}, false},
    {"DeleteLaterInReadyRead", DeletingSignal::ReadyRead, false, {"record:abc"}, false},
    {"DeleteInBytesWritten", DeletingSignal::BytesWritten, true, {}, true},
    {"DeleteLaterInBytesWritten", DeletingSignal::BytesWritten, false, {}, true},
    {"DeleteInErrorOccurred", DeletingSignal::ErrorOccurred, true, {"close"}, false},
    {"DeleteLaterInErrorOccurred", DeletingSignal::ErrorOccurred, false, {"close"}, false},
    {"DeleteInStateChanged", DeletingSignal::StateChanged, true, {"close"}, false},
    {"DeleteInReadChannelFinished", DeletingSignal::ReadChannelFinished, true, {"close"}, false},
    {"DeleteInDisconnected", DeletingSignal::Disconnected, true, {"close"}, false},
    {"DeleteLaterInDisconnected", DeletingSignal::Disconnected, false, {"close"}, false},
    {"DeleteInTheErrorOfAFailedWrite", DeletingSignal::ErrorOccurred, true, {"reset"}, true},
};

void connectDeletion(TlsServerSocket *socket, DeletingSignal signal, QObject *context, const std::function<void()> &slot)
{
    switch (signal) {
    case DeletingSignal::Encrypted:
        QObject::connect(socket, &TlsServerSocket::encrypted, context, slot);
        break;
    case DeletingSignal::ReadyRead:
        QObject::connect(socket, &QIODevice::readyRead, context, slot);
        break;
    case DeletingSignal::BytesWritten:
        QObject::connect(socket, &QIODevice::bytesWritten, context, slot);
        break;
    case DeletingSignal::ErrorOccurred:
        QObject::connect(socket, &QAbstractSocket::errorOccurred, context, slot);
        break;
    case DeletingSignal::StateChanged:
        QObject::connect(socket, &QAbstractSocket::stateChanged, context, slot);
        break;
    case DeletingSignal::ReadChannelFinished:
        QObject::connect(socket, &QIODevice::readChannelFinished, context, slot);
        break;
    case DeletingSignal::Disconnected:
        QObject::connect(socket, &QAbstractSocket::disconnected, context, slot);
        break;
    }
}

// Accepts and keeps the descriptors, for sockets that the test owns alone.
class DescriptorListener : public QTcpServer
{
public:
    QList<qintptr> descriptors;

protected:
    void incomingConnection(qintptr descriptor) override { descriptors.append(descriptor); }
};

class TlsServerSocketDeletionTest : public testing::TestWithParam<DeletionCase>
{
};

// The sanitizers of the test build tell a use after free.
TEST_P(TlsServerSocketDeletionTest, ReceiverMayDeleteTheSocket)
{
    const DeletionCase &row = GetParam();
    DescriptorListener listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    RecordPeer peer(listener.serverPort(), row.steps);
    ASSERT_TRUE(listener.waitForNewConnection(kTlsWaitMillis));
    ASSERT_EQ(listener.descriptors.size(), 1);
    const SslCertificate &pair = SharedTestCertificate::selfSigned();
    auto *const socket = new TlsServerSocket(TlsServerContext::create(pair.certificate(), pair.privateKey()));
    ASSERT_TRUE(socket->setSocketDescriptor(listener.descriptors.first()));
    const QPointer<TlsServerSocket> alive(socket);
    QObject receiver;
    connectDeletion(socket, row.signal, &receiver, [&row, &alive] {
        if (!alive)
            return;
        if (row.plainDelete)
            delete alive.data();
        else
            alive->deleteLater();
    });
    if (row.serverWrites) {
        QObject::connect(socket, &TlsServerSocket::encrypted, socket, [socket, &peer] {
            if (peer.hasPrinted("sent"))
                socket->write("to the peer");
        });
    }

    EXPECT_TRUE(becomes([&] { return alive.isNull(); })) << peer.errors().constData();
    delete alive.data();
}

INSTANTIATE_TEST_SUITE_P(Cases, TlsServerSocketDeletionTest, testing::ValuesIn(kDeletionCases),
                         rowName<DeletionCase>);

} // namespace

