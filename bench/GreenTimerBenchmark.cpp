#include "green_timer/GreenTimer.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Every connection restarts its own timer on traffic, so a restart must stay cheap however many
// timers the thread has scheduled.
static void BM_RestartAmongScheduledTimers(benchmark::State &state)
{
    const auto timerCount = static_cast<size_t>(state.range(0));
    std::vector<std::unique_ptr<GreenTimer>> timers;
    timers.reserve(timerCount);
    for (size_t i = 0; i < timerCount; ++i) {
        timers.push_back(std::make_unique<GreenTimer>());
        timers.back()->startWithInterval(60'000 + static_cast<qint64>(i % 1000));
    }
    size_t next = 0;
    for (auto _ : state) {
        timers[next]->start();
        next = (next + 7919) % timerCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RestartAmongScheduledTimers)->Arg(100)->Arg(10'000)->Iterations(100'000)->Repetitions(3);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
