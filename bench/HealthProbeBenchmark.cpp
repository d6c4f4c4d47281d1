// The health probe's speed goals: health() served from its cache, and one fresh sample (cached monitor figures
// and one memory query).
#include "BenchMain.h"
#include "Engine.h"
#include "StorageImpl.h"
#include "health/TorvexServerHealthProbe.h"
#include "impl/EngineImpl.h"
#include "storage_cache/StorageCache.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The member order matters: the engine and the probe take their paths from storageDir while they
// are constructed, and the probe points to the engine. Destruction runs the other way round, so
// the directory goes last.
struct ProbeSetUp
{
    ProbeSetUp()
        : engine(StorageCache::create(
                     new StorageImpl(storageDir.filePath(QStringLiteral("torvex_server_database_v9.db")), nullptr),
                     nullptr),
                 nullptr)
        , probe(&engine, storageDir.filePath(QStringLiteral("attachments")), nullptr)
    {
    }

    QTemporaryDir storageDir;
    engine_impl::EngineImpl engine;
    TorvexServerHealthProbe probe;
};

void BM_HealthFromCache(benchmark::State &state)
{
    ProbeSetUp setUp;
    // This call pays for filling the cache before the timing starts.
    setUp.probe.health();
    for (auto _ : state)
        benchmark::DoNotOptimize(setUp.probe.health().serverUptimeInMillis());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HealthFromCache)->Unit(benchmark::kNanosecond);

void BM_Sample(benchmark::State &state)
{
    ProbeSetUp setUp;
    // Handing a figure of the result to DoNotOptimize keeps the compiler from dropping the work,
    // and sample() is called directly instead of through health().
    for (auto _ : state)
        benchmark::DoNotOptimize(setUp.probe.sample().freeRamInBytes());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Sample)->Unit(benchmark::kMicrosecond);

} // namespace

TORVEX_BENCHMARK_MAIN()
