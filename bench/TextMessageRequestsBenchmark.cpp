// The text message requests' speed goals, through the server object with its real engine over a database in a
// temporary folder, its engine-event routing and connections on loopback (only the main thread's work is
// measured; the clients' bytes are dropped now and then):
// - a CreateTextMessageRequest through checker, handler, engine write and commit at least half the rate of
//   createNewTextMessage alone;
// - per message, a room of 1000 connected members at most 2.2 times the time of a room of 500;
// - read markers for 1000 ids at most 1.5 times setTextMessageReadTimestamp alone with the same map;
// - the pages of a room of 100k messages at page size 100: the main thread's part at most 1.2 times the map
//   read, the pool task at least 0.6 times the rate of SHA-1 over the entries' bytes.
#include "BenchMain.h"
#include "BenchServerConfig.h"
#include "Engine.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "StorageImpl.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "serialization/DataFrame.h"
#include "dao/TextMessageDao.h"
#include "impl/EngineImpl.h"
#include "impl/NetworkMessageProcessorImpl.h"
#include "impl/TcpSocketWorkerThread.h"
#include "impl/handlers/text_messages/CreateTextMessagePagesResponseTask.h"
#include "messages/connection/PingRequest.h"
#include "messages/sync/TextMessagePagesRequest.h"
#include "messages/text_messages/CreateTextMessageRequest.h"
#include "messages/text_messages/SetTextMessagesReadTimestampsRequest.h"
#include "permissions/GlobalPermissions.h"
#include "permissions/RoomPermissions.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "sets/UserToRoomRelationSet.h"
#include "storage_cache/StorageCache.h"
#include "users/User.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

using client_server_protocol::CreateTextMessageRequest;
using client_server_protocol::PingRequest;
using client_server_protocol::SetTextMessagesReadTimestampsRequest;
using client_server_protocol::TextMessagePagesRequest;
using network_message_processor_impl::CreateTextMessagePagesResponseTask;
using network_message_processor_impl::NetworkMessageProcessorImpl;

namespace {

constexpr int kWaitMillis = 60000;
constexpr qint64 kKeepAliveMillis = 5000;
constexpr qint64 kSender = 1;
constexpr qint64 kRoom = 1;

// The server and its processor with one room: the sender, user 1, and further members, all with a connected
// desktop session, and the room's first messages stored before anyone connected.
class TextMessageBench
{
public:
    TextMessageBench(int otherMembers, int storedMessages)
        : m_storageCache(
              StorageCache::create(new StorageImpl(m_folder.filePath(QStringLiteral("bench.db")), nullptr), nullptr))
        , m_engine(m_storageCache, nullptr)
        , m_server(loopbackBenchServerConfig(m_folder), &m_engine, nullptr)
        , m_processor(&m_server, nullptr)
    {
        m_engine.serverPropertyEngine()->setBasicGlobalPermissions(GlobalPermissions::allGranted());
        m_engine.serverPropertyEngine()->setBasicPublicRoomPermissions(RoomPermissions::allGranted());
        QList<UserToRoomRelation> relations;
        for (qint64 userId = kSender; userId <= kSender + otherMembers; ++userId) {
            m_engine.userEngine()->createUser(User(userId, QStringLiteral("u%1").arg(userId), QStringLiteral("-"),
                                                   UserStatus::Active, false, UserProperties(), 0, 0));
            relations.append(UserToRoomRelation(userId, kRoom, UserToRoomRelationProperties()));
        }
        m_engine.roomEngine()->createRoom(Room(kRoom, RoomType::Public, QStringLiteral("room"), RoomProperties(), 0, 0),
                                          UserToRoomRelationSet(relations));
        // Straight into the storage: the engine's event of so many messages would be one frame too large for a
        // client that connects later.
        for (qint64 id = 1; id <= storedMessages; ++id) {
            m_storageCache->textMessageDao()->insertTextMessage(
                TextMessage(id, kSender, kRoom, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                            QStringLiteral("message"), TextMessageProperties(), id, id));
        }
        m_listener.listen(QHostAddress::LocalHost, 0);
        for (qint64 userId = kSender; userId <= kSender + otherMembers; ++userId) {
            TcpConnection *const connection = connect(userId);
            if (userId == kSender)
                m_senderConnection = connection;
        }
        m_sinceKeepAlive.start();
        finishTurn();
    }

    NetworkMessageProcessorImpl &processor() { return m_processor; }
    TcpConnection *senderConnection() { return m_senderConnection; }
    Engine &engine() { return m_engine; }
    // A room's map is then read from the database again, as for a room nobody asked about lately.
    void clearCaches() { m_storageCache->clearCaches(); }

    // The turn's end: the commit, the handler's deferred deletion; now and then the clients' bytes are dropped,
    // and every few seconds each client pings, as a connection that stays silent is closed.
    void finishTurn()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (++m_turns % 64 == 0) {
            for (const auto &client : m_clients)
                client->readAll();
        }
        if (m_sinceKeepAlive.elapsed() > kKeepAliveMillis) {
            const QByteArray ping = DataFrame(PingRequest(1, 1, 0).toByteArray(false)).toByteArray();
            for (const auto &client : m_clients)
                client->write(ping);
            m_sinceKeepAlive.restart();
        }
    }

private:
    TcpConnection *connect(qint64 userId)
    {
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress::LocalHost, m_listener.serverPort());
        bench_main::pumpUntil([this] { return m_listener.hasPendingConnections(); }, kWaitMillis);
        QTcpSocket *const accepted = m_listener.nextPendingConnection();
        // The connection moves its socket to a worker thread, which a socket with a parent cannot follow.
        accepted->setParent(nullptr);
        TcpConnection *const connection = m_server.tcpConnectionPool()->newConnection(accepted);
        UserSession *const session = m_server.userSessionPool()->createUserSession(
            userId, QByteArray::number(userId).leftJustified(32, '.'), ClientType::Windows, {}, {}, {}, true);
        connection->setUserSessionId(session->userSessionId());
        m_clients.push_back(std::move(client));
        return connection;
    }

    QTemporaryDir m_folder;
    StorageCache *const m_storageCache;
    engine_impl::EngineImpl m_engine;
    TorvexServer m_server;
    NetworkMessageProcessorImpl m_processor;
    QTcpServer m_listener;
    std::vector<std::unique_ptr<QTcpSocket>> m_clients;
    TcpConnection *m_senderConnection = nullptr;
    int m_turns = 0;
    QElapsedTimer m_sinceKeepAlive;
};

// Built on first use and kept, as each takes seconds; ended while the application object still exists.
std::map<std::pair<int, int>, std::unique_ptr<TextMessageBench>> sharedBenches;

TextMessageBench &bench(int otherMembers, int storedMessages = 0)
{
    std::unique_ptr<TextMessageBench> &held = sharedBenches[{otherMembers, storedMessages}];
    if (!held)
        held = std::make_unique<TextMessageBench>(otherMembers, storedMessages);
    return *held;
}

CreateTextMessageRequest createRequest()
{
    return CreateTextMessageRequest(1, kRoom, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                    QStringLiteral("Hello, room!"), TextMessageProperties().toByteArray());
}

void BM_CreateTextMessageThroughProcessor(benchmark::State &state)
{
    TextMessageBench &b = bench(int(state.range(0)));
    const CreateTextMessageRequest request = createRequest();
    for (auto _ : state) {
        b.processor().onNetworkMessage(request, b.senderConnection());
        b.finishTurn();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CreateTextMessageThroughProcessor)->Arg(0)->Arg(500)->Arg(1000)->Repetitions(3);

// The baseline: the engine's write and commit alone, the same routing of its event included.
void BM_CreateNewTextMessageAlone(benchmark::State &state)
{
    TextMessageBench &b = bench(0);
    for (auto _ : state) {
        b.engine().textMessageEngine()->createNewTextMessage(kSender, kRoom, 0, TextMessageType::Regular,
                                                             TextMarkupType::TextPlain, QStringLiteral("Hello, room!"),
                                                             TextMessageProperties());
        b.finishTurn();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CreateNewTextMessageAlone)->Repetitions(3);

constexpr int kReadMarkerIds = 1000;

QList<qint64> readMarkerIds()
{
    QList<qint64> ids;
    for (qint64 id = 1; id <= kReadMarkerIds; ++id)
        ids.append(id);
    return ids;
}

void BM_ReadMarkersThroughProcessor(benchmark::State &state)
{
    TextMessageBench &b = bench(0, kReadMarkerIds);
    const SetTextMessagesReadTimestampsRequest request(1, readMarkerIds(), {});
    for (auto _ : state) {
        b.processor().onNetworkMessage(request, b.senderConnection());
        b.finishTurn();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadMarkersThroughProcessor)->Repetitions(3);

void BM_SetTextMessageReadTimestampAlone(benchmark::State &state)
{
    TextMessageBench &b = bench(0, kReadMarkerIds);
    QMap<qint64, qint64> readTimes;
    for (const qint64 id : readMarkerIds())
        readTimes.insert(id, ServerClock::utcMillis());
    for (auto _ : state) {
        b.engine().textMessageEngine()->setTextMessageReadTimestamp(kSender, readTimes);
        b.finishTurn();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetTextMessageReadTimestampAlone)->Repetitions(3);

constexpr int kPagedMessages = 100000;
constexpr int kPageSize = 100;

// The main thread's part of a page request: check, map read, task start; the task's run is waited for outside
// the measurement. Argument 1 reads the map from the database (the caches are cleared before), 0 from the cache.
void BM_PagesMainThread(benchmark::State &state)
{
    TextMessageBench &b = bench(0, kPagedMessages);
    const TextMessagePagesRequest request(1, kRoom, kPageSize);
    for (auto _ : state) {
        b.processor().onNetworkMessage(request, b.senderConnection());
        state.PauseTiming();
        QThreadPool::globalInstance()->waitForDone();
        b.finishTurn();
        if (state.range(0))
            b.clearCaches();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PagesMainThread)->Arg(0)->Arg(1)->Iterations(200)->Repetitions(3);

void BM_MapRead(benchmark::State &state)
{
    TextMessageBench &b = bench(0, kPagedMessages);
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.engine().textMessageEngine()->textMessageIdToLastModifiedMap(kRoom));
        if (state.range(0)) {
            state.PauseTiming();
            b.clearCaches();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MapRead)->Arg(0)->Repetitions(3);
BENCHMARK(BM_MapRead)->Arg(1)->Iterations(200)->Repetitions(3);

// The task's run on this thread; the response it posts for no handler is deleted at the turn's end.
void BM_PageTaskRun(benchmark::State &state)
{
    TextMessageBench &b = bench(0, kPagedMessages);
    const EntityIdToLastModifiedMap map = b.engine().textMessageEngine()->textMessageIdToLastModifiedMap(kRoom);
    const TextMessagePagesRequest request(1, kRoom, kPageSize);
    for (auto _ : state) {
        CreateTextMessagePagesResponseTask task(nullptr, request, map);
        task.setAutoDelete(false);
        task.run();
        state.PauseTiming();
        b.finishTurn();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PageTaskRun)->Repetitions(3);

// The baseline: SHA-1 over each page's entries as the digest takes them, without building any page.
void BM_Sha1OverEntryBytes(benchmark::State &state)
{
    TextMessageBench &b = bench(0, kPagedMessages);
    const EntityIdToLastModifiedMap map = b.engine().textMessageEngine()->textMessageIdToLastModifiedMap(kRoom);
    QByteArray entryBytes(map.size() * 16, Qt::Uninitialized);
    for (qsizetype i = 0; i < map.size(); ++i) {
        qToLittleEndian<qint64>(map.at(i).entityId, entryBytes.data() + 16 * i);
        qToLittleEndian<qint64>(map.at(i).lastModifiedUtcMillis, entryBytes.data() + 16 * i + 8);
    }
    for (auto _ : state) {
        for (qsizetype offset = 0; offset < entryBytes.size(); offset += 16 * kPageSize) {
            const qsizetype length = std::min<qsizetype>(16 * kPageSize, entryBytes.size() - offset);
            benchmark::DoNotOptimize(
                QCryptographicHash::hash(QByteArrayView(entryBytes).sliced(offset, length), QCryptographicHash::Sha1));
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Sha1OverEntryBytes)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(bench_main::dropDebugLines);
    bench_main::BestRunReporter reporter;
    return bench_main::run(
        argc, argv,
        {.reporter = &reporter,
         .printFigures =
             [&reporter] {
                 reporter.printRateRatio("Create through the processor / createNewTextMessage alone",
                                         "BM_CreateTextMessageThroughProcessor/0", "BM_CreateNewTextMessageAlone",
                                         "at least 0.50");
                 // Times per message as the inverse ratio of the rates, which count the main thread's time.
                 reporter.printRateRatio("Create in a room of 1000 connected members, time / of 500",
                                         "BM_CreateTextMessageThroughProcessor/500",
                                         "BM_CreateTextMessageThroughProcessor/1000", "at most 2.20");
                 reporter.printRateRatio("Read markers of 1000 ids, time / setTextMessageReadTimestamp alone",
                                         "BM_SetTextMessageReadTimestampAlone", "BM_ReadMarkersThroughProcessor",
                                         "at most 1.50");
                 reporter.printRateRatio("Pages of 100k messages, main thread time / map read from the database",
                                         "BM_MapRead/1", "BM_PagesMainThread/1", "at most 1.20");
                 reporter.printRateRatio("Pages of 100k messages, main thread time / map read from the cache",
                                         "BM_MapRead/0", "BM_PagesMainThread/0", "at most 1.20");
                 reporter.printRateRatio("Page task / SHA-1 over the entry bytes", "BM_PageTaskRun",
                                         "BM_Sha1OverEntryBytes", "at least 0.60");
             },
         .shutdown =
             [] {
                 sharedBenches.clear();
                 tcp_connection_impl::TcpSocketWorkerThread::shutdownPool();
             }});
}
