// The users-to-rooms chart of a user in 500 rooms with 10k visible users and 20k relations: its main-thread
// build at most 1.5 times the engine reads it makes alone, and its checksum at least 0.6 times the rate of SHA-1
// over the same bytes in one piece (about 6 MB here: the byte form of each membership's settings is large).
#include "BenchMain.h"
#include "EngineBench.h"
#include "RoomEngine.h"
#include "SharedBench.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "impl/handlers/rooms/UsersToRoomsChartBuilder.h"
#include "sets/RoomSet.h"
#include "sets/UserSet.h"
#include "sets/UserToRoomRelationSet.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using network_message_processor_impl::UsersToRoomsChartBuilder;

namespace {

constexpr qint64 kSender = 1;
constexpr qint64 kUsers = 10000;
constexpr qint64 kRooms = 500;
constexpr qint64 kMembersPerRoom = 40;

// The sender in every room, each room with 39 others spread over all users, so that every user is visible.
class ChartBench : public EngineBench
{
public:
    ChartBench()
        : EngineBench("chart")
    {
        addUsers(kUsers);
        addRooms(kRooms);
        for (qint64 roomId = 1; roomId <= kRooms; ++roomId) {
            addMember(kSender, roomId);
            for (qint64 index = 1; index < kMembersPerRoom; ++index)
                addMember(2 + ((roomId - 1) * (kMembersPerRoom - 1) + index - 1) % (kUsers - 1), roomId);
        }
        startEngine();
    }
};

SharedBench<ChartBench> sharedBench;

ChartBench &bench()
{
    return sharedBench.get();
}

// The baseline: the reads the builder makes, with nothing built from them.
void BM_ChartEngineReadsOnly(benchmark::State &state)
{
    Engine &engine = bench().engine();
    for (auto _ : state) {
        const RoomSet rooms = engine.roomEngine()->selectRoomsByUserId(kSender);
        benchmark::DoNotOptimize(engine.userEngine()->findUserByUserId(kSender));
        const FlatSet<qint64> roomIds = engine.userToRoomRelationEngine()->roomIdsByUserId(kSender);
        QList<qint64> userIds;
        for (const qint64 roomId : roomIds)
            userIds.append(engine.userEngine()->userIdsByRoomId(roomId));
        for (const qint64 roomId : roomIds)
            benchmark::DoNotOptimize(engine.textMessageEngine()->selectUserIdsWhoCreatedTextMessagesInRoom(roomId));
        std::sort(userIds.begin(), userIds.end());
        userIds.erase(std::unique(userIds.begin(), userIds.end()), userIds.end());
        benchmark::DoNotOptimize(engine.userEngine()->selectUsersByUserIds(userIds));
        benchmark::DoNotOptimize(engine.userToRoomRelationEngine()->selectUserToRoomRelationsByRoomIds(rooms.roomIds()));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChartEngineReadsOnly)->Repetitions(5);

void BM_ChartBuild(benchmark::State &state)
{
    Engine &engine = bench().engine();
    for (auto _ : state)
        benchmark::DoNotOptimize(UsersToRoomsChartBuilder(kSender, &engine).build());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChartBuild)->Repetitions(5);

UsersToRoomsChart builtChart()
{
    return UsersToRoomsChartBuilder(kSender, &bench().engine()).build();
}

void BM_ChartChecksum(benchmark::State &state)
{
    const UsersToRoomsChart chart = builtChart();
    for (auto _ : state)
        benchmark::DoNotOptimize(chart.calcChecksum());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChartChecksum)->Repetitions(5);

void appendInt64(QByteArray *bytes, qint64 value)
{
    char little[sizeof(qint64)];
    qToLittleEndian(value, little);
    bytes->append(little, sizeof(little));
}

// The bytes the checksum covers, laid out once.
QByteArray chartBytes(const UsersToRoomsChart &chart)
{
    QByteArray bytes(1, chart.isNull() ? 1 : 0);
    appendInt64(&bytes, chart.targetUserId());
    for (const auto *pairs : {&chart.userIdToLastModifiedPairs(), &chart.roomIdToLastModifiedPairs()}) {
        for (auto it = pairs->cbegin(); it != pairs->cend(); ++it) {
            appendInt64(&bytes, it.key());
            appendInt64(&bytes, it.value());
        }
    }
    for (const UserToRoomRelation &relation : chart.userToRoomRelations()) {
        appendInt64(&bytes, relation.userId());
        appendInt64(&bytes, relation.roomId());
        bytes.append(relation.properties().toByteArray());
    }
    return bytes;
}

// The baseline: SHA-1 over the chart's bytes in one piece.
void BM_Sha1OverTheChartsBytes(benchmark::State &state)
{
    const QByteArray bytes = chartBytes(builtChart());
    state.counters["bytes"] = double(bytes.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Sha1OverTheChartsBytes)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run(argc, argv,
                           {.dropDebugLines = true,
                            .reporter = &reporter,
                            .printFigures =
                                [&reporter] {
                                    reporter.printRateRatio("Chart build / its engine reads alone",
                                                            "BM_ChartEngineReadsOnly", "BM_ChartBuild",
                                                            "at most 1.50");
                                    reporter.printRateRatio("Chart checksum / SHA-1 over the same bytes",
                                                            "BM_ChartChecksum", "BM_Sha1OverTheChartsBytes",
                                                            "at least 0.60");
                                },
                            .shutdown = [] { sharedBench.reset(); }});
}
