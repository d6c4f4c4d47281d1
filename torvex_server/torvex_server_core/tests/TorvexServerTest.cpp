/*
 * Checks how the server is put together and how it listens: its meta-object, the order of its
 * child components, the adoption of a supplied push sender, restarting the listeners, the routing
 * of accepted sockets, and the exit when the port is taken. The component tests switch listening
 * off and inspect the server's QObject children, while the network tests talk to it with real TLS
 * clients and curl. Because the UDP side works on its own thread, the state of its port is polled
 * and not read once.
 */
#include "server/TorvexServer.h"

#include "AttachmentFileStorage.h"
#include "LogCapture.h"
#include "PeerProcess.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "TorvexServerFixture.h"
#include "TransportTestMessages.h"
#include "core/NetworkMessageType.h"
#include "services/TorvexServerServices.h"
#include "sessions/UserSessionPool.h"

#include <QMetaMethod>
#include <QMetaType>
#include <QPointer>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace msg = transport_test_messages;

namespace {

// Generous, because the wait ends as soon as the condition holds; only a failing run takes this
// long.
constexpr int kServerWaitMillis = 30000;

QString classNameOf(const QObject *object)
{
    // typeid on the dereferenced pointer gives the dynamic type. QMetaObject::className() would
    // report the base class for a component without Q_OBJECT.
    int status = 0;
    const char *const mangled = typeid(*object).name();
    // The demangler allocates with malloc, so the result must be released with std::free. On
    // failure it returns null with a non-zero status, and the mangled name is used instead.
    std::unique_ptr<char, void (*)(void *)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return QString::fromLatin1(status == 0 ? demangled.get() : mangled);
}

QStringList childClassNames(const QObject &parent)
{
    QStringList names;
    // Direct children only, in the order they were attached to the parent, which is what lets the
    // tests read the creation order from it.
    for (const QObject *child : parent.children())
        names.append(classNameOf(child));
    return names;
}

// Whether something else holds the UDP port: a socket that shares no address cannot bind it then.
bool isUdpPortTaken(quint16 port)
{
    // The probe lives only for this call, so a successful bind is given up again on return and
    // does not occupy the port itself.
    QUdpSocket probe;
    return !probe.bind(QHostAddress::Any, port, QAbstractSocket::DontShareAddress);
}

TEST(TorvexServerTest, MetaObjectListsTheSignalsAndSlotsInDeclarationOrder)
{
    const QMetaObject &metaObject = TorvexServer::staticMetaObject;
    QStringList methods;
    // Starting at methodOffset() leaves out what QObject contributes, so the list holds just the
    // server's own methods.
    for (int i = metaObject.methodOffset(); i < metaObject.methodCount(); ++i) {
        const QMetaMethod method = metaObject.method(i);
        // The suffix makes the access level part of the comparison: a private slot made public
        // fails the test as a renamed one would.
        methods.append(QString::fromLatin1(method.methodSignature()) + (method.access() == QMetaMethod::Private ? " private" : ""));
    }
    // The meta-object puts signals before slots, whatever their order in the class, so the two
    // signals lead. Adding, renaming or moving a signal or slot means changing this list.
    EXPECT_EQ(methods, QStringList({"networkMessage(client_server_protocol::NetworkMessage,TcpConnection*)",
                                    "httpRequest(QTcpSocket*)", "restartTcpUdpListeners()",
                                    "onNewConnection(QTcpSocket*) private",
                                    "onNetworkMessage(client_server_protocol::NetworkMessage,TcpConnection*) private",
                                    "onUserSessionUdpCryptKeyChanged(UserSession*) private"}));
}

TEST(TorvexServerTest, ComponentsAreCreatedInTheirOrderAndTheListenerOnlyOnRestart)
{
    TorvexServerFixture::Options options;
    // Without a listener at the start, the later call to restartTcpUdpListeners() is what has to
    // create it.
    options.startListening = false;
    TorvexServerFixture fixture(options);
    ASSERT_TRUE(fixture.isValid());
    TorvexServer &server = fixture.server();

    const QStringList components{"TcpSendHold",
                                 "TcpConnectionPool",
                                 "UserSessionPool",
                                 "PresenceStatusManager",
                                 "IntercomSummaryManager",
                                 // What the call manager and every session's remote-control keeper work with.
                                 "TorvexServerServicesImpl",
                                 "CallManager",
                                 "EnginePushNotificationEngine",
                                 "push_notification_sender_impl::PushNotificationSenderImpl",
                                 "TorvexServerHealthProbe",
                                 "SslCertificateManager",
                                 "UserSessionInfoWatcher",
                                 "UserSessionPreserver",
                                 "EngineEventHandler",
                                 "UsersIntercomPermissionsChangeWatcher",
                                 "CanUsersChangePasswordChangeWatcher",
                                 "UdpDatagramProcessor",
                                 // The UDP side's thread, which its processor makes a sibling of itself.
                                 "udp_datagram_processor_impl::UdpDatagramProcessorThread",
                                 "UdpDatagramProcessorHandler",
                                 "DirectoryServerSynchronizer",
                                 "attachment_file_storage_impl::AttachmentFileStorageImpl"};
    // Compared as one joined string, so a missing, surplus or swapped component fails and the
    // message shows both complete lists.
    EXPECT_EQ(childClassNames(server).join(", ").toStdString(), components.join(", ").toStdString());
    EXPECT_TRUE(server.tcpListenHostPort().isNull());
    EXPECT_EQ(server.engine(), &fixture.engine());
    // Held as plain void pointers because the types are unrelated and only being non-null matters;
    // a failure names the index of the accessor.
    const QList<const void *> accessors{server.tcpConnectionPool(),     server.userSessionPool(),
                                        server.presenceStatusManager(), server.intercomSummaryManager(),
                                        server.udpDatagramProcessor(),  server.callManager(),
                                        server.pushNotificationSender(), server.nudgePushNotifier(),
                                        server.healthProbe(),           server.sslCertificateManager(),
                                        server.sendHold()};
    for (qsizetype index = 0; index < accessors.size(); ++index)
        EXPECT_NE(accessors.at(index), nullptr) << "accessor " << index;
    // Both sides must be the same object: the session pool works with the services owned by the
    // server, not with an instance of its own.
    EXPECT_EQ(server.userSessionPool()->serverServices(), server.findChild<TorvexServerServices *>());
    EXPECT_EQ(AttachmentFileStorage::instance(&server), server.findChild<AttachmentFileStorage *>());
    EXPECT_EQ(server.attachmentsDirPath(), server.config().m_attachmentsDir);
    EXPECT_EQ(server.config().m_attachmentsDir, fixture.storageDir() + "/attachments");
    // A lookup by name succeeds only for a name that has been registered, and these are the short
    // spellings without the namespace.
    EXPECT_TRUE(QMetaType::fromName("NetworkMessage*").isValid());
    EXPECT_TRUE(QMetaType::fromName("QSharedPointer<NetworkMessage>").isValid());

    server.restartTcpUdpListeners();

    // The listener joins as the last child, and the restart leaves the components before it
    // untouched.
    EXPECT_EQ(childClassNames(server).join(", ").toStdString(), components.join(", ").toStdString() + ", TcpListener");
    EXPECT_EQ(server.tcpListenHostPort().host(), "127.0.0.1");
    EXPECT_NE(server.tcpListenHostPort().port(), 0);
}

TEST(TorvexServerTest, AGivenPushSenderIsAdoptedInPlaceOfTheServersOwn)
{
    TorvexServerFixture::Options options;
    options.startListening = false;
    options.recordPushNotifications = true;
    TorvexServerFixture fixture(options);
    ASSERT_TRUE(fixture.isValid());
    RecordingPushNotificationSender *const recorder = fixture.recordedPushNotifications();
    ASSERT_NE(recorder, nullptr);
    // Clears itself when the recorder is destroyed, which is how the end of the test sees that the
    // server deleted it.
    const QPointer<QObject> watched(recorder);

    EXPECT_EQ(fixture.server().pushNotificationSender(), recorder);
    EXPECT_EQ(recorder->parent(), &fixture.server());
    const QStringList children = childClassNames(fixture.server());
    EXPECT_FALSE(children.contains("EnginePushNotificationEngine"));
    // The recorder takes the place directly after the call manager. Were it missing, indexOf()
    // would give -1, while the right side is never below 0.
    EXPECT_EQ(children.indexOf("RecordingPushNotificationSender"), children.indexOf("CallManager") + 1);

    // The recorder is a child of the server and dies with it; the fixture must then hand out null
    // and not a stale pointer.
    fixture.stop();
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(fixture.recordedPushNotifications(), nullptr);
}

TEST(TorvexServerTest, RestartKeepsTheChosenPortForTcpAndUdpAndSparesLiveConnections)
{
    TorvexServerFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    const quint16 port = fixture.port();
    // With port 0 the UDP probe would be pointless: binding to 0 picks some free port and so never
    // finds it taken.
    ASSERT_NE(port, 0);
    QTRY_VERIFY_WITH_TIMEOUT(isUdpPortTaken(port), kServerWaitMillis);
    // Connected before the restarts, so it can show that replacing the listener leaves established
    // connections alone.
    std::unique_ptr<TlsFrameClient> earlyClient = fixture.connectClient();
    ASSERT_TRUE(earlyClient);
    earlyClient->sendFrame(msg::pingRequest(1));
    ASSERT_EQ(earlyClient->nextFrame(), msg::pingRequest(1));

    // Called twice in a row, so the second call has to replace a listener that was created only a
    // moment ago.
    fixture.server().restartTcpUdpListeners();
    fixture.server().restartTcpUdpListeners();

    EXPECT_EQ(fixture.port(), port);
    // Exactly one listener remains straight after the calls, so the replaced ones are gone and not
    // merely waiting to be deleted.
    EXPECT_EQ(fixture.server().findChildren<TcpListener *>().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(isUdpPortTaken(port), kServerWaitMillis);
    earlyClient->sendFrame(msg::pingRequest(2));
    EXPECT_EQ(earlyClient->nextFrame(), msg::pingRequest(2));
    std::unique_ptr<TlsFrameClient> lateClient = fixture.connectClient();
    ASSERT_TRUE(lateClient);
    lateClient->sendFrame(msg::pingRequest(3));
    EXPECT_EQ(lateClient->nextFrame(), msg::pingRequest(3));
    // The early and the late client make 2: the restarts neither dropped the first connection nor
    // left extra ones in the pool.
    EXPECT_EQ(fixture.server().tcpConnectionPool()->connectionCount(), 2);
}

TEST(TorvexServerTest, SniffedSocketsGoToTheWebApiOrAsMessagesOfAPoolConnectionToNetworkMessage)
{
    TorvexServerFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    // Filled by the handler below, one entry per message in both lists, so equal indexes describe
    // the same message.
    QList<client_server_protocol::NetworkMessageType> types;
    QList<TcpConnection *> connections;
    QObject::connect(&fixture.server(), &TorvexServer::networkMessage, &fixture.processor(),
                     [&](const client_server_protocol::NetworkMessage &message, TcpConnection *connection) {
                         types.append(message.type());
                         connections.append(connection);
                     });

    // A separate curl process plays the web client. It accepts the server's certificate unchecked
    // (-k), and --max-time keeps a silent server from blocking the test.
    const PeerProcess::Result curl = PeerProcess::run(
        QStringLiteral("curl"), {QStringLiteral("-k"), QStringLiteral("--http1.1"), QStringLiteral("-s"),
                                 QStringLiteral("--max-time"), QStringLiteral("20"),
                                 QStringLiteral("https://127.0.0.1:%1/").arg(fixture.port())});
    ASSERT_TRUE(curl.finished);
    EXPECT_EQ(curl.standardOutput, FixedReplyWebApi::replyBody());
    EXPECT_EQ(fixture.webApi().requestLines(), QList<QByteArray>({"GET / HTTP/1.1"}));
    // The HTTP socket went to the web API and never became a pool connection.
    EXPECT_EQ(fixture.server().tcpConnectionPool()->connectionCount(), 0);

    std::unique_ptr<TlsFrameClient> client = fixture.connectClient();
    ASSERT_TRUE(client);
    // Both frames are sent together, so the server has to separate them and answer in order: first
    // the handshake, whose content is not checked here, then the ping.
    client->sendFrames({msg::handshakeRequest(false), msg::pingRequest(4)});
    ASSERT_TRUE(client->nextFrame());
    EXPECT_EQ(client->nextFrame(), msg::pingRequest(4));

    EXPECT_EQ(types, QList<client_server_protocol::NetworkMessageType>(
                         {client_server_protocol::NetworkMessageType::HandshakeRequest,
                          client_server_protocol::NetworkMessageType::PingRequest}));
    ASSERT_EQ(connections.size(), 2);
    // Both messages carry the same connection object. The list holds bare pointers, which stay
    // usable because the client is still connected.
    EXPECT_EQ(connections.at(0), connections.at(1));
    EXPECT_EQ(connections.at(0)->clientProtocolVersion(), 7);
    // Still the single request from curl: the framed client was not taken for a web request.
    EXPECT_EQ(fixture.webApi().requestCount(), 1);
}

TEST(TorvexServerDeathTest, AListenerThatCannotBindEndsTheProcessWithStatus255)
{
    // This style runs the child by executing the test binary again instead of only forking, which
    // matters in a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The occupant is created inside the statement so that it holds the port in the child process.
    // If it cannot listen, status 3 keeps that failed setup apart from the expected 255. The
    // message pattern accepts any port, since the system chose it.
    EXPECT_EXIT(
        {
            QTcpServer occupant;
            if (!occupant.listen(QHostAddress::LocalHost, 0))
                std::_Exit(3);
            TorvexServerFixture::Options options;
            options.listenPort = occupant.serverPort();
            TorvexServerFixture fixture(options);
        },
        testing::ExitedWithCode(255), "Cannot listen on 127\\.0\\.0\\.1:[0-9]+\\. Error from QTcpServer: ");
}

} // namespace
