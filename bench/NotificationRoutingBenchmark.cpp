#include "StorageImpl.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "dao/RoomDao.h"
#include "dao/UserDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "events/TextMessagesCreatedEngineEvent.h"
#include "impl/EngineImpl.h"
#include "intercom/IntercomSummaryManager.h"
#include "notification/DataSyncRequiredEventSender.h"
#include "notification/EngineEventHandler.h"
#include "presence/PresenceStatusManager.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "storage_cache/StorageCache.h"
#include "text_messages/TextMessage.h"
#include "sets/TextMessageSet.h"
#include "users/User.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

// The main roads from engine changes to clients, through the real engine over a database in a temporary
// folder: a text message created in a room of N connected members (the room lookup alone as the baseline),
// a presence refresh of a user who shares rooms with 1,000 of 10,000 users, and one debounce window naming
// N users.

namespace {

constexpr qint64 kRoomId = 1;
constexpr qint64 kOtherRoomId = 2;

class Server
{
public:
    Server()
    {
        m_storageCache = StorageCache::create(new StorageImpl(m_folder.filePath(QStringLiteral("b.db")), nullptr),
                                              nullptr);
        m_engine = std::make_unique<engine_impl::EngineImpl>(m_storageCache, nullptr);
        m_pool = std::make_unique<UserSessionPool>(&m_connectionPool, m_engine.get(), UserSessionTimeouts(), nullptr);
        m_storageCache->roomDao()->insertRoom(Room(kRoomId, RoomType::Public, QStringLiteral("room"), {}, 1, 1));
        m_storageCache->roomDao()->insertRoom(Room(kOtherRoomId, RoomType::Public, QStringLiteral("other"), {}, 1, 1));
        m_listener.listen(QHostAddress::LocalHost);
    }
    ~Server()
    {
        m_pool.reset();
        m_clients.clear();
    }

    // A user, related to the room when given one, with one session, connected when asked.
    void addUser(qint64 userId, qint64 roomId, bool connected)
    {
        m_storageCache->userDao()->insertUser(User(userId, QStringLiteral("u%1").arg(userId),
                                                   QStringLiteral("verifier"), UserStatus::Active, false, {}, 1, 1));
        if (roomId)
            m_storageCache->userToRoomRelationDao()->insertUserToRoomRelation(UserToRoomRelation(userId, roomId, {}));
        UserSession *const session = m_pool->createUserSession(
            userId, QByteArray::number(userId).leftJustified(32, '.'), ClientType::Windows, {}, {}, {}, true);
        if (connected)
            connect(session->userSessionId());
    }

    // Drops what the clients received so far, so that no buffer grows during a run.
    void drainClients()
    {
        QCoreApplication::processEvents();
        for (const auto &client : m_clients)
            client->readAll();
    }

    UserSessionPool &pool() { return *m_pool; }
    Engine &engine() { return *m_engine; }

private:
    void connect(const QByteArray &userSessionId)
    {
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress::LocalHost, m_listener.serverPort());
        client->waitForConnected();
        m_listener.waitForNewConnection(10000);
        QTcpSocket *const accepted = m_listener.nextPendingConnection();
        // The connection moves its socket to a worker thread, which a socket with a parent cannot follow.
        accepted->setParent(nullptr);
        if (TcpConnection *const connection = m_connectionPool.newConnection(accepted))
            connection->setUserSessionId(userSessionId);
        m_clients.push_back(std::move(client));
    }

    QTemporaryDir m_folder;
    StorageCache *m_storageCache = nullptr;
    std::unique_ptr<engine_impl::EngineImpl> m_engine;
    TcpConnectionPool m_connectionPool;
    std::unique_ptr<UserSessionPool> m_pool;
    QTcpServer m_listener;
    std::vector<std::unique_ptr<QTcpSocket>> m_clients;
};

void roomOfConnectedMembers(Server &server, int memberCount)
{
    for (qint64 userId = 1; userId <= memberCount; ++userId)
        server.addUser(userId, kRoomId, true);
}

void BM_TextMessageCreatedInRoom(benchmark::State &state)
{
    Server server;
    roomOfConnectedMembers(server, int(state.range(0)));
    EngineEventHandler handler(&server.pool(), nullptr);
    const TextMessage message(1, 1, kRoomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                              QStringLiteral("Hello, room"), {}, 1, 1);
    const TextMessagesCreatedEngineEvent event(TextMessageSet(QList<TextMessage>{message}), true);
    int sent = 0;
    for (auto _ : state) {
        emit server.engine().engineEvent(event);
        if (++sent % 64 == 0) {
            state.PauseTiming();
            server.drainClients();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RoomConnectionsLookupOnly(benchmark::State &state)
{
    Server server;
    roomOfConnectedMembers(server, int(state.range(0)));
    for (auto _ : state) {
        const TcpConnectionList connections = TorvexServerUtil(&server.pool()).tcpConnectionsByRoomId(kRoomId);
        benchmark::DoNotOptimize(connections.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PresenceRefresh(benchmark::State &state)
{
    // User 1 shares the room with 1,000 users; the other 9,000 are in another room. None is connected, so
    // the figure is the decision and the audience lookup, not the sending.
    Server server;
    server.addUser(1, kRoomId, false);
    for (qint64 userId = 2; userId <= 10000; ++userId)
        server.addUser(userId, userId <= 1001 ? kRoomId : kOtherRoomId, false);
    PresenceStatusManager presence(&server.pool(), nullptr);
    IntercomSummaryManager intercom(&server.pool(), nullptr);
    presence.setIntercomSummaryManager(&intercom);
    QCoreApplication::processEvents();
    bool sleeping = false;
    for (auto _ : state) {
        // Each refresh finds a new value, so each one publishes.
        state.PauseTiming();
        sleeping = !sleeping;
        presence.setPresenceStatus(1, sleeping ? PresenceStatus::Sleeping : PresenceStatus::BusyWorking);
        state.ResumeTiming();
        presence.refreshFinalPresenceStatus(1);
    }
    QCoreApplication::processEvents();
}

// Users 1..N, every second one with a session; none is connected.
QList<qint64> addDataSyncUsers(Server *server, int userCount)
{
    QList<qint64> userIds;
    for (qint64 userId = 1; userId <= userCount; ++userId) {
        if (userId % 2 == 0)
            server->addUser(userId, 0, false);
        userIds.append(userId);
    }
    return userIds;
}

void BM_DataSyncWindow(benchmark::State &state)
{
    Server server;
    const int userCount = int(state.range(0));
    const QList<qint64> userIds = addDataSyncUsers(&server, userCount);
    DataSyncRequiredEventSender sender(&server.pool(), nullptr);
    for (auto _ : state) {
        sender.addUserIds(userIds);
        QMetaObject::invokeMethod(&sender, "onService", Qt::DirectConnection);
    }
    state.SetItemsProcessed(state.iterations() * userCount);
}

// Baseline: the session pool's lookup of each named user alone, whose cost per id grows as the sessions outgrow
// the caches; the window's time over this one shows its own share staying flat.
void BM_DataSyncWindowSessionLookupsOnly(benchmark::State &state)
{
    Server server;
    const int userCount = int(state.range(0));
    const QList<qint64> userIds = addDataSyncUsers(&server, userCount);
    for (auto _ : state) {
        qsizetype sessions = 0;
        for (qint64 userId : userIds)
            sessions += server.pool().userSessionsByUserId(userId).size();
        benchmark::DoNotOptimize(sessions);
    }
    state.SetItemsProcessed(state.iterations() * userCount);
}

} // namespace

BENCHMARK(BM_TextMessageCreatedInRoom)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomConnectionsLookupOnly)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresenceRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSyncWindow)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSyncWindowSessionLookupsOnly)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // A line per session created would measure the terminal.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type != QtDebugMsg)
            fprintf(stderr, "%s\n", qPrintable(text));
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
