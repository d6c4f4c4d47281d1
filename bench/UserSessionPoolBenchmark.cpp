#include "BenchMain.h"
#include "EngineBench.h"
#include "TcpConnectionPool.h"
#include "UserToRoomRelationEngine.h"
#include "sessions/UserSessionPool.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

// The sessions of one room of 10,000 (and 20,000) members with one session each, through the real engine over
// a database in a temporary folder: under 5 ms at 10,000 and linear, the de-duplication being a hash set. The
// relation lookup alone runs beside it as the baseline. Beside them, the end of a pool of 10,000 to 40,000
// sessions that no turn has run since their logins (a server stopping right after it restored its sessions),
// which is to grow linearly.

namespace {

constexpr qint64 kRoomId = 1;

class RoomOfSessions
{
public:
    explicit RoomOfSessions(int memberCount)
        : m_memberCount(memberCount)
    {
        m_bench.addRoom(kRoomId);
        for (qint64 userId = 1; userId <= memberCount; ++userId) {
            m_bench.addUser(userId);
            m_bench.addMember(userId, kRoomId);
        }
        m_bench.startEngine();
        startSessions();
    }
    ~RoomOfSessions() { endSessions(); }

    // A new pool with one session per member.
    void startSessions()
    {
        m_pool = std::make_unique<UserSessionPool>(&m_connectionPool, &m_bench.engine(), UserSessionTimeouts(),
                                                   nullptr);
        for (qint64 userId = 1; userId <= m_memberCount; ++userId) {
            m_pool->createUserSession(userId, QByteArray::number(userId).leftJustified(32, '.'), ClientType::Windows,
                                      {}, {}, {}, true);
        }
    }
    void endSessions() { m_pool.reset(); }

    UserSessionPool &pool() { return *m_pool; }
    Engine &engine() { return m_bench.engine(); }

private:
    const int m_memberCount;
    EngineBench m_bench{"user-session-pool"};
    TcpConnectionPool m_connectionPool;
    std::unique_ptr<UserSessionPool> m_pool;
};

void BM_UserSessionsByRoomIds(benchmark::State &state)
{
    RoomOfSessions room(int(state.range(0)));
    const QList<qint64> roomIds{kRoomId};
    for (auto _ : state) {
        const QList<UserSession *> sessions = room.pool().userSessionsByRoomIds(roomIds);
        benchmark::DoNotOptimize(sessions.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RelationLookupOnly(benchmark::State &state)
{
    RoomOfSessions room(int(state.range(0)));
    for (auto _ : state) {
        const FlatSet<qint64> userIds = room.engine().userToRoomRelationEngine()->userIdsByRoomId(kRoomId);
        benchmark::DoNotOptimize(userIds.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PoolTeardown(benchmark::State &state)
{
    RoomOfSessions room(int(state.range(0)));
    for (auto _ : state) {
        room.endSessions();
        state.PauseTiming();
        room.startSessions();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The time per session at `larger` sessions over the time per session at `smaller`: 1 for linear growth.
void printTeardownGrowth(const bench_main::BestRunReporter &reporter, const char *larger, const char *smaller)
{
    const double largerRate = reporter.rate(larger);
    if (largerRate > 0)
        std::printf("pool teardown, time per session at %s / at %s: %.2f (goal: about 1)\n", larger, smaller,
                    reporter.rate(smaller) / largerRate);
}

} // namespace

BENCHMARK(BM_UserSessionsByRoomIds)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelationLookupOnly)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolTeardown)->Arg(10000)->Arg(20000)->Arg(40000)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run(argc, argv, {.dropDebugLines = true, .reporter = &reporter, .printFigures = [&reporter] {
        printTeardownGrowth(reporter, "BM_PoolTeardown/20000", "BM_PoolTeardown/10000");
        printTeardownGrowth(reporter, "BM_PoolTeardown/40000", "BM_PoolTeardown/20000");
    }});
}
