// The speed goals of the real-time requests, on the server object with its real engine over a database in a
// temporary folder and connections on loopback (only the main thread's work is measured; the clients' sides are
// emptied between runs of iterations, outside the timing):
// - a 200 KB screen frame to 20 members through the processor, checker and answer included, at most 1.5 times
//   the time of TcpConnectionList::sendToClients of the same event alone;
// - a camera frame to 20 watching sessions at most 1.5 times their createSvcVideoFrameEvent and sendToClient
//   calls alone;
// - an intercom summary of 1000 room ids from a sender in 10 rooms at most 1.2 times the 40 watcher decisions of
//   its related rooms alone.
#include "BenchMain.h"
#include "BenchServerConfig.h"
#include "Engine.h"
#include "IntercomPermissionsOfUser.h"
#include "RequestHandler.h"
#include "RoomEngine.h"
#include "SharedBench.h"
#include "StorageImpl.h"
#include "TcpConnection.h"
#include "TcpConnectionList.h"
#include "TcpConnectionPool.h"
#include "UserEngine.h"
#include "impl/EngineImpl.h"
#include "impl/NetworkMessageProcessorImpl.h"
#include "impl/RequestHandlerFactories.h"
#include "impl/TcpSocketWorkerThread.h"
#include "messages/connection/PingRequest.h"
#include "messages/relay/SvcVideoFrameEventConfirmationCommand.h"
#include "messages/svc_video/ScreenVideoFrameEvent.h"
#include "messages/svc_video/SendScreenVideoFrameRequest.h"
#include "messages/svc_video/SvcVideoFrameEvent.h"
#include "messages/svc_video/TransmitSvcVideoFrameRequest.h"
#include "messages/thumbnails/SetUserIntercomSummaryRequest.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "serialization/DataFrame.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "sets/UserToRoomRelationSet.h"
#include "storage_cache/StorageCache.h"
#include "svc_video/SvcVideoQualityManager.h"
#include "users/User.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using client_server_protocol::PingRequest;
using client_server_protocol::ScreenVideoFrameEvent;
using client_server_protocol::SendScreenVideoFrameRequest;
using client_server_protocol::SetUserIntercomSummaryRequest;
using client_server_protocol::SvcVideoFrameEvent;
using client_server_protocol::SvcVideoFrameEventConfirmationCommand;
using client_server_protocol::TransmitSvcVideoFrameRequest;
using network_message_processor_impl::NetworkMessageProcessorImpl;

namespace {

constexpr int kWaitMillis = 60000;
constexpr qint64 kSenderUserId = 1;
constexpr int kMemberCount = 20;
constexpr qint64 kRoomId = 1;
constexpr int kSenderRoomCount = 10;
constexpr int kRequestedRoomIdCount = 1000;
// Well inside the time after which the server drops a silent client.
constexpr qint64 kPingIntervalMillis = 5000;
// Iterations between two emptyings of the clients' sides.
constexpr benchmark::IterationCount kDrainInterval = 4;

// User 1 sends; users 2 to 21 share room 1 with him, each with one connected session. User 1 is a member of
// rooms 1 to 10.
class RealTimeBench
{
public:
    RealTimeBench()
        : m_engine(StorageCache::create(new StorageImpl(m_folder.filePath(QStringLiteral("bench.db")), nullptr),
                                        nullptr),
                   nullptr)
        , m_server(loopbackBenchServerConfig(m_folder), &m_engine, nullptr)
        , m_processor(&m_server, nullptr)
    {
        m_server.userSessionPool()->setIntercomPermissionsFunction(intercomPermissionsOfUser);
        m_listener.listen(QHostAddress::LocalHost, 0);
        QList<qint64> memberUserIds;
        for (qint64 userId = kSenderUserId; userId <= kSenderUserId + kMemberCount; ++userId) {
            m_engine.userEngine()->createUser(User(userId, QStringLiteral("user%1").arg(userId), QStringLiteral("-"),
                                                   UserStatus::Active, false, UserProperties(), 0, 0));
            memberUserIds.append(userId);
        }
        for (qint64 roomId = kRoomId; roomId < kRoomId + kSenderRoomCount; ++roomId)
            createRoom(roomId, roomId == kRoomId ? memberUserIds : QList<qint64>{kSenderUserId});
        for (const qint64 userId : memberUserIds)
            m_sessions.push_back(connectedSession(userId));
    }

    ~RealTimeBench() { m_clients.clear(); }

    TorvexServer &server() { return m_server; }
    NetworkMessageProcessorImpl &processor() { return m_processor; }
    UserSession *sender() const { return m_sessions.front(); }
    TcpConnection *senderConnection() const { return m_connections.front(); }
    // The members' sessions and connections, the sender's left out.
    std::vector<UserSession *> receivers() const { return {m_sessions.begin() + 1, m_sessions.end()}; }
    TcpConnectionList receiverConnections() const
    {
        return TcpConnectionList(QList<TcpConnection *>(m_connections.begin() + 1, m_connections.end()));
    }

    // Lets the workers write and the clients read what has come, so that no buffer grows during a run. Every
    // few seconds each client pings, as a live client does: a silent one is dropped, and with it its session.
    void drainClients()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto &client : m_clients)
            client->readAll();
        if (m_sincePing.isValid() && m_sincePing.elapsed() < kPingIntervalMillis)
            return;
        static const QByteArray ping = DataFrame(PingRequest(1, 1, 0).toByteArray(false)).toByteArray();
        for (const auto &client : m_clients)
            client->write(ping);
        m_sincePing.start();
    }

private:
    void createRoom(qint64 roomId, const QList<qint64> &memberUserIds)
    {
        QList<UserToRoomRelation> relations;
        for (const qint64 userId : memberUserIds)
            relations.append(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
        m_engine.roomEngine()->createRoom(
            Room(roomId, RoomType::Public, QStringLiteral("room%1").arg(roomId), RoomProperties(), 0, 0),
            UserToRoomRelationSet(relations));
    }

    UserSession *connectedSession(qint64 userId)
    {
        UserSession *const session = m_server.userSessionPool()->createUserSession(
            userId, QByteArray::number(userId).leftJustified(32, '.'), ClientType::Windows, {}, {}, {}, true);
        m_clients.push_back(std::make_unique<QTcpSocket>());
        m_clients.back()->connectToHost(QHostAddress::LocalHost, m_listener.serverPort());
        bench_main::pumpUntil([this] { return m_listener.hasPendingConnections(); }, kWaitMillis);
        TcpConnection *const connection =
            m_server.tcpConnectionPool()->newConnection(m_listener.nextPendingConnection());
        // As after the client's handshake, which event sending asks for.
        connection->setClientProtocolVersion(21);
        connection->setUserSessionId(session->userSessionId());
        m_connections.push_back(connection);
        return session;
    }

    QTemporaryDir m_folder;
    engine_impl::EngineImpl m_engine;
    TorvexServer m_server;
    NetworkMessageProcessorImpl m_processor;
    QTcpServer m_listener;
    std::vector<std::unique_ptr<QTcpSocket>> m_clients;
    std::vector<UserSession *> m_sessions;
    std::vector<TcpConnection *> m_connections;
    QElapsedTimer m_sincePing;
};

// The server makes its self-signed certificate once, so one server serves every benchmark.
SharedBench<RealTimeBench> sharedBench;

RealTimeBench &bench()
{
    RealTimeBench &b = sharedBench.get();
    // The workers finish writing what the benchmark before left them, so that they compete with no run.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 500)
        b.drainClients();
    return b;
}

void drainNow(benchmark::State &state, benchmark::IterationCount iteration)
{
    if (iteration % kDrainInterval != 0)
        return;
    state.PauseTiming();
    sharedBench.get().drainClients();
    state.ResumeTiming();
}

const QByteArray kScreenFrameData(200 * 1024, 'f');

void BM_ScreenFrameThroughProcessor(benchmark::State &state)
{
    RealTimeBench &b = bench();
    const SendScreenVideoFrameRequest request(1, kRoomId, kScreenFrameData);
    benchmark::IterationCount iteration = 0;
    for (auto _ : state) {
        b.processor().onNetworkMessage(request, b.senderConnection());
        // The handler's deferred deletion, as the loop's next turn runs it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        drainNow(state, ++iteration);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScreenFrameThroughProcessor)->Repetitions(5);

void BM_ScreenFrameEventSentAlone(benchmark::State &state)
{
    RealTimeBench &b = bench();
    const ScreenVideoFrameEvent event(kRoomId, kSenderUserId, kScreenFrameData);
    const TcpConnectionList connections = b.receiverConnections();
    benchmark::IterationCount iteration = 0;
    for (auto _ : state) {
        connections.sendToClients(event);
        drainNow(state, ++iteration);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScreenFrameEventSentAlone)->Repetitions(5);

SvcVideoFrame svcFrame()
{
    QList<SvcVideoFrame::Layer> layers;
    for (int index = 0; index < 3; ++index)
        layers.append({QSize(320 << index, 180 << index), index, QByteArray(2000 << index, 'x')});
    return SvcVideoFrame(1, false, layers, QSize(1280, 720));
}

// How many camera frame events each receiver has been sent so far, in every run: each receiver's quality
// manager numbers its events from 1 for the whole program.
qint64 svcEventsPerReceiver = 0;

// The receivers confirm each frame's event at once, outside the timing, so that none is ever withheld.
class SvcConfirmations
{
public:
    explicit SvcConfirmations(std::vector<UserSession *> receivers)
        : m_receivers(std::move(receivers))
    {
    }

    void confirm(benchmark::State &state, benchmark::IterationCount iteration)
    {
        state.PauseTiming();
        m_clientMillis += 10;
        ++svcEventsPerReceiver;
        for (UserSession *const receiver : m_receivers) {
            m_eventCount += receiver->svcVideoQualityManager()->pendingEventCount();
            receiver->svcVideoQualityManager()->onSvcVideoFrameEventConfirmation(
                SvcVideoFrameEventConfirmationCommand(svcEventsPerReceiver, m_clientMillis));
        }
        if (iteration % kDrainInterval == 0)
            sharedBench.get().drainClients();
        state.ResumeTiming();
    }

    // Shows that no event was withheld: 20 a frame.
    void report(benchmark::State &state) const
    {
        state.counters["events_per_frame"] = double(m_eventCount) / double(std::max<qint64>(state.iterations(), 1));
    }

private:
    std::vector<UserSession *> m_receivers;
    qint64 m_eventCount = 0;
    qint64 m_clientMillis = QDateTime::currentMSecsSinceEpoch();
};

void BM_SvcFrameThroughHandler(benchmark::State &state)
{
    RealTimeBench &b = bench();
    for (UserSession *const receiver : b.receivers())
        receiver->setUserIntercomSummary(UserIntercomSummary(receiver->userId(), {}, {}, {kRoomId}, {}));
    b.sender()->setUserIntercomSummary(UserIntercomSummary(kSenderUserId, {}, {}, {}, {kRoomId}));
    b.drainClients();
    const TransmitSvcVideoFrameRequest request(1, svcFrame());
    SvcConfirmations confirmations(b.receivers());
    benchmark::IterationCount iteration = 0;
    for (auto _ : state) {
        RequestHandler *const handler = network_message_processor_impl::createPostLoginRequestHandler(
            request, kSenderUserId, b.sender()->userSessionId(), &b.server(), QByteArray());
        delete handler->handle();
        delete handler;
        confirmations.confirm(state, ++iteration);
    }
    state.SetItemsProcessed(state.iterations());
    confirmations.report(state);
}
BENCHMARK(BM_SvcFrameThroughHandler)->Repetitions(5);

void BM_SvcFrameEventsCreatedAndSentAlone(benchmark::State &state)
{
    RealTimeBench &b = bench();
    const std::vector<UserSession *> receivers = b.receivers();
    std::vector<TcpConnection *> connections;
    for (UserSession *const receiver : receivers)
        connections.push_back(
            b.server().tcpConnectionPool()->connectionsByUserSessionId(receiver->userSessionId()).first());
    const UserSessionView sender = b.sender()->view();
    const SvcVideoFrame frame = svcFrame();
    SvcConfirmations confirmations(receivers);
    benchmark::IterationCount iteration = 0;
    for (auto _ : state) {
        for (std::size_t index = 0; index < receivers.size(); ++index) {
            SvcVideoFrameEvent event;
            receivers[index]->svcVideoQualityManager()->createSvcVideoFrameEvent(sender, frame, &event);
            connections[index]->sendToClient(event);
        }
        confirmations.confirm(state, ++iteration);
    }
    state.SetItemsProcessed(state.iterations());
    confirmations.report(state);
}
BENCHMARK(BM_SvcFrameEventsCreatedAndSentAlone)->Repetitions(5);

QList<qint64> requestedRoomIds(int offset)
{
    // The sender's rooms among ids of rooms that do not exist.
    QList<qint64> roomIds;
    for (int index = 0; index < kRequestedRoomIdCount / 4; ++index)
        roomIds.append(index < kSenderRoomCount ? kRoomId + index : 100000 + offset * 1000 + index);
    return roomIds;
}

void BM_IntercomSummaryOf1000RoomIdsThroughHandler(benchmark::State &state)
{
    RealTimeBench &b = bench();
    const SetUserIntercomSummaryRequest request(1, requestedRoomIds(0), requestedRoomIds(1), requestedRoomIds(2),
                                                requestedRoomIds(3));
    for (auto _ : state) {
        RequestHandler *const handler = network_message_processor_impl::createPostLoginRequestHandler(
            request, kSenderUserId, b.sender()->userSessionId(), &b.server(), QByteArray());
        delete handler->handle();
        delete handler;
    }
    state.SetItemsProcessed(state.iterations());
    b.drainClients();
}
BENCHMARK(BM_IntercomSummaryOf1000RoomIdsThroughHandler)->Repetitions(5);

void BM_FortyIntercomDecisionsAlone(benchmark::State &state)
{
    RealTimeBench &b = bench();
    QList<qint64> senderRoomIds;
    for (int index = 0; index < kSenderRoomCount; ++index)
        senderRoomIds.append(kRoomId + index);
    const UserIntercomSummary summary(kSenderUserId, senderRoomIds, senderRoomIds, senderRoomIds, senderRoomIds);
    for (auto _ : state)
        benchmark::DoNotOptimize(intercomPermissionsOfUser(b.server().engine(), summary));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FortyIntercomDecisionsAlone)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run(
        argc, argv,
        {.reporter = &reporter,
         .printFigures =
             [&reporter] {
                 reporter.printRateRatio("Screen frame to 20 members, processor / sendToClients alone",
                                         "BM_ScreenFrameEventSentAlone", "BM_ScreenFrameThroughProcessor",
                                         "at most 1.50");
                 reporter.printRateRatio("Camera frame to 20 receivers, handler / their calls alone",
                                         "BM_SvcFrameEventsCreatedAndSentAlone", "BM_SvcFrameThroughHandler",
                                         "at most 1.50");
                 reporter.printRateRatio("Intercom summary of 1000 room ids / 40 watcher decisions",
                                         "BM_FortyIntercomDecisionsAlone",
                                         "BM_IntercomSummaryOf1000RoomIdsThroughHandler", "at most 1.20");
             },
         .shutdown =
             [] {
                 sharedBench.reset();
                 tcp_connection_impl::TcpSocketWorkerThread::shutdownPool();
             },
         .dropAllLines = true});
}
