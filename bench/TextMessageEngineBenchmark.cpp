#include "BenchMain.h"
#include "EngineBench.h"
#include "TextMessageEngine.h"
#include "dao/TextMessageDao.h"
#include "text_messages/TextMessage.h"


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
class BenchEngine : public EngineBench
{
public:
    BenchEngine()
        : EngineBench("text-message-engine")
    {
        addUsers(kUsers);
        for (qint64 roomId = 1; roomId <= kRooms; ++roomId) {
            addRoom(roomId);
            for (qint64 userId = 1; userId <= kUsers; ++userId)
                addMember(userId, roomId);
        }
        StorageBench::runOneTurn();
        startEngine(kReceivers);
    }

    TextMessageEngine *textMessages() { return engine().textMessageEngine(); }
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
BENCHMARK(BM_DeleteTextMessagesByRoomId)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run(argc, argv, {.reporter = &reporter, .printFigures = [&reporter] {
        const double created = reporter.rate("BM_CreateNewTextMessage");
        const double bare = reporter.rate("BM_BareCachedTextMessageInsert");
        if (created > 0)
            std::printf("createNewTextMessage: %.0f messages/s (goal: at least 20000)\n", created);
        if (bare > 0)
            std::printf("createNewTextMessage / bare cached insert: %.2f (goal: at least 0.30)\n", created / bare);
        reporter.printGrowth("deleteTextMessagesByRoomId", "BM_DeleteTextMessagesByRoomId", "at most 2.20");
    }});
}
