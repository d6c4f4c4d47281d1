#include "BenchMain.h"
#include "EngineBench.h"
#include "TcpConnectionPool.h"
#include "UserToRoomRelationEngine.h"
#include "sessions/UserSessionPool.h"

#include <benchmark/benchmark.h>

#include <memory>

// The sessions of one room of 10,000 (and 20,000) members with one session each, through the real engine over
// a database in a temporary folder: under 5 ms at 10,000 and linear, the de-duplication being a hash set. The
// relation lookup alone runs beside it as the baseline.

namespace {

constexpr qint64 kRoomId = 1;

class RoomOfSessions
{
public:
    explicit RoomOfSessions(int memberCount)
    {
        m_bench.addRoom(kRoomId);
        for (qint64 userId = 1; userId <= memberCount; ++userId) {
            m_bench.addUser(userId);
            m_bench.addMember(userId, kRoomId);
        }
        m_bench.startEngine();
        m_pool = std::make_unique<UserSessionPool>(&m_connectionPool, &m_bench.engine(), UserSessionTimeouts(),
                                                   nullptr);
        for (qint64 userId = 1; userId <= memberCount; ++userId) {
            m_pool->createUserSession(userId, QByteArray::number(userId).leftJustified(32, '.'), ClientType::Windows,
                                      {}, {}, {}, true);
        }
    }
    ~RoomOfSessions() { m_pool.reset(); }

    UserSessionPool &pool() { return *m_pool; }
    Engine &engine() { return m_bench.engine(); }

private:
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

} // namespace

BENCHMARK(BM_UserSessionsByRoomIds)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelationLookupOnly)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return bench_main::run(argc, argv, {.dropDebugLines = true});
}
