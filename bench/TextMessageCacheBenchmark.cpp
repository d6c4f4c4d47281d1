/*
 * Times reads, inserts, unread summaries and deletions of the text message cache on top of a real
 * database file. The benchmarks share one BenchDatabase, built on first use, so the cache contents
 * and the rows added by one are still there for the next. Each benchmark therefore loads the
 * entries it relies on before its timed part, and new messages take their ids from a common
 * counter so that they cannot collide. Writes are followed by StorageBench::runOneTurn where the
 * commit belongs to the step.
 */
#include "StorageBench.h"
#include "StorageImpl.h"
#include "dao/RoomDao.h"
#include "dao/TextMessageDao.h"
#include "dao/UserDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "storage_cache/StorageCacheImpl.h"
#include "storage_cache/TextMessageCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// The text message cache over a real database: reads through its store, inserts written through, and the
// unread summaries' share of an insert into a busy room.

using namespace storage_cache_impl;

namespace {

constexpr qint64 kMembers = 1000;
constexpr qint64 kHeldUsers = 500;
constexpr qint64 kStoredMessages = 20'000;

// The sender is entered as having read the message, so it can be unread only for others. Both
// times are the same base plus the id, so they grow with it: message 5 gets 1,700,000,000,005.
TextMessage benchMessage(qint64 textMessageId, qint64 userId, qint64 roomId)
{
    TextMessageProperties properties;
    properties.m_textMessageReadTimestamps.insert(userId, 1'700'000'000'000);
    return TextMessage(textMessageId, userId, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                       QStringLiteral("A message of some ordinary length, %1").arg(textMessageId), properties,
                       1'700'000'000'000 + textMessageId, 1'700'000'000'000 + textMessageId);
}

// One database for the whole program: a room of 1000 members, 20k messages in a room without members, and an
// empty room.
class BenchDatabase
{
public:
    BenchDatabase()
        : m_folder(StorageBench::folder() + QStringLiteral("/text-message-cache-bench-XXXXXX"))
    {
        // The cache works over this same storage object, so rows written straight through
        // m_storage below reach the database without passing through the cache.
        m_storage = new StorageImpl(m_folder.filePath(QStringLiteral("bench.db")), nullptr);
        m_cache = std::make_unique<StorageCacheImpl>(m_storage, nullptr);
        for (qint64 userId = 1; userId <= kMembers; ++userId) {
            m_storage->userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId), QStringLiteral("-"),
                                                  UserStatus::Active, false, UserProperties(), 1, 2));
        }
        for (qint64 roomId = 1; roomId <= 3; ++roomId)
            m_storage->roomDao()->insertRoom(Room(roomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 2));
        // Only room 1 gets members. Room 2 takes the stored messages and room 3 stays empty for
        // the deletion benchmark.
        for (qint64 userId = 1; userId <= kMembers; ++userId)
            m_storage->userToRoomRelationDao()->insertUserToRoomRelation(UserToRoomRelation(userId, 1, {}));
        for (qint64 id = 1; id <= kStoredMessages; ++id)
            m_storage->textMessageDao()->insertTextMessage(benchMessage(id, id % kMembers + 1, 2));
        // Ends the event-loop turn so that the rows above are committed before anything is
        // measured.
        StorageBench::runOneTurn();
        // The counter starts at 20,001, right after the stored ids; reusing a stored id would
        // clash with an existing row.
        m_nextId = kStoredMessages + 1;
    }

    StorageCacheImpl &cache() { return *m_cache; }
    // The cast is not checked at run time: it relies on the cache's DAO being a TextMessageCache,
    // and would be undefined behaviour if another type were returned.
    TextMessageCache &textMessageCache() { return *static_cast<TextMessageCache *>(m_cache->textMessageDao()); }
    qint64 takeId() { return m_nextId++; }

private:
    // Declared first and so destroyed last: the directory is removed only after the cache is gone.
    QTemporaryDir m_folder;
    StorageImpl *m_storage;
    std::unique_ptr<StorageCacheImpl> m_cache;
    qint64 m_nextId = 0;
};

// A function-local static is built at the first call, by which time main has created the
// QCoreApplication; a global would be built before main. The calls come before the timed loops, so
// the filling is not measured.
BenchDatabase &benchDatabase()
{
    static BenchDatabase database;
    return database;
}

FlatSet<qint64> idRange(qint64 first, qint64 count)
{
    QList<qint64> ids;
    for (qint64 id = first; id < first + count; ++id)
        ids.append(id);
    return FlatSet<qint64>(ids);
}

void BM_StoreHit(benchmark::State &state)
{
    TextMessageCache &cache = benchDatabase().textMessageCache();
    // Loads exactly the ids the loop goes through, so that the lookups find them in the store.
    cache.selectTextMessagesByTextMessageIds(idRange(1, 1000));
    qint64 id = 0;
    for (auto _ : state) {
        // Cycles through 1 to 1000: 0 gives 1, 999 gives 1000, and 1000 wraps back to 1. Widening
        // the cycle without the load above would mix in reads from the database.
        id = id % 1000 + 1;
        benchmark::DoNotOptimize(cache.findTextMessageByTextMessageId(id));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreHit);

void BM_SelectThousandIdsCold(benchmark::State &state)
{
    TextMessageCache &cache = benchDatabase().textMessageCache();
    // Ids 5001 to 6000 lie within the 20,000 stored messages, so each one is found.
    const FlatSet<qint64> ids = idRange(5001, 1000);
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the cache before each pass forces the select back to the database. As the cache
        // is shared, later benchmarks cannot count on anything loaded before this one.
        cache.clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(cache.selectTextMessagesByTextMessageIds(ids));
    }
    state.SetItemsProcessed(state.iterations() * ids.size());
}
BENCHMARK(BM_SelectThousandIdsCold)->Unit(benchmark::kMillisecond);

void BM_SelectThousandIdsWarm(benchmark::State &state)
{
    TextMessageCache &cache = benchDatabase().textMessageCache();
    const FlatSet<qint64> ids = idRange(5001, 1000);
    // The same select once outside the loop fills the store, so the timed passes differ from the
    // cold benchmark only in where the messages come from.
    cache.selectTextMessagesByTextMessageIds(ids);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.selectTextMessagesByTextMessageIds(ids));
    state.SetItemsProcessed(state.iterations() * ids.size());
}
BENCHMARK(BM_SelectThousandIdsWarm)->Unit(benchmark::kMillisecond);

// Inserts of one event-loop turn through the cache, into the busy room with its sync map loaded, committed at
// the end of the turn.
void BM_InsertThroughTheCacheInOneTurn(benchmark::State &state)
{
    constexpr int kInserts = 5000;
    BenchDatabase &database = benchDatabase();
    TextMessageDao *dao = database.cache().textMessageDao();
    // Loads the room's sync map beforehand, so the inserts also pay for keeping a held map up to
    // date.
    dao->textMessageIdToLastModifiedMap(1);
    for (auto _ : state) {
        for (int i = 0; i < kInserts; ++i) {
            const qint64 id = database.takeId();
            dao->insertTextMessage(benchMessage(id, id % kMembers + 1, 1));
        }
        // Inside the timed part on purpose: the commit is part of the cost of the 5000 inserts.
        StorageBench::runOneTurn();
    }
    state.SetItemsProcessed(state.iterations() * kInserts);
}
// Room 1 keeps the inserted messages, so the fixed count bounds its growth: 4 iterations add 4 *
// 5000 = 20,000.
BENCHMARK(BM_InsertThroughTheCacheInOneTurn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

// The relation lookup an unread insert starts with, measured on its own to be taken off the next figure.
void BM_RelationLookupOfTheBusyRoom(benchmark::State &state)
{
    UserToRoomRelationDao *relations = benchDatabase().cache().userToRoomRelationDao();
    for (auto _ : state)
        benchmark::DoNotOptimize(relations->selectUserToRoomRelationsByRoomId(1).userIds());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RelationLookupOfTheBusyRoom)->Unit(benchmark::kMicrosecond);

// An unread insert into the room of 1000 members of whom 500 have their summaries held.
void BM_UnreadInsertIntoABusyRoom(benchmark::State &state)
{
    BenchDatabase &database = benchDatabase();
    UnreadTextMessagesSummaryCache &unread = database.textMessageCache().unreadTextMessagesSummaryCache();
    for (qint64 userId = 1; userId <= kHeldUsers; ++userId)
        unread.unreadTextMessagesSummaryByUserId(userId * 2);
    // The sender is user 1, an odd id, so none of the 500 held users wrote the message and it is
    // unread for each of them. It goes straight to the summary cache and not through the DAO,
    // which leaves the database write out of the figure.
    for (auto _ : state)
        unread.insert(benchMessage(database.takeId(), 1, 1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnreadInsertIntoABusyRoom)->Unit(benchmark::kMicrosecond);

// Every message of a room deleted one by one through the cache, with the room's sync map and chart held: N and
// 2N messages cost the same per message.
void BM_DeleteEveryMessageOfARoom(benchmark::State &state)
{
    constexpr qint64 kRoomId = 3;
    BenchDatabase &database = benchDatabase();
    TextMessageDao *dao = database.cache().textMessageDao();
    for (auto _ : state) {
        // Each iteration leaves room 3 empty, so it is filled again with the clock stopped, and
        // the turn after the inserts keeps their commit out of the timing.
        state.PauseTiming();
        QList<qint64> ids;
        for (qint64 i = 0; i < state.range(0); ++i) {
            ids.append(database.takeId());
            dao->insertTextMessage(benchMessage(ids.constLast(), ids.constLast() % kMembers + 1, kRoomId));
        }
        StorageBench::runOneTurn();
        // The map and the chart are loaded after the inserts, so that both are held when the
        // deletions begin and have to be kept right by each of them.
        dao->textMessageIdToLastModifiedMap(kRoomId);
        dao->discussionChartByRoomId(kRoomId);
        state.ResumeTiming();
        for (const qint64 id : std::as_const(ids))
            dao->deleteTextMessageByTextMessageId(id);
        // Reading the map within the timed part brings in any work the deletions left for the next
        // read.
        benchmark::DoNotOptimize(dao->textMessageIdToLastModifiedMap(kRoomId));
        StorageBench::runOneTurn();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DeleteEveryMessageOfARoom)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

// The application object comes first because the database is built, and event-loop turns are run,
// from within the benchmarks. Initialize takes its own flags out of argc and argv.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
