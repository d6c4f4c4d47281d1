#include "sets/FlatSet.h"

#include <QCoreApplication>
#include <QList>

#include <benchmark/benchmark.h>

#include <random>

namespace {

QList<qint64> shuffledIds(qsizetype count)
{
    QList<qint64> ids;
    ids.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        ids.append(i * 7 - count);
    }
    std::shuffle(ids.begin(), ids.end(), std::mt19937_64(42));
    return ids;
}

} // namespace

// The storage builds id sets from query results of whole tables; the engine then tests membership per message.
static void BM_BuildIdSetFromList(benchmark::State &state)
{
    const QList<qint64> ids = shuffledIds(state.range(0));
    for (auto _ : state) {
        const FlatSet<qint64> set(ids);
        benchmark::DoNotOptimize(set.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildIdSetFromList)->Arg(100'000)->Unit(benchmark::kMillisecond);

static void BM_IdSetLookup(benchmark::State &state)
{
    const QList<qint64> ids = shuffledIds(state.range(0));
    const FlatSet<qint64> set(ids);
    // Probes half present, half absent (odd ids fall between the set's values), in shuffled order.
    QList<qint64> probes = ids;
    for (qsizetype i = 0; i < probes.size(); i += 2)
        probes[i] += 1;
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(set.contains(probes.at(next)));
        if (++next == probes.size())
            next = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdSetLookup)->Arg(100'000);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
