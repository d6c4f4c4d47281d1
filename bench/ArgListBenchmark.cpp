/*
 * Times ArgList in both directions with Google Benchmark. One benchmark serializes a long mixed
 * list once and then parses the same bytes in each pass; the other builds and serializes a short
 * list from nothing in each pass.
 */
#include "serialization/ArgList.h"

#include <benchmark/benchmark.h>

// Every message payload a peer sends is checked item by item before it is read.
static void BM_ValidateSmallItems(benchmark::State &state)
{
    const auto itemCount = state.range(0);
    ArgList list;
    for (int64_t i = 0; i < itemCount; ++i) {
        // With 100000 items each of the four types occurs 25000 times, and the type changes from
        // one item to the next.
        switch (i % 4) {
        case 0:
            list.addInt32(qint32(i));
            break;
        case 1:
            list.addInt64(i);
            break;
        case 2:
            list.addBool(true);
            break;
        default:
            list.addString(QStringLiteral("item"));
            break;
        }
    }
    const QByteArray bytes = list.toByteArray();
    for (auto _ : state) {
        // A new list for each pass keeps the items of an earlier parse out of the result.
        ArgList parsed;
        benchmark::DoNotOptimize(ArgList::fromByteArray(bytes, &parsed));
        benchmark::DoNotOptimize(parsed.count());
    }
    state.SetItemsProcessed(state.iterations() * itemCount);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ValidateSmallItems)->Arg(100'000);

// A typical message: twenty fields built and turned into bytes.
static void BM_BuildAndSerializeTwentyItems(benchmark::State &state)
{
    const QString name = QStringLiteral("general");
    const QByteArray blob(16, 'x');
    for (auto _ : state) {
        ArgList list;
        for (int i = 0; i < 4; ++i) {
            list.addInt64(1'700'000'000'000 + i);
            list.addInt32(i);
            list.addBool(i % 2 == 0);
            list.addString(name);
            list.addByteArray(blob);
        }
        benchmark::DoNotOptimize(list.toByteArray());
    }
    // Four rounds of five fields make the 20 items of a pass.
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_BuildAndSerializeTwentyItems);

BENCHMARK_MAIN();
