#include "StorageBench.h"
#include "StorageImpl.h"
#include "TextMessageEngine.h"
#include "dao/RoomDao.h"
#include "dao/TextMessageDao.h"
#include "dao/UserDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "impl/EngineImpl.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "storage_cache/StorageCache.h"
#include "text_messages/TextMessage.h"
#include "users/User.h"

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

// The text message engine end to end (checks, id, insert, caches, savepoint, events to ten receivers, the
// turn's commit) against the bare cached insert of the same messages in the same run, and the growth of a
// room's deletion with its discussions.

namespace {

constexpr int kReceivers = 10;
constexpr qint64 kUsers = 50;
constexpr qint64 kRooms = 50;
constexpr qint64 kMessagesPerTurn = 10'000;
// Every top-level message of the deletion benchmark has this many replies.
constexpr qint64 kRepliesPerDiscussion = 3;

// A storage with users, rooms and every user in every room, a cache and an engine with ten receivers.
class BenchEngine
{
public:
    BenchEngine()
        : m_folder(StorageBench::folder() + QStringLiteral("/text-message-engine-bench-XXXXXX"))
        , m_storage(new StorageImpl(m_folder.filePath(QStringLiteral("bench.db")), nullptr))
    {
        for (qint64 userId = 1; userId <= kUsers; ++userId)
            m_storage->userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId), QStringLiteral("x"),
                                                 UserStatus::Active, false, UserProperties(), 1, 2));
        for (qint64 roomId = 1; roomId <= kRooms; ++roomId) {
            m_storage->roomDao()->insertRoom(Room(roomId, RoomType::Public, QStringLiteral("r"), RoomProperties(), 1, 2));
            for (qint64 userId = 1; userId <= kUsers; ++userId)
                m_storage->userToRoomRelationDao()->insertUserToRoomRelation(
                    UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
        }
        StorageBench::runOneTurn();
        m_cache = StorageCache::create(m_storage, nullptr);
        m_engine = std::make_unique<engine_impl::EngineImpl>(m_cache, nullptr);
        for (int i = 0; i < kReceivers; ++i) {
            QObject::connect(m_engine.get(), &Engine::engineEvent,
                             [this](const EngineEvent &event) { m_received += event.type().value(); });
        }
    }

    TextMessageEngine *textMessages() { return m_engine->textMessageEngine(); }
    StorageCache &cache() { return *m_cache; }
    Storage &storage() { return *m_storage; }
    qint64 received() const { return m_received; }

private:
    QTemporaryDir m_folder;
    StorageImpl *m_storage;
    StorageCache *m_cache = nullptr;
    std::unique_ptr<engine_impl::EngineImpl> m_engine;
    qint64 m_received = 0;
};

qint64 userOf(qint64 index)
{
    return 1 + index % kUsers;
}

qint64 roomOf(qint64 index)
{
    return 1 + (index / 7) % kRooms;
}

QString textOf(qint64 index)
{
    return QStringLiteral("message number %1 of the benchmark").arg(index);
}

void BM_CreateNewTextMessage(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchEngine>();
        TextMessageEngine *textMessages = bench->textMessages();
        state.ResumeTiming();
        for (qint64 i = 0; i < kMessagesPerTurn; ++i)
            textMessages->createNewTextMessage(userOf(i), roomOf(i), 0, TextMessageType::Regular,
                                               TextMarkupType::TextPlain, textOf(i), TextMessageProperties());
        StorageBench::runOneTurn();
        state.PauseTiming();
        benchmark::DoNotOptimize(bench->received());
        bench.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMessagesPerTurn);
}
BENCHMARK(BM_CreateNewTextMessage)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_BareCachedTextMessageInsert(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchEngine>();
        TextMessageDao *dao = bench->cache().textMessageDao();
        QList<TextMessage> messages;
        messages.reserve(kMessagesPerTurn);
        for (qint64 i = 0; i < kMessagesPerTurn; ++i) {
            TextMessageProperties properties;
            properties.m_textMessageReadTimestamps.insert(userOf(i), 1000 + i);
            messages.append(TextMessage(dao->nextTextMessageId(), userOf(i), roomOf(i), 0, TextMessageType::Regular,
                                        TextMarkupType::TextPlain, textOf(i), properties, 1000 + i, 1000 + i));
        }
        state.ResumeTiming();
        for (const TextMessage &message : std::as_const(messages))
            dao->insertTextMessage(message);
        StorageBench::runOneTurn();
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMessagesPerTurn);
}
BENCHMARK(BM_BareCachedTextMessageInsert)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Room 1 with the given number of messages, in discussions of one top-level message and its replies, written
// straight through the storage; the room's views are then loaded into the cache as a syncing client would.
void fillRoom(BenchEngine &bench, qint64 count)
{
    TextMessageDao *dao = bench.storage().textMessageDao();
    qint64 parent = 0;
    for (qint64 id = 1; id <= count; ++id) {
        const bool topLevel = (id - 1) % (kRepliesPerDiscussion + 1) == 0;
        if (topLevel)
            parent = id;
        dao->insertTextMessage(TextMessage(id, userOf(id), 1, topLevel ? 0 : parent, TextMessageType::Regular,
                                           TextMarkupType::TextPlain, textOf(id), TextMessageProperties(), id, id));
    }
    StorageBench::runOneTurn();
    TextMessageDao *cached = bench.cache().textMessageDao();
    benchmark::DoNotOptimize(cached->textMessageIdToLastModifiedMap(1));
    benchmark::DoNotOptimize(cached->discussionChartByRoomId(1));
    benchmark::DoNotOptimize(cached->textMessagePageListHash(1, 100));
}

// The replies met again after their parent's deletion are logged; the lines are not what is measured.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
}

void BM_DeleteTextMessagesByRoomId(benchmark::State &state)
{
    const qint64 count = state.range(0);
    const QtMessageHandler previous = qInstallMessageHandler(dropMessage);
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchEngine>();
        fillRoom(*bench, count);
        state.ResumeTiming();
        bench->textMessages()->deleteTextMessagesByRoomId(1);
        StorageBench::runOneTurn();
        state.PauseTiming();
        if (bench->textMessages()->textMessageCount() != 0)
            state.SkipWithError("messages left after the deletion");
        bench.reset();
        state.ResumeTiming();
    }
    qInstallMessageHandler(previous);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DeleteTextMessagesByRoomId)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Prints the goals' figures from the best repetition of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || !run.counters.count("items_per_second"))
                continue;
            QString name = QString::fromStdString(run.run_name.function_name);
            if (!run.run_name.args.empty())
                name += QLatin1Char('/') + QString::fromStdString(run.run_name.args);
            m_rates.insert(name, std::max(m_rates.value(name), double(run.counters.at("items_per_second"))));
        }
    }

    void printGoals() const
    {
        const double created = m_rates.value(QStringLiteral("BM_CreateNewTextMessage"));
        const double bare = m_rates.value(QStringLiteral("BM_BareCachedTextMessageInsert"));
        if (created > 0)
            std::printf("createNewTextMessage: %.0f messages/s (goal: at least 20000)\n", created);
        if (bare > 0)
            std::printf("createNewTextMessage / bare cached insert: %.2f (goal: at least 0.30)\n", created / bare);
        const double rate10k = m_rates.value(QStringLiteral("BM_DeleteTextMessagesByRoomId/10000"));
        const double rate20k = m_rates.value(QStringLiteral("BM_DeleteTextMessagesByRoomId/20000"));
        if (rate10k > 0 && rate20k > 0)
            std::printf("deleteTextMessagesByRoomId, time of 20k / time of 10k: %.2f (goal: at most 2.20)\n",
                        2 * rate10k / rate20k);
    }

private:
    QHash<QString, double> m_rates;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printGoals();
    benchmark::Shutdown();
    return 0;
}
