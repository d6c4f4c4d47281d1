#include "discussion_charts/DiscussionChart.h"
#include "sets/FlatSet.h"
#include "text_messages/TextMessage.h"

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

// A room's messages deleted one by one from its discussion chart, in no order (a user's, a time range's): each
// deletion still moves part of the sorted ids, so the cost per message grows with the room.
static void BM_DeleteEveryMessageOfAChart(benchmark::State &state)
{
    QList<TextMessage> messages;
    for (const qint64 id : shuffledIds(state.range(0))) {
        messages.append(TextMessage(id, 1, 1, 0, TextMessageType::Regular, TextMarkupType::TextPlain, QString(), {},
                                    id, id));
    }
    for (auto _ : state) {
        state.PauseTiming();
        DiscussionChart chart(1, {}, {}, {});
        for (const TextMessage &message : std::as_const(messages))
            chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(message);
        state.ResumeTiming();
        for (const TextMessage &message : std::as_const(messages))
            chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(message);
        benchmark::DoNotOptimize(chart.topLevelTextMessageIds().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DeleteEveryMessageOfAChart)->Arg(1'000)->Arg(30'000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
