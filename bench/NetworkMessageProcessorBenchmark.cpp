// The intake's speed goals, through the server object with its real engine over a database in a temporary
// folder and a connection on loopback, whose worker thread frames and sends every answer (only the main
// thread's work is measured; a thread of the bench reads and drops the client's side): a ping through the
// processor, its handler's deletion included, at least half the rate of handing a new ping response to the
// connection directly; the statistics cost at most 5 %; a denied request of a logged-in connection (session
// lookup, touch, check, error response) at most twice the time of a ping. The room handlers' goals: the rooms
// of one id through the processor, the checker and the handler at most twice the time of a ping; cloning a
// room of 2000 members at most 2.2 times the time of cloning one of 1000. A list of a million distinct ids, past
// the bound of every id list: its frame parsed and refused by the processor at most twice the time of parsing the
// frame alone. The answer's size of an administrator's users-to-rooms chart at the test data filler's largest
// figure (200000 users; the administrator joins every public room, here a thousand rooms of 20 members each)
// beside the frame limit, and the time to fit it to the response budget.
#include "BenchMain.h"
#include "BenchServerConfig.h"
#include "Engine.h"
#include "RequestHandler.h"
#include "RoomEngine.h"
#include "SharedBench.h"
#include "StorageImpl.h"
#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "UserEngine.h"
#include "impl/EngineImpl.h"
#include "impl/NetworkMessageProcessorImpl.h"
#include "impl/RequestHandlerFactories.h"
#include "impl/TcpSocketWorkerThread.h"
#include "messages/connection/PingRequest.h"
#include "messages/connection/PingResponse.h"
#include "messages/rooms/ClonePublicRoomRequest.h"
#include "messages/rooms/SetRoomPinnedRequest.h"
#include "messages/sync/RoomsByRoomIdsRequest.h"
#include "impl/handlers/ResponseByteBudget.h"
#include "impl/handlers/rooms/UsersToRoomsChartFitting.h"
#include "messages/charts/UsersToRoomsChartResponse.h"
#include "messages/sync/TextMessagesRequest.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "sets/UserToRoomRelationSet.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "storage_cache/StorageCache.h"
#include "users/User.h"
#include "values/UsersToRoomsChart.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using client_server_protocol::ClonePublicRoomRequest;
using client_server_protocol::NetworkMessage;
using client_server_protocol::PingRequest;
using client_server_protocol::PingResponse;
using client_server_protocol::RoomsByRoomIdsRequest;
using client_server_protocol::SetRoomPinnedRequest;
using client_server_protocol::TextMessagesRequest;
using client_server_protocol::UsersToRoomsChartResponse;
using network_message_processor_impl::ResponseByteBudget;
using network_message_processor_impl::UsersToRoomsChartFitting;
using network_message_processor_impl::NetworkMessageProcessorImpl;
using network_message_processor_impl::createPostLoginRequestHandler;

namespace {

constexpr int kWaitMillis = 60000;

// A client on loopback that reads and drops everything on a thread of its own, so that the worker thread
// writes every frame as it would to a live client in every benchmark alike: unread, the socket would fill
// during the first benchmarks, and the later ones would meet a worker that only drops what it is handed.
class DrainingClient
{
public:
    explicit DrainingClient(quint16 port)
        : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof(address));
        m_reader = std::thread([socket = m_socket] {
            char buffer[65536];
            while (::recv(socket, buffer, sizeof(buffer), 0) > 0) {
            }
        });
    }
    ~DrainingClient()
    {
        // Ends the reader's recv whatever the server's side does meanwhile.
        ::shutdown(m_socket, SHUT_RDWR);
        m_reader.join();
        ::close(m_socket);
    }
    DrainingClient(const DrainingClient &) = delete;
    DrainingClient &operator=(const DrainingClient &) = delete;

private:
    const int m_socket;
    std::thread m_reader;
};

// The server, the processor's implementation and one connection bound to a session of user 1.
class ProcessorBench
{
public:
    ProcessorBench()
        : m_engine(StorageCache::create(new StorageImpl(m_folder.filePath(QStringLiteral("bench.db")), nullptr),
                                        nullptr),
                   nullptr)
        , m_server(loopbackBenchServerConfig(m_folder), &m_engine, nullptr)
        , m_processor(&m_server, nullptr)
    {
        m_listener.listen(QHostAddress::LocalHost, 0);
        m_client = std::make_unique<DrainingClient>(m_listener.serverPort());
        bench_main::pumpUntil([this] { return m_listener.hasPendingConnections(); }, kWaitMillis);
        m_connection = m_server.tcpConnectionPool()->newConnection(m_listener.nextPendingConnection());
        m_engine.userEngine()->createUser(
            User(1, QStringLiteral("alice"), QStringLiteral("-"), UserStatus::Active, false, UserProperties(), 0, 0));
        m_session = m_server.userSessionPool()->createUserSession(1, QByteArray(32, 's'), ClientType::Windows, {}, {},
                                                                  {}, true);
        m_connection->setUserSessionId(m_session->userSessionId());
        useChecker(false);
    }

    NetworkMessageProcessorImpl &processor() { return m_processor; }
    TcpConnection *connection() { return m_connection; }
    Engine &engine() { return m_engine; }
    TorvexServer &server() { return m_server; }

    // A public room of memberCount users from firstUserId on, made as needed.
    qint64 addRoom(qint64 memberCount, qint64 firstUserId = 1)
    {
        QList<UserToRoomRelation> relations;
        const qint64 roomId = m_engine.roomEngine()->nextRoomId();
        for (qint64 userId = firstUserId; userId < firstUserId + memberCount; ++userId) {
            if (m_engine.userEngine()->findUserByUserId(userId).isNull()) {
                m_engine.userEngine()->createUser(User(userId, QStringLiteral("user%1").arg(userId),
                                                       QStringLiteral("-"), UserStatus::Active, false,
                                                       UserProperties(), 0, 0));
            }
            relations.append(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
        }
        m_engine.roomEngine()->createRoom(
            Room(roomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 0, 0),
            UserToRoomRelationSet(relations));
        return roomId;
    }

    // Ends the turn of the set-up as the server's event loop does: its writes are committed, so that the hold
    // does not keep every answer measured after it for a COMMIT that never comes, and what it posted is sent,
    // since left in the queue it would keep each later pass from compacting it.
    void endTurn()
    {
        bench_main::pumpUntil([this] { return !m_engine.isTransactionOpen(); }, kWaitMillis);
        QCoreApplication::sendPostedEvents();
    }

    // The permission checker itself, or a decider that denies everything.
    void useChecker(bool useChecker)
    {
        if (useChecker)
            m_processor.setPermissionDecider(nullptr);
        else
            m_processor.setPermissionDecider(
                [](const NetworkMessage &, qint64) { return Permission(false, QStringLiteral("Not a member")); });
    }

private:
    QTemporaryDir m_folder;
    engine_impl::EngineImpl m_engine;
    TorvexServer m_server;
    NetworkMessageProcessorImpl m_processor;
    QTcpServer m_listener;
    std::unique_ptr<DrainingClient> m_client;
    TcpConnection *m_connection = nullptr;
    UserSession *m_session = nullptr;
};

// The handler's deferred deletion, as the event loop's next turn runs it. Asked for by type, it runs outside any
// event loop too; only a pass over every type compacts the queue, which a turn of the loop does as well.
void runDeferredDeletes(benchmark::IterationCount iteration)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (iteration % 1024 == 0)
        QCoreApplication::sendPostedEvents();
}

// The server makes its self-signed certificate once, so one server serves every benchmark.
SharedBench<ProcessorBench> sharedBench;

ProcessorBench &bench()
{
    ProcessorBench &b = sharedBench.get();
    b.endTurn();
    return b;
}


void BM_PingThroughProcessor(benchmark::State &state)
{
    ProcessorBench &b = bench();
    const PingRequest ping(1, 1234, 5);
    benchmark::IterationCount iteration = 0;
    for (auto _ : state) {
        b.processor().onNetworkMessage(ping, b.connection());
        runDeferredDeletes(++iteration);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PingThroughProcessor)->Repetitions(5);

void BM_PingThroughProcessorWithoutStats(benchmark::State &state)
{
    ProcessorBench &b = bench();
    const PingRequest ping(1, 1234, 5);
    benchmark::IterationCount iteration = 0;
    for (auto _ : state) {
        b.processor().processNetworkMessage(ping, b.connection());
        runDeferredDeletes(++iteration);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PingThroughProcessorWithoutStats)->Repetitions(5);

// The baseline: the ping's response handed to the connection without any intake.
void BM_PingResponseHandedOverDirectly(benchmark::State &state)
{
    ProcessorBench &b = bench();
    for (auto _ : state)
        b.connection()->sendToClientWithDeletion(new PingResponse(1, 1234, ServerClock::utcMillis()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PingResponseHandedOverDirectly)->Repetitions(5);

void BM_DeniedRequestThroughProcessor(benchmark::State &state)
{
    ProcessorBench &b = bench();
    const SetRoomPinnedRequest request(1, 7, true);
    for (auto _ : state)
        b.processor().onNetworkMessage(request, b.connection());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DeniedRequestThroughProcessor)->Repetitions(5);

void BM_RoomsByRoomIdsThroughProcessor(benchmark::State &state)
{
    ProcessorBench &b = bench();
    static const qint64 roomId = b.addRoom(3);
    b.endTurn();
    const RoomsByRoomIdsRequest request(1, {roomId});
    b.useChecker(true);
    benchmark::IterationCount iteration = 0;
    for (auto _ : state) {
        b.processor().onNetworkMessage(request, b.connection());
        runDeferredDeletes(++iteration);
    }
    b.useChecker(false);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoomsByRoomIdsThroughProcessor)->Repetitions(5);

// The handler as the Web API runs it, without a connection, for a sender that is no member of the room: the
// events of thousands of memberships would otherwise fill the bench's connection, which nobody reads, and the
// sender's own rooms would grow with every clone. Each size has members of its own, who gain one room per clone
// alike. All clones share one turn.
void BM_ClonePublicRoom(benchmark::State &state)
{
    ProcessorBench &b = bench();
    const qint64 sourceRoomId = b.addRoom(state.range(0), state.range(0));
    const ClonePublicRoomRequest request(1, sourceRoomId, QStringLiteral("clone"));
    benchmark::IterationCount iteration = 0;
    for (auto _ : state) {
        createPostLoginRequestHandler(request, 1, QByteArray(), &b.server(), QByteArray())->start();
        runDeferredDeletes(++iteration);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClonePublicRoom)->Arg(1000)->Arg(2000)->Repetitions(3)->Iterations(10);

// A request for a million distinct text messages, as its frame carries it: eight bytes per id.
const QByteArray &millionIdFrame()
{
    static const QByteArray bytes = [] {
        QList<qint64> ids;
        ids.reserve(1000000);
        for (qint64 id = 1; id <= 1000000; ++id)
            ids.append(id);
        return TextMessagesRequest(1, ids).toByteArray(false);
    }();
    return bytes;
}

void BM_MillionIdFrameParsed(benchmark::State &state)
{
    const QByteArray &frame = millionIdFrame();
    for (auto _ : state) {
        const std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(frame));
        benchmark::DoNotOptimize(message.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MillionIdFrameParsed)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_MillionIdFrameParsedAndRefused(benchmark::State &state)
{
    ProcessorBench &b = bench();
    const QByteArray &frame = millionIdFrame();
    for (auto _ : state) {
        const std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(frame));
        b.processor().onNetworkMessage(*message, b.connection());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MillionIdFrameParsedAndRefused)->Repetitions(5)->Unit(benchmark::kMillisecond);

// Users 1 to userCount, the administrator (user 1) and 20 members in each of roomCount rooms.
UsersToRoomsChart administratorsChart(qint64 userCount, qint64 roomCount)
{
    QMap<qint64, qint64> users;
    for (qint64 userId = 1; userId <= userCount; ++userId)
        users.insert(users.cend(), userId, 1'700'000'000'000 + userId);
    QMap<qint64, qint64> rooms;
    QList<UserToRoomRelation> relations;
    for (qint64 roomId = 1; roomId <= roomCount; ++roomId) {
        rooms.insert(rooms.cend(), roomId, 1'700'000'000'000 + roomId);
        relations.append(UserToRoomRelation(1, roomId, UserToRoomRelationProperties()));
        for (qint64 member = 0; member < 20; ++member)
            relations.append(UserToRoomRelation(2 + (roomId * 20 + member) % (userCount - 1), roomId,
                                                UserToRoomRelationProperties()));
    }
    return UsersToRoomsChart(1, users, rooms, relations);
}

void BM_AdministratorsChartFitted(benchmark::State &state)
{
    const UsersToRoomsChart chart = administratorsChart(state.range(0), 1000);
    const qint64 budget = ResponseByteBudget::bytes();
    qint64 fittedBytes = 0;
    for (auto _ : state) {
        const UsersToRoomsChartFitting fitting(chart, budget);
        fittedBytes = UsersToRoomsChartFitting::bytesOf(fitting.chart());
        benchmark::DoNotOptimize(fittedBytes);
    }
    state.counters["whole_answer_bytes"] = double(UsersToRoomsChartResponse(1, chart).toByteArray(false).size());
    state.counters["fitted_answer_bytes"] =
        double(UsersToRoomsChartResponse(1, UsersToRoomsChartFitting(chart, budget).chart()).toByteArray(false).size());
    state.counters["frame_limit_bytes"] = 8388608;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AdministratorsChartFitted)->Arg(200000)->Arg(600000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run(
        argc, argv,
        {.reporter = &reporter,
         .printFigures =
             [&reporter] {
                 reporter.printRateRatio("Ping through the processor / response handed over directly",
                                         "BM_PingThroughProcessor", "BM_PingResponseHandedOverDirectly",
                                         "at least 0.50");
                 const double withStats = reporter.rate("BM_PingThroughProcessor");
                 const double withoutStats = reporter.rate("BM_PingThroughProcessorWithoutStats");
                 if (withStats > 0 && withoutStats > 0)
                     std::printf("Statistics cost on a ping: %.1f %% (goal: at most 5 %%)\n",
                                 100.0 * (withoutStats / withStats - 1.0));
                 reporter.printRateRatio("Time of a denied request / time of a ping", "BM_PingThroughProcessor",
                                         "BM_DeniedRequestThroughProcessor", "at most 2.00");
                 reporter.printRateRatio("Time of the rooms of one id / time of a ping", "BM_PingThroughProcessor",
                                         "BM_RoomsByRoomIdsThroughProcessor", "at most 2.00");
                 reporter.printRateRatio("Time of cloning 2000 members / time of cloning 1000",
                                         "BM_ClonePublicRoom/1000", "BM_ClonePublicRoom/2000", "at most 2.20");
                 reporter.printRateRatio("Time of a refused million-id frame / time of parsing it alone",
                                         "BM_MillionIdFrameParsed", "BM_MillionIdFrameParsedAndRefused",
                                         "at most 2.00");
             },
         .shutdown =
             [] {
                 sharedBench.reset();
                 tcp_connection_impl::TcpSocketWorkerThread::shutdownPool();
             },
         .dropAllLines = true});
}
