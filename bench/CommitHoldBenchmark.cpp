// The commit hold's speed goal: createNewTextMessage end to end, from the engine call on the main thread to the
// TextMessageCreatedEvent read by one connected TLS client, through the real server object over the real
// engine. The frames held until the turn's COMMIT has returned, against the same server sending at once, in the
// same run: holding may cost at most 10% of the throughput.
#include "BenchMain.h"
#include "Engine.h"
#include "OpenSslTool.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "StorageImpl.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "core/NetworkMessage.h"
#include "core/NetworkMessageType.h"
#include "impl/EngineImpl.h"
#include "impl/TcpSocketWorkerThread.h"
#include "messages/connection/UdpCryptKeyChangedEvent.h"
#include "rooms/Room.h"
#include "serialization/DataFrame.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "sets/UserToRoomRelationSet.h"
#include "storage_cache/StorageCache.h"
#include "users/User.h"

#include <QSslSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

constexpr int kWaitMillis = 60000;
constexpr qint64 kRoomId = 10;
constexpr int kTurnsPerIteration = 32;

// An RSA 2048 pair: the key size does not matter here, and it is made in a moment.
const OpenSslTool::PemPair &certificatePair()
{
    static const OpenSslTool::PemPair pair = OpenSslTool::selfSignedPair(QStringLiteral("bench"));
    return pair;
}

// A TLS client on a thread of its own that counts the TextMessageCreatedEvent frames it reads.
class CountingClient
{
public:
    explicit CountingClient(quint16 port)
        : m_thread([this, port] { run(port); })
    {
    }

    ~CountingClient()
    {
        m_stop.store(true);
        m_thread.join();
    }

    bool isConnected() const { return m_isConnected.load(); }
    qint64 createdEvents() const { return m_createdEvents.load(); }

private:
    void run(quint16 port)
    {
        QSslSocket socket;
        socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
        if (!socket.waitForEncrypted(kWaitMillis))
            return;
        // Any first bytes but an HTTP request make the server take the socket as a client connection.
        socket.write(DataFrame(client_server_protocol::UdpCryptKeyChangedEvent(QByteArray("k")).toByteArray(false))
                         .toByteArray());
        socket.flush();
        m_isConnected.store(true);
        QByteArray buffer;
        while (!m_stop.load()) {
            if (!socket.waitForReadyRead(20))
                continue;
            buffer += socket.readAll();
            for (DataFrame frame = DataFrame::readFrom(&buffer, DataFrame::MaxDataLength); !frame.isNull();
                 frame = DataFrame::readFrom(&buffer, DataFrame::MaxDataLength)) {
                const std::unique_ptr<client_server_protocol::NetworkMessage> message(
                    client_server_protocol::NetworkMessage::createFromByteArray(frame.data()));
                if (message
                    && message->type().value() == client_server_protocol::NetworkMessageType::TextMessageCreatedEvent)
                    m_createdEvents.fetch_add(1);
            }
        }
    }

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_isConnected{false};
    std::atomic<qint64> m_createdEvents{0};
    std::thread m_thread;
};

// Users 1 and 2 in the room; user 2's session is bound to the client's connection.
void BM_CreateNewTextMessageEndToEnd(benchmark::State &state)
{
    const bool isHeld = state.range(0) != 0;
    QTemporaryDir storageDir;
    auto *const storageCache = StorageCache::create(
        new StorageImpl(storageDir.filePath(QStringLiteral("torvex_server_database_v9.db")), nullptr), nullptr);
    engine_impl::EngineImpl engine(storageCache, nullptr);
    const OpenSslTool::PemPair &pair = certificatePair();
    engine.serverPropertyEngine()->setSelfSignedSslCertificateOptions(
        SelfSignedSslCertificateOptions(pair.certificatePem, pair.privateKeyPem));
    for (qint64 userId : {1, 2}) {
        engine.userEngine()->createUser(User(userId, QStringLiteral("user%1").arg(userId), QStringLiteral("x"),
                                             UserStatus::Active, false, UserProperties(), 1, 2));
    }
    engine.roomEngine()->createRoom(
        Room(kRoomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 2),
        UserToRoomRelationSet({UserToRoomRelation(1, kRoomId, {}), UserToRoomRelation(2, kRoomId, {})}));
    TorvexServerConfig config;
    config.m_listenHostPort = HostPort(QStringLiteral("127.0.0.1"), 0);
    config.m_attachmentsDir = storageDir.filePath(QStringLiteral("attachments"));
    TorvexServer server(config, &engine, nullptr);
    // The baseline: connections made from now on send at once.
    if (!isHeld)
        server.tcpConnectionPool()->setSendHold(nullptr);
    server.restartTcpUdpListeners();
    const UserSession *const session = server.userSessionPool()->createUserSession(
        2, QByteArray(32, 's'), ClientType::Windows, QString(), QString(), QByteArray(), false);
    QObject::connect(server.tcpConnectionPool(), &TcpConnectionPool::connectionCreated,
                     [session](TcpConnection *connection) { connection->setUserSessionId(session->userSessionId()); });

    CountingClient client(server.tcpListenHostPort().port());
    if (!bench_main::pumpUntil([&] { return client.isConnected() && server.tcpConnectionPool()->connectionCount() == 1; },
                               kWaitMillis)) {
        state.SkipWithError("no client");
        return;
    }
    qint64 posted = 0;
    for (auto _ : state) {
        // One message per turn, each turn ended by its COMMIT; the client reads meanwhile on its thread.
        for (int turn = 0; turn < kTurnsPerIteration; ++turn) {
            engine.textMessageEngine()->createNewTextMessage(1, kRoomId, 0, TextMessageType::Regular,
                                                             TextMarkupType::TextPlain, QStringLiteral("Hello, room"),
                                                             TextMessageProperties());
            ++posted;
            if (!bench_main::pumpUntil([&] { return !engine.isTransactionOpen(); }, kWaitMillis)) {
                state.SkipWithError("no commit");
                return;
            }
        }
        if (!bench_main::pumpUntil([&] { return client.createdEvents() == posted; }, kWaitMillis)) {
            state.SkipWithError("an event did not arrive");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kTurnsPerIteration);
}
BENCHMARK(BM_CreateNewTextMessageEndToEnd)->ArgName("held")->Arg(0)->Arg(1)->UseRealTime()->MinTime(3.0)
    ->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run(
        argc, argv,
        {.dropDebugLines = true,
         .reporter = &reporter,
         .printFigures =
             [&reporter] {
                 reporter.printRateRatio("Held until the COMMIT / sent at once, messages per second",
                                         "BM_CreateNewTextMessageEndToEnd/held:1",
                                         "BM_CreateNewTextMessageEndToEnd/held:0", ">= 0.90");
             },
         .shutdown = [] { tcp_connection_impl::TcpSocketWorkerThread::shutdownPool(); }});
}
