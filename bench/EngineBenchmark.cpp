/*
 * Times engine calls next to a baseline that does the bare work through the cache's DAOs or value
 * types, so that the difference is the engine's own cost. The benchmarks that change rows start
 * from a fresh BenchEngine, while the two page benchmarks share one large, read-only data set. Two
 * deletion benchmarks have no baseline: they run at two sizes to show how the time grows. After
 * the runs, main prints the ratios and growth figures beside their goals, then drops the shared
 * data set.
 */
#include "AttachmentEngine.h"
#include "BenchMain.h"
#include "EngineBench.h"
#include "AttachmentUploadTaskEngine.h"
#include "LocalDataItemEngine.h"
#include "ServerPropertyEngine.h"
#include "UserToRoomRelationEngine.h"
#include "dao/AttachmentDao.h"
#include "dao/AttachmentUploadTaskDao.h"
#include "dao/RoomDao.h"
#include "dao/ServerPropertyDao.h"
#include "dao/TextMessageDao.h"
#include "dao/UserDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "events/RoomUpdatedEngineEvent.h"
#include "rooms/Room.h"
#include "text_messages/TextMessage.h"
#include "users/User.h"


#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

// The engine's own cost over the storage cache: event delivery, the savepoint pair around a write, and a
// getter of a row already cached, each against the bare work in the same run.

namespace {

constexpr int kReceivers = 10;
constexpr qint64 kUsers = 400;
constexpr qint64 kRooms = 400;
// Both insert benchmarks use this count, so their tables reach the same size. It must stay within
// kUsers * kRooms = 160,000, because index 160,000 would name room 401, which is never added.
constexpr int kInsertsPerRun = 40'000;

// A storage with users and rooms, a cache and an engine with ten receivers.
class BenchEngine : public EngineBench
{
public:
    BenchEngine()
        : EngineBench("engine")
    {
        // Users and rooms go directly into the storage, so they have to be added before
        // startEngine puts the cache and the engine over it.
        addUsers(kUsers);
        addRooms(kRooms);
        startEngine(kReceivers);
    }
};

// Maps consecutive indexes to distinct pairs, filling one room after another: index 0 is user 1 in
// room 1, 399 is user 400 in room 1, and 400 is user 1 in room 2. The 40,000 inserts of a run
// therefore fill the first 100 rooms.
UserToRoomRelation relationNumber(qint64 index)
{
    return UserToRoomRelation(1 + index % kUsers, 1 + index / kUsers, UserToRoomRelationProperties());
}

void BM_EventToTenReceivers(benchmark::State &state)
{
    BenchEngine bench;
    // Built once outside the loop, so that only the delivery is timed.
    const RoomUpdatedEngineEvent event(7);
    for (auto _ : state)
        bench.engine().emitEngineEvent(event);
    benchmark::DoNotOptimize(bench.received());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventToTenReceivers);

void BM_CreateUserToRoomRelation(benchmark::State &state)
{
    BenchEngine bench;
    UserToRoomRelationEngine *relations = bench.engine().userToRoomRelationEngine();
    qint64 index = 0;
    for (auto _ : state)
        relations->createUserToRoomRelation(relationNumber(index++));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CreateUserToRoomRelation)->Iterations(kInsertsPerRun)->Repetitions(3);

// The baseline for BM_CreateUserToRoomRelation: the same pairs in the same order on an equally
// fresh engine, but inserted through the cache's DAO without passing through the engine.
void BM_BareCachedRelationInsert(benchmark::State &state)
{
    BenchEngine bench;
    UserToRoomRelationDao *dao = bench.cache().userToRoomRelationDao();
    qint64 index = 0;
    for (auto _ : state)
        dao->insertUserToRoomRelation(relationNumber(index++));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareCachedRelationInsert)->Iterations(kInsertsPerRun)->Repetitions(3);

// Both SMTP benchmarks use this one object, so the getter and the bare parse work on the same
// options. As a local static it is built on first use.
const SmtpServerOptions &storedSmtpOptions()
{
    static const SmtpServerOptions options(QStringLiteral("smtp.example.org"), 587, QStringLiteral("mailer"),
                                           QStringLiteral("password"), QStringLiteral("noreply@example.org"),
                                           QStringLiteral("Torvex"), false, false);
    return options;
}

void BM_SmtpOptionsGetterOnCachedRow(benchmark::State &state)
{
    BenchEngine bench;
    ServerPropertyEngine *properties = bench.engine().serverPropertyEngine();
    properties->setSmtpServerOptions(storedSmtpOptions());
    // The first read is left untimed, so that the loop measures repeated reads only.
    properties->smtpServerOptions();
    for (auto _ : state)
        benchmark::DoNotOptimize(properties->smtpServerOptions());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SmtpOptionsGetterOnCachedRow);

void BM_SmtpOptionsFromByteArray(benchmark::State &state)
{
    // Serialized once before the loop, so that the baseline times parsing alone.
    const QByteArray bytes = storedSmtpOptions().toByteArray();
    for (auto _ : state)
        benchmark::DoNotOptimize(SmtpServerOptions::fromByteArray(bytes));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SmtpOptionsFromByteArray);

// Rows of the attachment benchmarks: one room of text messages, each with one attachment.
void addAttachments(Storage &storage, qint64 count)
{
    // A message and its attachment share an id, and ids run from 1 to count without gaps. The
    // deletion and state benchmarks rely on this to address rows by counting.
    for (qint64 id = 1; id <= count; ++id) {
        storage.textMessageDao()->insertTextMessage(TextMessage(id, 1, 1, 0, TextMessageType::Regular,
                                                                TextMarkupType::TextPlain, QStringLiteral("t"),
                                                                TextMessageProperties(), 1, 2));
        storage.attachmentDao()->insertAttachment(Attachment(id, id, 1, AttachmentState::Initial, QStringLiteral("f"),
                                                             10, QByteArray(), AttachmentProperties(), 1, 2));
    }
}

// One room of 100k attachments, built once and read by both pages benchmarks: the engine's pages and the
// baseline's come from the same held map. Dropped while the application object still exists.
std::unique_ptr<BenchEngine> s_pagesBench;

// Builds the data set on the first call and returns the same one afterwards. The library may enter
// a benchmark function several times, for repetitions and to settle the iteration count, and
// 100,000 rows would otherwise be inserted each time. Callers fetch it before their timed loop, so
// the build is not measured.
BenchEngine &pagesBench()
{
    if (!s_pagesBench) {
        s_pagesBench = std::make_unique<BenchEngine>();
        addAttachments(s_pagesBench->storage(), 100'000);
        // Loads the map into the cache, so that no timed call reads it from the database.
        s_pagesBench->engine().attachmentEngine()->attachmentPages(1, 100);
    }
    return *s_pagesBench;
}

void BM_AttachmentPages(benchmark::State &state)
{
    AttachmentEngine *attachments = pagesBench().engine().attachmentEngine();
    for (auto _ : state)
        benchmark::DoNotOptimize(attachments->attachmentPages(1, 100));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AttachmentPages)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

void BM_PagesOfTheSameMap(benchmark::State &state)
{
    // The map is fetched once, so the loop times only the cutting into pages: 100,000 entries at
    // 100 a page make 1,000 pages. BM_AttachmentPages asks the engine anew on each iteration.
    const EntityIdToLastModifiedMap map = pagesBench().cache().attachmentDao()->attachmentIdToLastModifiedMap(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.toEntityPageList(100));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PagesOfTheSameMap)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

// Times one deletion an iteration on a fresh engine holding count attachments, each with an upload task;
// prepare(engine, count) runs untimed and returns the deletion.
template <typename Prepare>
void timeDeletionOnFreshEngine(benchmark::State &state, Prepare prepare)
{
    const qint64 count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchEngine>();
        addAttachments(bench->storage(), count);
        for (qint64 id = 1; id <= count; ++id)
            bench->storage().attachmentUploadTaskDao()->insertAttachmentUploadTask(
                AttachmentUploadTask(id, QStringLiteral("/u"), AttachmentUploadTaskState::Active));
        // The returned callable holds a raw pointer into this engine, so it must not be called
        // after the reset below.
        const auto deletion = prepare(bench->engine(), count);
        state.ResumeTiming();
        deletion();
        state.PauseTiming();
        // Destroyed while the clock is stopped, so that tearing down the engine and its database
        // does not count as deletion time.
        bench.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// t tasks and k = t ids, half of them without a task.
void BM_DeleteUploadTasksByAttachmentIds(benchmark::State &state)
{
    timeDeletionOnFreshEngine(state, [](engine_impl::EngineImpl &engine, qint64 count) {
        QList<qint64> ids;
        // Takes every second id downwards, so for 10,000 these are 10,000, 9,998 and so on to 2:
        // 5,000 ids that have a task, in descending order.
        for (qint64 id = count; id >= 1; id -= 2)
            ids.append(id);
        // Fills the list up to count with ids past the last attachment, which have no task: 10,001
        // to 15,000 for a count of 10,000.
        for (qint64 id = count + 1; ids.size() < count; ++id)
            ids.append(id);
        // The list is captured by value because the callable outlives this function's local
        // variable.
        return [tasks = engine.attachmentUploadTaskEngine(), ids] {
            tasks->deleteAttachmentUploadTasksByAttachmentIds(ids);
        };
    });
}
// The second size is twice the first, so linear work takes about 2 times as long and quadratic
// work about 4 times. The goal printed in main, at most 2.30, tells the two apart.
BENCHMARK(BM_DeleteUploadTasksByAttachmentIds)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->Repetitions(3);

// The whole room of n attachments, each with an upload task, deleted as one range.
void BM_DeleteAttachmentsByRoomIdAndIdRange(benchmark::State &state)
{
    timeDeletionOnFreshEngine(state, [](engine_impl::EngineImpl &engine, qint64 count) {
        return [attachments = engine.attachmentEngine(), count] {
            attachments->deleteAttachmentsByRoomIdAndIdRange(1, EntityIdRange(1, count));
        };
    });
}
BENCHMARK(BM_DeleteAttachmentsByRoomIdAndIdRange)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(3);

// Serves both as the number of rows and as the fixed iteration count, so each iteration finds an
// attachment that has not been changed yet. More iterations than rows would run past the last
// attachment.
constexpr qint64 kStateChanges = 20'000;

void BM_SetAttachmentState(benchmark::State &state)
{
    BenchEngine bench;
    addAttachments(bench.storage(), kStateChanges);
    AttachmentEngine *attachments = bench.engine().attachmentEngine();
    // One change per attachment, each from the state it was created in.
    qint64 attachmentId = 0;
    for (auto _ : state)
        attachments->setAttachmentState(++attachmentId, AttachmentState::UploadFromClientToServerInProgress);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetAttachmentState)->Iterations(kStateChanges)->Repetitions(3);

// The baseline for BM_SetAttachmentState: it writes the same new state to the same rows, but hands
// the cache's DAO a complete Attachment. Building that object is inside the loop and counts as
// part of the bare cost.
void BM_BareCachedAttachmentUpdate(benchmark::State &state)
{
    BenchEngine bench;
    addAttachments(bench.storage(), kStateChanges);
    AttachmentDao *dao = bench.cache().attachmentDao();
    qint64 attachmentId = 0;
    for (auto _ : state) {
        ++attachmentId;
        dao->updateAttachment(Attachment(attachmentId, attachmentId, 1,
                                         AttachmentState::UploadFromClientToServerInProgress, QStringLiteral("f"), 10,
                                         QByteArray(), AttachmentProperties(), 1, attachmentId));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareCachedAttachmentUpdate)->Iterations(kStateChanges)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    // The reporter is captured by reference and outlives the call to run. The shutdown hook
    // releases the shared page data there, since a static's own destructor would run only after
    // main has returned.
    return bench_main::run(argc, argv, {.reporter = &reporter, .printFigures = [&reporter] {
        // The ratios divide the engine's rate by the baseline's, so a goal of at least 0.40 lets
        // the engine call take up to 2.5 times as long as the bare work.
        reporter.printRateRatio("createUserToRoomRelation / bare cached insert", "BM_CreateUserToRoomRelation",
                                "BM_BareCachedRelationInsert", "at least 0.40");
        reporter.printRateRatio("smtpServerOptions getter / fromByteArray", "BM_SmtpOptionsGetterOnCachedRow",
                                "BM_SmtpOptionsFromByteArray", "at least 0.80");
        reporter.printRateRatio("attachmentPages / toEntityPageList of the same map", "BM_AttachmentPages",
                                "BM_PagesOfTheSameMap", "at least 0.90");
        reporter.printRateRatio("setAttachmentState / bare attachment update", "BM_SetAttachmentState",
                                "BM_BareCachedAttachmentUpdate", "at least 0.40");
        reporter.printGrowth("task deletion by ids", "BM_DeleteUploadTasksByAttachmentIds", "at most 2.30");
        reporter.printGrowth("attachment deletion by room and id range", "BM_DeleteAttachmentsByRoomIdAndIdRange",
                             "at most 2.30");
        const double eventRate = reporter.rate("BM_EventToTenReceivers");
        // The rate is in events per second, so 2,000,000 would print as 0.500 us. The check above
        // prevents a division by zero when there is no rate.
        if (eventRate > 0)
            std::printf("one event to ten receivers: %.3f us (goal: under 1 us)\n", 1e6 / eventRate);
    }, .shutdown = [] { s_pagesBench.reset(); }});
}
