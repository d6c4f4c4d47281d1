#include "TlsServerSocket.h"

#include "RowName.h"
#include "SharedTestCertificate.h"
#include "TcpListener.h"

#include <QEventLoop>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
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

// Writing to a peer that has gone must end the connection, not the process: SIGPIPE keeps its default action
// here, so a write that raised it would kill the test.
TEST_F(EncryptedServerSocketTest, WritingToAPeerThatHasGoneEndsTheConnectionNotTheProcess)
{
    const auto previousAction = std::signal(SIGPIPE, SIG_DFL);
    const auto restoreAction = qScopeGuard([previousAction] { std::signal(SIGPIPE, previousAction); });

    client->abort();
    // The first writes reach the closed socket and bring its reset back; the next one meets the reset.
    for (int i = 0; i < 1000 && socket->state() == QAbstractSocket::ConnectedState; ++i)
        socket->write(streamPattern(1024));

    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(socket->error(), QAbstractSocket::RemoteHostClosedError) << qPrintable(socket->errorString());
    EXPECT_EQ(spies().errorOccurred.count(), 1);
    EXPECT_EQ(spies().disconnected.count(), 1);
    EXPECT_EQ(spies().readyRead.count(), 0);
}

} // namespace
