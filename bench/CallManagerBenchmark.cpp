/*
 * Times a single timer tick over a CallManager full of ringing calls. The server clock stands
 * still while the timer clock moves on by 1000 per tick; both are replaced before the manager
 * exists and put back at the end.
 */
#include "BenchServerServices.h"

#include "calls/CallManager.h"
#include "green_timer/GreenTimerContext.h"
#include "services/ServerClock.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

constexpr qint64 CallBenchUtcMillis = 1'800'000'000'000;
std::atomic<qint64> callBenchTimerClock{CallBenchUtcMillis};

qint64 callBenchUtc()
{
    return CallBenchUtcMillis;
}

qint64 callBenchTimer()
{
    return callBenchTimerClock.load();
}

} // namespace

// The one-second tick walks every registered call; with none due it must stay far below its period.
static void BM_TickOverRingingCalls(benchmark::State &state)
{
    ServerClock::setClocks(&callBenchUtc, &callBenchUtc);
    GreenTimerContext::setClock(&callBenchTimer);
    BenchServerServices services;
    services.addUser(1);
    services.addUser(2);
    CallManager manager(&services);
    const auto callCount = state.range(0);
    for (qint64 index = 0; index < callCount; ++index)
        manager.startCall(services.sessionOf(1), QByteArray::number(index), 10, 2);

    for (auto _ : state) {
        // Not reset when the library runs this function again, so the timer clock never goes
        // backwards.
        callBenchTimerClock += 1000;
        GreenTimerContext::instance()->onTick();
    }
    // Fewer calls would make the ticks cheaper and the figure too good. A call that startCall did
    // not register is caught here too.
    if (manager.calls().size() != callCount)
        state.SkipWithError("the tick ended calls");
    // Items are calls, not ticks: 500 ticks over 10000 calls count as 5000000.
    state.SetItemsProcessed(state.iterations() * callCount);
    GreenTimerContext::setClock(nullptr);
    ServerClock::setClocks(nullptr, nullptr);
}
BENCHMARK(BM_TickOverRingingCalls)->Arg(10'000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
