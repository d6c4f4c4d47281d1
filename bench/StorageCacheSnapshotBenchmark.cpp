/*
 * Times how a storage cache writes, reads and profits from the snapshot kept in its own database.
 * The benchmarks share one database file, filled on first use, and open their caches on it through
 * startCache(). Since a stored snapshot outlives the cache that wrote it, the cold start deletes
 * it before each pass, while the warm start first lets a filled cache be destroyed to have one.
 * Writes are followed by a turn of the event loop, which is why main() creates an application
 * object before running anything.
 */
#include "StorageBench.h"
#include "StorageImpl.h"
#include "dao/LocalDataItemDao.h"
#include "dao/RoomDao.h"
#include "dao/TextMessageDao.h"
#include "dao/UserDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "storage_cache/StorageCacheImpl.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// The restart snapshot of 10k users, each in 20 of 200 rooms with unread messages there, and the charts of all
// rooms: saving and loading it, and a start that answers every summary and chart from it against one that asks
// the database.

using namespace storage_cache_impl;

namespace {

// Together these give 200,000 memberships and 1,000 messages.
constexpr qint64 kUsers = 10'000;
constexpr qint64 kRooms = 200;
constexpr qint64 kRoomsPerUser = 20;
constexpr qint64 kMessagesPerRoom = 5;

class SnapshotDatabase
{
public:
    SnapshotDatabase()
        : m_folder(StorageBench::folder() + QStringLiteral("/snapshot-bench-XXXXXX"))
    {
        // The storage lives only as long as the constructor, so the caches later open a finished
        // file. Users and rooms go in before the memberships and messages that carry their ids.
        StorageImpl storage(path(), nullptr);
        for (qint64 userId = 1; userId <= kUsers; ++userId) {
            storage.userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId), QStringLiteral("-"),
                                               UserStatus::Active, false, UserProperties(), 1, 2));
        }
        for (qint64 roomId = 1; roomId <= kRooms; ++roomId)
            storage.roomDao()->insertRoom(Room(roomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 2));
        for (qint64 userId = 1; userId <= kUsers; ++userId) {
            // The rooms of a user lie kRooms / kRoomsPerUser = 10 apart, so they are distinct:
            // user 1 gets 2, 12, 22 and so on up to 192. The remainder wraps higher users back
            // into the range 1 to 200.
            for (qint64 k = 0; k < kRoomsPerUser; ++k)
                storage.userToRoomRelationDao()->insertUserToRoomRelation(
                    UserToRoomRelation(userId, (userId + k * (kRooms / kRoomsPerUser)) % kRooms + 1, {}));
        }
        qint64 id = 1;
        for (qint64 roomId = 1; roomId <= kRooms; ++roomId) {
            for (qint64 i = 0; i < kMessagesPerRoom; ++i, ++id) {
                // The first message of a room gets 0 here and the other four the id of that first
                // one: in room 2, with the ids 6 to 10, id - i is 6 for 7 to 10.
                storage.textMessageDao()->insertTextMessage(
                    TextMessage(id, roomId, roomId, i == 0 ? 0 : id - i, TextMessageType::Regular,
                                TextMarkupType::TextPlain, QStringLiteral("text"), {}, id, id));
            }
        }
        // Lets the commit timer fire before the storage goes out of scope.
        StorageBench::runOneTurn();
    }

    QString path() const { return m_folder.filePath(QStringLiteral("bench.db")); }

private:
    QTemporaryDir m_folder;
};

SnapshotDatabase &snapshotDatabase()
{
    static SnapshotDatabase database;
    return database;
}

// Fills an empty cache when called in a set-up, and is the measured work itself in the two start
// benchmarks.
void answerEverything(StorageCache &cache)
{
    TextMessageDao *messages = cache.textMessageDao();
    for (qint64 userId = 1; userId <= kUsers; ++userId)
        benchmark::DoNotOptimize(messages->unreadTextMessagesSummaryByUserId(userId));
    for (qint64 roomId = 1; roomId <= kRooms; ++roomId)
        benchmark::DoNotOptimize(messages->discussionChartByRoomId(roomId));
}

std::unique_ptr<StorageCacheImpl> startCache()
{
    return std::make_unique<StorageCacheImpl>(new StorageImpl(snapshotDatabase().path(), nullptr), nullptr);
}

void BM_BuildHashAndWriteTheSnapshot(benchmark::State &state)
{
    std::unique_ptr<StorageCacheImpl> cache = startCache();
    answerEverything(*cache);
    qint64 bytes = 0;
    for (auto _ : state) {
        cache->saveToLocalDataItem();
        // The turn belongs to the timed part, so that the commit of the snapshot is counted along
        // with building it.
        StorageBench::runOneTurn();
        state.PauseTiming();
        // Serialised a second time only to learn the size, hence with the clock stopped.
        bytes = cache->toByteArray().size();
        state.ResumeTiming();
    }
    state.counters["snapshot_bytes"] = double(bytes);
    cache->localDataItemDao()->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
    StorageBench::runOneTurn();
}
BENCHMARK(BM_BuildHashAndWriteTheSnapshot)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ReadVerifyAndDecodeTheSnapshot(benchmark::State &state)
{
    std::unique_ptr<StorageCacheImpl> cache = startCache();
    answerEverything(*cache);
    for (auto _ : state) {
        state.PauseTiming();
        // A new snapshot is saved, untimed, before each load, so the load does not depend on what
        // the previous one left in the database.
        cache->saveToLocalDataItem();
        StorageBench::runOneTurn();
        state.ResumeTiming();
        cache->loadFromLocalDataItem();
        StorageBench::runOneTurn();
    }
}
BENCHMARK(BM_ReadVerifyAndDecodeTheSnapshot)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A start without a snapshot: every summary and chart is asked of the database.
void BM_ColdStartAnsweringEverything(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The inner scope closes this storage before startCache() opens the same file.
            StorageImpl storage(snapshotDatabase().path(), nullptr);
            storage.localDataItemDao()->deleteLocalDataItemsByDataType(LocalDataItemDataType::StorageCache);
        }
        state.ResumeTiming();
        std::unique_ptr<StorageCacheImpl> cache = startCache();
        answerEverything(*cache);
        state.PauseTiming();
        // Destroyed with the clock stopped, so that the figure covers the start and the answers
        // but not the shutdown.
        cache.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdStartAnsweringEverything)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// A start after a clean shutdown: the snapshot answers every summary and chart.
void BM_WarmStartAnsweringEverything(benchmark::State &state)
{
    {
        // One untimed run with a full cache, whose destruction comes before the first measured
        // start.
        std::unique_ptr<StorageCacheImpl> cache = startCache();
        answerEverything(*cache);
    }
    for (auto _ : state) {
        std::unique_ptr<StorageCacheImpl> cache = startCache();
        answerEverything(*cache);
        state.PauseTiming();
        cache.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WarmStartAnsweringEverything)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
