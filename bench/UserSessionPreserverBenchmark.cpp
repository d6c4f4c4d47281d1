/*
 * Times a full save through the preserver against the bare engine replacement, both over one
 * fixture that is built on first use and shared by all runs. The fixture creates two sessions for
 * each user in a pool and turns them into snapshots once, so the baseline pays for no conversion
 * from sessions. The save goes through the preserver, which works on that pool. Both report 10,000
 * items per iteration, so their rates compare directly.
 */
#include "BenchMain.h"
#include "EngineBench.h"
#include "TcpConnectionPool.h"
#include "UserSessionSnapshotEngine.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "sessions/UserSessionPreserver.h"

#include <benchmark/benchmark.h>

#include <memory>

// The 60-second save of 10,000 preservable sessions against the engine's replacement of the same snapshots,
// prebuilt, in the same run: the save may cost at most 1.2x the replacement.

namespace {

constexpr int kSessionCount = 10000;

class PreservableSessions
{
public:
    PreservableSessions()
    {
        for (qint64 userId = 1; userId <= kSessionCount / 2; ++userId)
            m_bench.addUser(userId);
        m_bench.startEngine();
        m_pool = std::make_unique<UserSessionPool>(&m_connectionPool, &m_bench.engine(), UserSessionTimeouts(),
                                                   nullptr);
        m_preserver = std::make_unique<UserSessionPreserver>(m_pool.get(), nullptr);
        // Half Web, half Android with a token; two sessions per user.
        for (int index = 0; index < kSessionCount; ++index) {
            const bool isWeb = index % 2 == 0;
            // Indexes 0 and 1 give user 1, and 9998 and 9999 give user 5000, the last one added
            // above. The id is the index padded with dots to 32 bytes, so no two sessions share
            // one.
            m_pool->createUserSession(1 + index / 2, QByteArray::number(index).leftJustified(32, '.'),
                                      isWeb ? ClientType::Web : ClientType::Android,
                                      isWeb ? QString() : QStringLiteral("token-%1").arg(index), {},
                                      QByteArray(32, 'k'), true);
        }
        for (const UserSession *const session : m_pool->allUserSessions())
            m_snapshots.append(UserSessionPreserver::toUserSessionSnapshot(session));
    }
    // The preserver was given a raw pointer to the pool, and the pool raw pointers to the
    // connection pool and the engine, so each must go before what it points to. The order of the
    // members below gives the same sequence.
    ~PreservableSessions()
    {
        m_preserver.reset();
        m_pool.reset();
    }

    UserSessionPreserver &preserver() { return *m_preserver; }
    UserSessionSnapshotEngine &snapshotEngine() { return *m_bench.engine().userSessionSnapshotEngine(); }
    const QList<UserSessionSnapshot> &snapshots() const { return m_snapshots; }

private:
    EngineBench m_bench{"user-session-preserver"};
    TcpConnectionPool m_connectionPool;
    std::unique_ptr<UserSessionPool> m_pool;
    std::unique_ptr<UserSessionPreserver> m_preserver;
    QList<UserSessionSnapshot> m_snapshots;
};

PreservableSessions &sessions()
{
    static PreservableSessions instance;
    return instance;
}

void BM_SaveAllUserSessionSnapshots(benchmark::State &state)
{
    for (auto _ : state)
        sessions().preserver().saveAllUserSessionSnapshots();
    state.SetItemsProcessed(state.iterations() * kSessionCount);
}

void BM_ReplaceAllUserSessionSnapshotsBaseline(benchmark::State &state)
{
    for (auto _ : state)
        sessions().snapshotEngine().replaceAllUserSessionSnapshots(sessions().snapshots());
    state.SetItemsProcessed(state.iterations() * kSessionCount);
}

} // namespace

BENCHMARK(BM_ReplaceAllUserSessionSnapshotsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAllUserSessionSnapshots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllUserSessionSnapshotsBaseline)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return bench_main::run(argc, argv, {.dropDebugLines = true});
}
