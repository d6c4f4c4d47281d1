// Room creation with the UDP glue following the engine, as in the server: a room made with 2000 members (what a
// clone does) against one with 1000, and 1000 private rooms made among 3000 users against among 300. Every user is
// a member of one public room besides, so that each membership change meets all the relations of the server.
#include "BenchMain.h"
#include "EngineBench.h"
#include "RoomEngine.h"
#include "TcpConnectionPool.h"
#include "UdpDatagramProcessor.h"
#include "UdpDatagramProcessorHandler.h"
#include "UserToRoomRelationEngine.h"
#include "impl/UdpDatagramProcessorImpl.h"
#include "impl/UdpDatagramProcessorThread.h"
#include "server/EngineEventMembershipChange.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "sessions/UserSessionTimeouts.h"

#include <QMetaObject>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Far above the ids the engine gives new rooms.
constexpr qint64 kGeneralRoomId = 1'000'000;
constexpr qint64 kPrivateRoomCount = 1000;

// The engine over users 1 to userCount, all in the general room, with the session pool and the UDP side wired
// to it as the server wires them.
class GlueServer : public QObject
{
public:
    explicit GlueServer(qint64 userCount)
        : m_bench("udp-glue")
    {
        m_bench.addUsers(userCount);
        m_bench.addRoom(kGeneralRoomId);
        for (qint64 userId = 1; userId <= userCount; ++userId)
            m_bench.addMember(userId, kGeneralRoomId);
        m_bench.startEngine();
        m_pool = std::make_unique<UserSessionPool>(&m_connectionPool, engine(), UserSessionTimeouts(), nullptr);
        m_processor = std::make_unique<UdpDatagramProcessor>();
        new UdpDatagramProcessorHandler(m_processor.get(), this);
        waitForUdpThread();
    }

    ~GlueServer() override
    {
        qDeleteAll(children());
        m_processor.reset();
        m_pool.reset();
    }

    UserSessionPool *userSessionPool() { return m_pool.get(); }
    Engine *engine() { return &m_bench.engine(); }

    // Until the UDP side has applied everything handed to it so far.
    void waitForUdpThread()
    {
        QMetaObject::invokeMethod(m_processor->thread()->impl(), [] {}, Qt::BlockingQueuedConnection);
    }

private:
    EngineBench m_bench;
    TcpConnectionPool m_connectionPool;
    std::unique_ptr<UserSessionPool> m_pool;
    std::unique_ptr<UdpDatagramProcessor> m_processor;
};

void BM_CreateRoomWithMembers(benchmark::State &state)
{
    const qint64 memberCount = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto server = std::make_unique<GlueServer>(memberCount);
        UserToRoomRelationSet relations;
        for (qint64 userId = 1; userId <= memberCount; ++userId)
            relations.insert(UserToRoomRelation(userId, 1, UserToRoomRelationProperties()));
        const Room room(1, RoomType::Public, QStringLiteral("copy"), RoomProperties(), 1, 2);
        state.ResumeTiming();
        server->engine()->roomEngine()->createRoom(room, relations);
        server->waitForUdpThread();
        state.PauseTiming();
        server.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * memberCount);
}
BENCHMARK(BM_CreateRoomWithMembers)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CreatePrivateRooms(benchmark::State &state)
{
    const qint64 userCount = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto server = std::make_unique<GlueServer>(userCount);
        state.ResumeTiming();
        // Each pair once: a user with the next, then the one after it, and so on.
        for (qint64 i = 0; i < kPrivateRoomCount; ++i) {
            const qint64 user = i % userCount;
            const qint64 distance = 1 + i / userCount;
            server->engine()->roomEngine()->createPrivateRoom(1 + user, 1 + (user + distance) % userCount);
        }
        server->waitForUdpThread();
        state.PauseTiming();
        server.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPrivateRoomCount);
}
BENCHMARK(BM_CreatePrivateRooms)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run(argc, argv, {.dropDebugLines = true, .reporter = &reporter, .printFigures = [&reporter] {
        reporter.printTimeRatio("Room made with 2000 members / with 1000", "BM_CreateRoomWithMembers/2000/iterations:3",
                                "BM_CreateRoomWithMembers/1000/iterations:3", "at most 2.2");
        reporter.printTimeRatio("1000 private rooms among 3000 users / among 300",
                                "BM_CreatePrivateRooms/3000/iterations:3", "BM_CreatePrivateRooms/300/iterations:3",
                                "at most 2");
    }});
}
