#include "BenchMain.h"
#include "CanCallPermissionWatcher.h"
#include "EngineBench.h"
#include "IntercomPermissionsOfUser.h"
#include "IntercomTalkPermissionWatcher.h"
#include "PermissionWatcher.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "permissions/RoomPermissionsMerger.h"

#include <benchmark/benchmark.h>

// The decisions the permission checker makes per request, on a warm engine cache: the resolution of a plain
// public-room member (all three layers) against the four engine reads it is made of, and a watcher built, read
// and destroyed against the resolution alone. The intercom cut and the private-room call are timed at two
// sizes: time for 2n against n shows whether they grow linearly.

namespace {

constexpr qint64 kMemberId = 1;
constexpr qint64 kRoomId = 1;
// Rooms of the intercom summaries and private-room members come after the benchmark room.
constexpr qint64 kFirstExtraRoomId = 100;
constexpr qint64 kPrivateRoomId = 2;

// One member of one public room with a room-specific and a personal set, basic sets stored (so that reading
// them decodes stored bytes, as on a running server), and the engine's caches warmed by a first decision.
class PermissionBench : public EngineBench
{
public:
    explicit PermissionBench(qint64 extraRooms = 0, qint64 privateRoomMembers = 0)
        : EngineBench("permission")
    {
        addUsers(std::max<qint64>(2, privateRoomMembers));
        RoomProperties roomProperties;
        roomProperties.m_specificRoomPermissions.m_canSendNudge = PermissionState::Denied;
        storage().roomDao()->insertRoom(
            Room(kRoomId, RoomType::Public, QStringLiteral("r"), roomProperties, 1, 2));
        UserToRoomRelationProperties relationProperties;
        relationProperties.m_personalRoomPermissions.m_canShareScreen = PermissionState::Denied;
        storage().userToRoomRelationDao()->insertUserToRoomRelation(
            UserToRoomRelation(kMemberId, kRoomId, relationProperties));
        for (qint64 roomId = kFirstExtraRoomId; roomId < kFirstExtraRoomId + extraRooms; ++roomId) {
            addRoom(roomId);
            addMember(kMemberId, roomId);
        }
        if (privateRoomMembers > 0) {
            storage().roomDao()->insertRoom(
                Room(kPrivateRoomId, RoomType::Private, QStringLiteral("p"), RoomProperties(), 1, 2));
            for (qint64 userId = 1; userId <= privateRoomMembers; ++userId)
                addMember(userId, kPrivateRoomId);
        }
        startEngine();
        RoomPermissions basic = RoomPermissions::allGranted();
        basic.m_canRecordMeetings = PermissionState::Denied;
        engine().serverPropertyEngine()->setBasicPublicRoomPermissions(basic);
        engine().serverPropertyEngine()->setBasicPrivateRoomPermissions(basic);
        benchmark::DoNotOptimize(PermissionWatcher::effectiveRoomPermissions(kMemberId, kRoomId, &engine()));
    }
};

void BM_FourEngineReads(benchmark::State &state)
{
    PermissionBench bench;
    Engine *const engine = &bench.engine();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(kMemberId, kRoomId));
        benchmark::DoNotOptimize(engine->userEngine()->findUserByUserId(kMemberId));
        benchmark::DoNotOptimize(engine->roomEngine()->findRoomByRoomId(kRoomId));
        benchmark::DoNotOptimize(engine->serverPropertyEngine()->basicPublicRoomPermissions());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FourEngineReads);

void BM_EffectiveRoomPermissions(benchmark::State &state)
{
    PermissionBench bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(PermissionWatcher::effectiveRoomPermissions(kMemberId, kRoomId, &bench.engine()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EffectiveRoomPermissions);

// The layering of a member's three sets done afresh each time: what the resolution saves by keeping the
// results of the layer triples it has seen.
void BM_RoomPermissionsMergerOfThreeLayers(benchmark::State &state)
{
    RoomPermissions specific;
    specific.m_canSendNudge = PermissionState::Denied;
    RoomPermissions personal;
    personal.m_canShareScreen = PermissionState::Denied;
    for (auto _ : state) {
        RoomPermissionsMerger merger;
        merger.add(RoomPermissions::allGranted(), false);
        merger.add(specific, true);
        merger.add(personal, false);
        benchmark::DoNotOptimize(merger.merge());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoomPermissionsMergerOfThreeLayers);

void BM_RoomWatcherBuiltReadAndDestroyed(benchmark::State &state)
{
    PermissionBench bench;
    for (auto _ : state) {
        const IntercomTalkPermissionWatcher watcher(kRoomId, kMemberId, &bench.engine(), nullptr);
        benchmark::DoNotOptimize(watcher.permission());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoomWatcherBuiltReadAndDestroyed);

QList<qint64> extraRoomIds(qint64 count)
{
    QList<qint64> roomIds;
    for (qint64 roomId = kFirstExtraRoomId; roomId < kFirstExtraRoomId + count; ++roomId)
        roomIds.append(roomId);
    return roomIds;
}

void BM_IntercomPermissionsOfUser(benchmark::State &state)
{
    const qint64 rooms = state.range(0);
    PermissionBench bench(rooms);
    const QList<qint64> roomIds = extraRoomIds(rooms);
    const UserIntercomSummary summary(kMemberId, roomIds, roomIds, roomIds, roomIds);
    for (auto _ : state)
        benchmark::DoNotOptimize(intercomPermissionsOfUser(&bench.engine(), summary));
    state.SetItemsProcessed(state.iterations() * rooms);
}
BENCHMARK(BM_IntercomPermissionsOfUser)->Arg(100)->Arg(200);

void BM_PrivateRoomCall(benchmark::State &state)
{
    const qint64 members = state.range(0);
    PermissionBench bench(0, members);
    for (auto _ : state) {
        const CanCallPermissionWatcher watcher(kPrivateRoomId, kMemberId, &bench.engine(), nullptr);
        benchmark::DoNotOptimize(watcher.permission());
    }
    state.SetItemsProcessed(state.iterations() * members);
}
BENCHMARK(BM_PrivateRoomCall)->Arg(50)->Arg(100);

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run(argc, argv, {.reporter = &reporter, .printFigures = [&reporter] {
        reporter.printTimeRatio("effectiveRoomPermissions / its four engine reads", "BM_EffectiveRoomPermissions",
                                "BM_FourEngineReads", "at most 1.5");
        reporter.printTimeRatio("the layering it no longer repeats / the four engine reads",
                                "BM_RoomPermissionsMergerOfThreeLayers", "BM_FourEngineReads", "for information");
        reporter.printTimeRatio("room watcher built, read and destroyed / effectiveRoomPermissions",
                                "BM_RoomWatcherBuiltReadAndDestroyed", "BM_EffectiveRoomPermissions", "at most 2");
        reporter.printTimeRatio("intercomPermissionsOfUser, time of 200 rooms / time of 100",
                                "BM_IntercomPermissionsOfUser/200", "BM_IntercomPermissionsOfUser/100",
                                "about 2, linear");
        reporter.printTimeRatio("private-room call, time of 100 members / time of 50", "BM_PrivateRoomCall/100",
                                "BM_PrivateRoomCall/50", "about 2, linear");
    }});
}
