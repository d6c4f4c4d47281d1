/*
 * Runs TcpListener against real peers on the loopback addresses: the openssl command line client
 * for TLS, and a QTcpSocket for plain or stalled connections. The listeners bind port 0 except in
 * the bind failure tests, so the system picks a free port that the client is then given through
 * serverPort(). A socket handed out by newConnection goes to AcceptedSockets, and signal spies on
 * it show how the connection went. The bind failure tests run the constructor in a death test,
 * because a failed bind ends the process.
 */
#include "TcpListener.h"
#include "WaitUntil.h"

#include "LogCapture.h"
#include "TestGreenClock.h"
#include "OpenSslTool.h"
#include "RowName.h"
#include "SharedTestCertificate.h"
#include "TlsServerSocket.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslError>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Upper limit for one wait on a process or a socket. A wait returns as soon as its signal arrives,
// so the long value costs time only when something fails.
constexpr int kWaitMillis = 30000;

struct BindCase
{
    const char *name;
    const char *host;
    QHostAddress::SpecialAddress expectedAddress;
    const char *boundText;
};

const BindCase kBindCases[] = {
    {"Ipv4Loopback", "127.0.0.1", QHostAddress::LocalHost, "127.0.0.1"},
    {"LocalhostIsTheIpv4Loopback", "localhost", QHostAddress::LocalHost, "127.0.0.1"},
    {"LocalhostInAnyCase", "LocalHost", QHostAddress::LocalHost, "127.0.0.1"},
    {"BracketedIpv6Loopback", "[::1]", QHostAddress::LocalHostIPv6, "::1"},
    {"BareIpv6Loopback", "::1", QHostAddress::LocalHostIPv6, "::1"},
};

// Owns the sockets that the listener hands out.
struct AcceptedSockets
{
    explicit AcceptedSockets(TcpListener *listener)
    {
        // The lambda captures this and the connection has no context object, so it lasts as long
        // as the listener. The object must therefore stay where it was built, and the listener
        // must not report connections after it is gone.
        QObject::connect(listener, &TcpListener::newConnection,
                         [this](QTcpSocket *socket) { sockets.emplace_back(socket); });
    }

    std::vector<std::unique_ptr<QTcpSocket>> sockets;
};

} // namespace

class TcpListenerBindTest : public testing::TestWithParam<BindCase>
{
};

TEST_P(TcpListenerBindTest, BindsExactlyTheNamedAddressAndLogsTheChosenPort)
{
    const BindCase &row = GetParam();
    LogCapture log;

    // The capture has to exist before this line, as both expected entries are written while the
    // constructor runs. The first shows the requested port 0, the second the port that the system
    // chose.
    const TcpListener listener(HostPort(row.host, 0), QSslCertificate(), QSslKey());

    EXPECT_TRUE(listener.isListening());
    EXPECT_EQ(listener.serverAddress(), QHostAddress(row.expectedAddress));
    ASSERT_NE(listener.serverPort(), 0);
    EXPECT_EQ(log.texts(QtDebugMsg),
              (QStringList{QStringLiteral("Starting listening on %1:0...").arg(row.host),
                           QStringLiteral("Successfully bound to %1:%2. Waiting for incoming connections.")
                               .arg(row.boundText)
                               .arg(listener.serverPort())}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TcpListenerBindTest, testing::ValuesIn(kBindCases),
                         rowName<BindCase>);

struct HandshakeCase
{
    const char *name;
    const char *listenHost;
    const char *connectHost;
};

class TcpListenerHandshakeTest : public testing::TestWithParam<HandshakeCase>
{
};

// The openssl client offers no certificate of its own and does not trust ours; the handshake completes anyway.
TEST_P(TcpListenerHandshakeTest, OpenSslClientCompletesTheHandshake)
{
    const HandshakeCase &row = GetParam();
    const SslCertificate &pair = SharedTestCertificate::selfSigned();
    ASSERT_FALSE(pair.isNull());
    TcpListener listener(HostPort(row.listenHost, 0), pair.certificate(), pair.privateKey());
    AcceptedSockets accepted(&listener);
    // Connected after AcceptedSockets, and slots run in the order of connection, so once this spy
    // has seen the signal the socket is already in accepted.sockets.
    QSignalSpy connections(&listener, &TcpListener::newConnection);

    QProcess client;
    client.start("openssl", {"s_client", "-connect", QStringLiteral("%1:%2").arg(row.connectHost).arg(listener.serverPort())});
    ASSERT_TRUE(client.waitForStarted(kWaitMillis));
    ASSERT_TRUE(connections.wait(kWaitMillis));
    ASSERT_EQ(accepted.sockets.size(), 1u);
    auto *socket = qobject_cast<TlsServerSocket *>(accepted.sockets.front().get());
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->parent(), nullptr);
    QSignalSpy encrypted(socket, &TlsServerSocket::encrypted);
    // The handshake may be over before the spy is attached, and a wait for a signal that has
    // already passed would run into the time-out. The state is therefore asked first.
    ASSERT_TRUE(socket->isEncrypted() || encrypted.wait(kWaitMillis));

    QSignalSpy finished(&client, &QProcess::finished);
    // s_client keeps the connection open while its input is open. Closing the write channel gives
    // it the end of input, on which it quits by itself and leaves an exit code to check.
    client.closeWriteChannel();
    ASSERT_TRUE(client.state() == QProcess::NotRunning || finished.wait(kWaitMillis));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardError().constData();
    // The client saw our certificate and nothing of its own was asked for in earnest.
    EXPECT_TRUE(client.readAllStandardOutput().contains(pair.certificate().toPem().trimmed()));
    EXPECT_TRUE(socket->peerCertificate().isNull());
}

INSTANTIATE_TEST_SUITE_P(Cases, TcpListenerHandshakeTest,
                         testing::Values(HandshakeCase{"Ipv4Loopback", "127.0.0.1", "127.0.0.1"},
                                         HandshakeCase{"Ipv6Loopback", "[::1]", "[::1]"}),
                         rowName<HandshakeCase>);

// Under the default configuration a server asks for a client certificate without requiring or verifying
// it: an untrusted one does not stop the handshake, and what the socket reports shows as Debug entries.
TEST(TcpListenerTest, ClientWithAnUntrustedCertificateConnects)
{
    QTemporaryDir dir;
    const QString clientCertificate = dir.filePath("client.crt");
    const QString clientKey = dir.filePath("client.key");
    const OpenSslTool::PemPair made = OpenSslTool::selfSignedPair("client", {.keyType = OpenSslTool::KeyType::EcP256});
    ASSERT_FALSE(made.isNull());
    // The client process reads its certificate and key from files, so they must be written before
    // it starts. The directory and both files go away with dir at the end of the test.
    ASSERT_TRUE(made.writeFiles(clientCertificate, clientKey));
    const SslCertificate &pair = SharedTestCertificate::selfSigned();
    TcpListener listener(HostPort("127.0.0.1", 0), pair.certificate(), pair.privateKey());
    AcceptedSockets accepted(&listener);
    QSignalSpy connections(&listener, &TcpListener::newConnection);
    LogCapture log;

    QProcess client;
    client.start("openssl", {"s_client", "-connect", QStringLiteral("127.0.0.1:%1").arg(listener.serverPort()), "-cert",
                             clientCertificate, "-key", clientKey});
    ASSERT_TRUE(connections.wait(kWaitMillis));
    auto *socket = qobject_cast<TlsServerSocket *>(accepted.sockets.front().get());
    ASSERT_NE(socket, nullptr);
    QSignalSpy encrypted(socket, &TlsServerSocket::encrypted);
    ASSERT_TRUE(socket->isEncrypted() || encrypted.wait(kWaitMillis));
    QSignalSpy finished(&client, &QProcess::finished);
    client.closeWriteChannel();
    ASSERT_TRUE(client.state() == QProcess::NotRunning || finished.wait(kWaitMillis));

    // The name is the one given to selfSignedPair, so the server did receive this client's
    // certificate and not merely complete a handshake without one.
    EXPECT_EQ(socket->peerCertificate().subjectInfo(QSslCertificate::CommonName), QStringList{"client"});
    // Taken from QSslError itself, so the expectation follows the wording of the Qt in use. The
    // log holds it in double quotes.
    const QString selfSigned = QSslError(QSslError::SelfSignedCertificate).errorString();
    EXPECT_TRUE(log.contains(QtDebugMsg, '"' + selfSigned + '"')) << qPrintable(log.texts().join('\n'));
    EXPECT_EQ(log.count(QtWarningMsg) + log.count(QtCriticalMsg), 0) << qPrintable(log.texts().join('\n'));
}

namespace {

// An openssl client run against a TLS listener, with the first socket the listener hands out.
class OpenSslClientTest : public testing::Test
{
protected:
    OpenSslClientTest()
        : listener(HostPort("127.0.0.1", 0), SharedTestCertificate::selfSigned().certificate(),
                   SharedTestCertificate::selfSigned().privateKey())
        , accepted(&listener)
    {
    }

    // Closing the input lets the client quit by itself, and kill is the fallback after the time
    // limit. waitForFinished also returns false for a process that has already ended, and then
    // kill has nothing left to do.
    ~OpenSslClientTest() override
    {
        client.closeWriteChannel();
        if (!client.waitForFinished(kWaitMillis))
            client.kill();
    }

    // The accepted socket, with every signal counted from its hand-out on.
    TlsServerSocket *startClient(const QStringList &options)
    {
        QSignalSpy connections(&listener, &TcpListener::newConnection);
        client.start("openssl", QStringList{"s_client", "-connect", QStringLiteral("127.0.0.1:%1").arg(listener.serverPort())}
                                    + options);
        // A null result means that no connection came within the time limit, so callers must check
        // it before they use the socket or the spies, which are not yet created at this point.
        if (!connections.wait(kWaitMillis) || accepted.sockets.empty())
            return nullptr;
        auto *const socket = qobject_cast<TlsServerSocket *>(accepted.sockets.front().get());
        encrypted = std::make_unique<QSignalSpy>(socket, &TlsServerSocket::encrypted);
        readyRead = std::make_unique<QSignalSpy>(socket, &QIODevice::readyRead);
        errorOccurred = std::make_unique<QSignalSpy>(socket, &QAbstractSocket::errorOccurred);
        disconnected = std::make_unique<QSignalSpy>(socket, &QAbstractSocket::disconnected);
        return socket;
    }

    // The order of these members matters. accepted connects to listener in its constructor, so
    // listener must come first, and the spies come last so that they are destroyed before the
    // sockets they watch.
    TcpListener listener;
    AcceptedSockets accepted;
    QProcess client;
    std::unique_ptr<QSignalSpy> encrypted;
    std::unique_ptr<QSignalSpy> readyRead;
    std::unique_ptr<QSignalSpy> errorOccurred;
    std::unique_ptr<QSignalSpy> disconnected;
};

struct ProtocolCase
{
    const char *name;
    // Appended to the s_client command line after the -connect argument.
    QStringList options;
    bool isAccepted;
};

class TcpListenerProtocolTest : public OpenSslClientTest, public testing::WithParamInterface<ProtocolCase>
{
};

TEST_P(TcpListenerProtocolTest, AcceptsTls12AndLaterOnly)
{
    const ProtocolCase &row = GetParam();
    TlsServerSocket *const socket = startClient(row.options);
    ASSERT_NE(socket, nullptr);

    // A refused handshake does not emit encrypted, so such a row waits for disconnected instead of
    // using up the whole time limit. If a row marked as refused is encrypted after all, the state
    // check ends the wait and the comparisons below report it.
    QSignalSpy &outcome = row.isAccepted ? *encrypted : *disconnected;
    ASSERT_TRUE(socket->isEncrypted() || !outcome.isEmpty() || outcome.wait(kWaitMillis))
        << client.readAllStandardError().constData();

    EXPECT_EQ(socket->isEncrypted(), row.isAccepted);
    EXPECT_EQ(encrypted->count(), row.isAccepted ? 1 : 0);
    EXPECT_EQ(errorOccurred->count(), row.isAccepted ? 0 : 1);
    EXPECT_EQ(disconnected->count(), row.isAccepted ? 0 : 1);
    if (!row.isAccepted) {
        EXPECT_EQ(socket->error(), QAbstractSocket::SslHandshakeFailedError) << qPrintable(socket->errorString());
    }
}

// The cipher rows force TLS 1.2 because the -cipher option does not govern the TLS 1.3 suites.
// SECLEVEL=0 makes the client itself willing to offer TLS 1.1 or a NULL cipher, so that the
// refusal comes from the server.
INSTANTIATE_TEST_SUITE_P(
    Cases, TcpListenerProtocolTest,
    testing::Values(ProtocolCase{"Tls11IsRefused", {"-tls1_1", "-cipher", "DEFAULT@SECLEVEL=0"}, false},
                    ProtocolCase{"Tls12", {"-tls1_2"}, true}, ProtocolCase{"Tls13", {"-tls1_3"}, true},
                    ProtocolCase{"EcdheAesGcm", {"-tls1_2", "-cipher", "ECDHE-RSA-AES128-GCM-SHA256"}, true},
                    ProtocolCase{"EcdheChaCha20", {"-tls1_2", "-cipher", "ECDHE-RSA-CHACHA20-POLY1305"}, true},
                    ProtocolCase{"StaticRsaIsRefused", {"-tls1_2", "-cipher", "AES128-GCM-SHA256"}, false},
                    ProtocolCase{"DheIsRefused", {"-tls1_2", "-cipher", "DHE-RSA-AES128-GCM-SHA256"}, false},
                    ProtocolCase{"EcdheCbcIsRefused", {"-tls1_2", "-cipher", "ECDHE-RSA-AES128-SHA:ECDHE-RSA-AES256-SHA384"}, false},
                    ProtocolCase{"NullIsRefused", {"-tls1_2", "-cipher", "NULL:@SECLEVEL=0"}, false}),
    rowName<ProtocolCase>);

TEST_F(OpenSslClientTest, ServerOrderWinsOverAClientListingAnotherAeadFirst)
{
    // The client puts ChaCha20 first and AES128 last. Following the client's order would give
    // ChaCha20, so a result of AES128 can only come from the server's own order.
    TlsServerSocket *const socket =
        startClient({"-tls1_2", "-cipher", "ECDHE-RSA-CHACHA20-POLY1305:ECDHE-RSA-AES256-GCM-SHA384:ECDHE-RSA-AES128-GCM-SHA256"});
    ASSERT_NE(socket, nullptr);
    QByteArray output;
    // Each read empties the process buffer and may end in the middle of a phrase, so the pieces
    // are appended and the search runs over everything received so far.
    ASSERT_TRUE(waitUntil([&] {
        output += client.readAllStandardOutput();
        return output.contains("Cipher is ");
    }, kWaitMillis)) << client.readAllStandardError().constData();
    EXPECT_TRUE(output.contains("Cipher is ECDHE-RSA-AES128-GCM-SHA256")) << output.constData();
}

// The client asks for a new handshake inside the connection; the server refuses it and the connection ends
// with one error, without a byte of application data.
TEST_F(OpenSslClientTest, RenegotiationIsRefusedAndTheConnectionEnds)
{
    // TLS 1.2 is forced because TLS 1.3 has no renegotiation to ask for.
    TlsServerSocket *const socket = startClient({"-tls1_2"});
    ASSERT_NE(socket, nullptr);
    ASSERT_TRUE(socket->isEncrypted() || encrypted->wait(kWaitMillis)) << client.readAllStandardError().constData();

    // An input line starting with R is the s_client command for a renegotiation. It is sent only
    // once the first handshake is complete.
    client.write("R\n");

    ASSERT_TRUE(!disconnected->isEmpty() || disconnected->wait(kWaitMillis)) << client.readAllStandardError().constData();
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(readyRead->count(), 0);
    EXPECT_EQ(errorOccurred->count(), 1);
    EXPECT_EQ(disconnected->count(), 1);
    EXPECT_EQ(socket->bytesAvailable(), 0);
    QSignalSpy finished(&client, &QProcess::finished);
    EXPECT_TRUE(client.state() == QProcess::NotRunning || finished.wait(kWaitMillis));
}

struct StalledHandshakeCase
{
    const char *name;
    QByteArray bytes;
};

class TcpListenerHandshakeTimeoutTest : public testing::TestWithParam<StalledHandshakeCase>
{
};

// Whoever holds the socket, a handshake that does not complete ends at the listener's own time-out.
TEST_P(TcpListenerHandshakeTimeoutTest, EndsTheConnectionAtTheTimeOut)
{
    TestGreenClock clock;
    const SslCertificate &pair = SharedTestCertificate::selfSigned();
    TcpListener listener(HostPort("127.0.0.1", 0), pair.certificate(), pair.privateKey());
    AcceptedSockets accepted(&listener);
    QSignalSpy connections(&listener, &TcpListener::newConnection);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    ASSERT_TRUE(connections.wait(kWaitMillis));
    auto *const socket = qobject_cast<TlsServerSocket *>(accepted.sockets.front().get());
    ASSERT_NE(socket, nullptr);
    QSignalSpy errorOccurred(socket, &QAbstractSocket::errorOccurred);
    QSignalSpy disconnected(socket, &QAbstractSocket::disconnected);
    // The listener can hand out its socket before the client's own socket has noticed that it is
    // connected, so the client may still have to catch up here.
    ASSERT_TRUE(client.state() == QAbstractSocket::ConnectedState || client.waitForConnected(kWaitMillis));
    client.write(GetParam().bytes);
    // The silent peer has nothing to write, so waitForBytesWritten returns false for it, and the
    // second condition lets that row pass.
    ASSERT_TRUE(client.waitForBytesWritten(kWaitMillis) || GetParam().bytes.isEmpty());

    // The two ticks enclose the limit with one second on each side. Before it the connection must
    // still stand, and after it the socket must have closed with exactly one time-out error.
    clock.tickAt(TcpListener::HandshakeTimeoutMillis - 1000);
    EXPECT_EQ(socket->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(disconnected.count(), 0);

    clock.tickAt(TcpListener::HandshakeTimeoutMillis + 1000);
    EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(socket->error(), QAbstractSocket::SocketTimeoutError);
    EXPECT_EQ(errorOccurred.count(), 1);
    EXPECT_EQ(disconnected.count(), 1);
    QSignalSpy clientDisconnected(&client, &QAbstractSocket::disconnected);
    // The client is a separate socket and learns of the close only when its own events are
    // processed, so it may still need a wait after the server side is already unconnected.
    EXPECT_TRUE(client.state() == QAbstractSocket::UnconnectedState || clientDisconnected.wait(kWaitMillis));
}

// The explicit length of 11 is needed because the bytes contain zeros. Read as a C string, the
// array would end after its first 3 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, TcpListenerHandshakeTimeoutTest,
    testing::Values(StalledHandshakeCase{"SilentPeer", QByteArray()},
                    // A handshake record header announcing 200 bytes and the start of a ClientHello.
                    StalledHandshakeCase{"PeerStopsInTheClientHello",
                                         QByteArray("\x16\x03\x01\x00\xc8\x01\x00\x00\xc4\x03\x03", 11)}),
    rowName<StalledHandshakeCase>);

} // namespace

TEST(TcpListenerTest, NullCertificateGivesPlainSockets)
{
    // Without a certificate the listener hands out an ordinary QTcpSocket, already connected and
    // with no handshake to wait for.
    TcpListener listener(HostPort("127.0.0.1", 0), QSslCertificate(), QSslKey());
    AcceptedSockets accepted(&listener);
    QSignalSpy connections(&listener, &TcpListener::newConnection);

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    ASSERT_TRUE(connections.wait(kWaitMillis));
    ASSERT_EQ(accepted.sockets.size(), 1u);
    QTcpSocket *socket = accepted.sockets.front().get();
    EXPECT_EQ(qobject_cast<TlsServerSocket *>(socket), nullptr);
    EXPECT_EQ(socket->state(), QAbstractSocket::ConnectedState);

    ASSERT_TRUE(client.state() == QAbstractSocket::ConnectedState || client.waitForConnected(kWaitMillis));
    client.write("ping");
    // Attaching the spy after the write loses nothing, as the accepted socket notices incoming
    // data only while events are processed, which happens in the wait below.
    QSignalSpy readable(socket, &QTcpSocket::readyRead);
    ASSERT_TRUE(readable.wait(kWaitMillis));
    EXPECT_EQ(socket->readAll(), "ping");
}

// Makes incomingConnection callable from a test. QTcpServer calls it with the descriptor of a new
// connection, and a direct call allows a descriptor that no real connection would deliver.
class ExposedTcpListener : public TcpListener
{
public:
    using TcpListener::incomingConnection;
    using TcpListener::TcpListener;
};

TEST(TcpListenerTest, DescriptorThatCannotBeAdoptedIsDroppedWithACriticalEntry)
{
    const SslCertificate &pair = SharedTestCertificate::selfSigned();
    // Only the certificate differs between the rounds, so the plain and the TLS path are both
    // tried. Each round has its own capture, which keeps the entry of the first out of the second.
    for (const bool withCertificate : {false, true}) {
        SCOPED_TRACE(withCertificate ? "TLS" : "plain");
        ExposedTcpListener listener(HostPort("127.0.0.1", 0),
                                    withCertificate ? pair.certificate() : QSslCertificate(), pair.privateKey());
        QSignalSpy connections(&listener, &TcpListener::newConnection);
        LogCapture log;

        // -1 is not a valid descriptor, so no socket can take it over. One critical entry must
        // appear, and newConnection must stay silent, since its receivers would get an unusable
        // socket.
        listener.incomingConnection(-1);

        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Cannot set socket descriptor: -1"});
        EXPECT_EQ(connections.count(), 0);
    }
}

struct BindFailureCase
{
    const char *name;
    const char *host;
    // When set, the test itself holds a port on the loopback address and asks the listener for the
    // same one. Otherwise the port is 0, and the host alone must cause the failure.
    bool occupyPort;
    // The text from QTcpServer or the resolver; alternatives in parentheses where the machine decides.
    const char *errorText;
};

class TcpListenerBindFailureDeathTest : public testing::TestWithParam<BindFailureCase>
{
};

TEST_P(TcpListenerBindFailureDeathTest, EndsTheProcessWithStatus255)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const BindFailureCase &row = GetParam();
    // Lives until the end of the body, so the port is still taken when the listener tries to bind
    // it.
    QTcpServer occupant;
    quint16 port = 0;
    if (row.occupyPort) {
        ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost, 0));
        port = occupant.serverPort();
    }
    // The child of a threadsafe death test runs this body again and may get another free port.
    const std::string expected = QStringLiteral("Cannot listen on %1:%2\\. Error from QTcpServer: %3")
                                     .arg(QRegularExpression::escape(row.host), row.occupyPort ? "[1-9][0-9]*" : "0",
                                          row.errorText)
                                     .toStdString();

    // The constructor runs in a child process, and the expected text is a regular expression
    // matched against what the child writes to stderr. That is why the host is escaped: the
    // bracket in "[::1" would otherwise open a character set.
    EXPECT_EXIT(TcpListener(HostPort(row.host, port), QSslCertificate(), QSslKey()), testing::ExitedWithCode(255),
                expected);
}

TEST(TcpListenerBindFailureExitTest, RunsTheQuickExitHandlers)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost, 0));
    const quint16 port = occupant.serverPort();
    const auto bindOnce = [port] {
        // Registered inside the lambda, so it happens in the child only. Handlers of at_quick_exit
        // run on std::quick_exit but not on std::exit, so the printed line tells which of the two
        // ended the process.
        std::at_quick_exit([] { std::fputs("quick exit handler ran\n", stderr); });
        TcpListener(HostPort(QStringLiteral("127.0.0.1"), port), QSslCertificate(), QSslKey());
    };
    // The pattern spans line breaks and requires the bind error to be written before the handler's
    // line.
    EXPECT_EXIT(bindOnce(), testing::ExitedWithCode(255), "Cannot listen on (.|\n)*quick exit handler ran");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TcpListenerBindFailureDeathTest,
    testing::Values(BindFailureCase{"PortTakenByAnotherListener", "127.0.0.1", true, "The bound address is already in use"},
                    BindFailureCase{"AddressNotOfThisMachine", "192.0.2.1", false, "The address is not available"},
                    // Without a reachable name server the resolver cannot say that the name does not exist.
                    BindFailureCase{"UnresolvableName", "no-such-host.invalid", false,
                                    "(Host not found|Temporary failure in name resolution)"},
                    BindFailureCase{"BracketsAroundAnIpv4Literal", "[127.0.0.1]", false,
                                    "Neither an IP address nor a host name"},
                    BindFailureCase{"UnbalancedBracket", "[::1", false, "Neither an IP address nor a host name"},
                    BindFailureCase{"EmptyHost", "", false, "Neither an IP address nor a host name"}),
    rowName<BindFailureCase>);
