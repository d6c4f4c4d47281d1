#include "sync/EntityIdToLastModifiedMap.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// Every synchronising client makes the server cut each room's map into pages, so a large room must stay cheap.
static void BM_PagesOfMap(benchmark::State &state)
{
    const qint64 entryCount = state.range(0);
    EntityIdToLastModifiedMap map;
    map.reserve(entryCount);
    for (qint64 id = 1; id <= entryCount; ++id) {
        map.insert(id * 3, 1'600'000'000'000 + id * 17);
    }
    for (auto _ : state) {
        const EntityPageList pages = map.toEntityPageList(state.range(1));
        benchmark::DoNotOptimize(pages.calcHash());
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
}
BENCHMARK(BM_PagesOfMap)->Args({1'000'000, 100})->Args({1'000'000, 1})->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
