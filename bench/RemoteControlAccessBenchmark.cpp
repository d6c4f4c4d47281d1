/*
 * Times how long a keeper takes to replace one room's remote control grant, switching between two
 * lists that differ by a single user, and fails the run if the grant did not hold.
 */
#include "BenchServerServices.h"

#include "remote_control/RemoteControlAccessKeeper.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// A grant over a whole large room: sorting, the membership filter and the difference to the old list must
// stay linear-ish in the room's size.
static void BM_ChangeGrantInALargeRoom(benchmark::State &state)
{
    constexpr qint64 RoomId = 3;
    const auto memberCount = state.range(0);
    BenchServerServices services;
    QList<qint64> everyone;
    for (qint64 userId = 1; userId <= memberCount; ++userId) {
        services.addUser(userId, {RoomId});
        // Prepending leaves the ids in descending order, 10000 down to 1, so the list is not
        // handed over already sorted ascending.
        everyone.prepend(userId);
    }
    QList<qint64> everyoneButOne = everyone;
    // Drops user 1; user memberCount stays in both lists, so the check after the loop holds
    // whichever list was set last.
    everyoneButOne.removeLast();
    RemoteControlAccessKeeper keeper(&services, services.sessionOf(1).userSessionId());

    bool isFullList = false;
    for (auto _ : state) {
        // Without the switch, every call after the first would repeat the same list and leave no
        // difference to apply.
        isFullList = !isFullList;
        keeper.setRemoteControlEnabled(RoomId, isFullList ? everyone : everyoneButOne);
    }
    if (!keeper.isRemoteControlEnabled(memberCount, RoomId))
        state.SkipWithError("the grant was not stored");
    state.SetItemsProcessed(state.iterations() * memberCount);
}
BENCHMARK(BM_ChangeGrantInALargeRoom)->Arg(10'000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
