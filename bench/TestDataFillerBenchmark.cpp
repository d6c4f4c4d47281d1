/*
 * Measures how fast the filler draws private room pairs and creates public rooms, text messages
 * and attachments, and sets the times against simpler baselines or the same step on a larger
 * input. The populator benchmarks build a FillerBench, which fills an engine with users and rooms,
 * puts a server over it and points a filler context at a small JSON configuration; a single
 * populator step is then repeated in the timed loop. The pair benchmarks need no engine and work
 * on a plain set of ids. At the end main prints time ratios, looked up by benchmark name, next to
 * their goals.
 */
#include "BenchMain.h"
#include "EngineBench.h"
#include "TextMessageEngine.h"
#include "dao/TextMessageDao.h"
#include "impl/AttachmentPopulator.h"
#include "impl/PrivateRoomPairDrawer.h"
#include "impl/PublicRoomPopulator.h"
#include "impl/TestDataFillerContext.h"
#include "impl/TextMessagePopulator.h"
#include "server/TorvexServer.h"
#include "server/TorvexServerConfig.h"
#include "text_messages/TextMessage.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <memory>

#include <sys/resource.h>

// The test data filler's slices against the bare work they stand for, in the same run.

using namespace initial_data_filler_impl;

namespace {

// The ids run from 1 to count without gaps; a count of zero gives an empty set.
FlatSet<qint64> userIds(qint64 count)
{
    QList<qint64> ids;
    for (qint64 id = 1; id <= count; ++id)
        ids.append(id);
    return FlatSet<qint64>(ids);
}

// An engine of the given users (and rooms of ten members each), a server over it and a filler context of the
// configuration.
class FillerBench
{
public:
    FillerBench(qint64 users, qint64 rooms, const QByteArray &config, qint64 textMessages = 0)
        : m_engine("test-data-filler")
    {
        m_engine.addUsers(users);
        m_engine.addRooms(rooms);
        for (qint64 roomId = 1; roomId <= rooms; ++roomId) {
            // Room r takes ten consecutive users from 1 + (r * 10) % users, wrapping round at the
            // end: with 100 users, room 2 holds users 21 to 30 and room 10 holds 1 to 10. With
            // fewer than ten users the same member would be added to a room twice.
            for (qint64 member = 0; member < 10; ++member)
                m_engine.addMember(1 + (roomId * 10 + member) % users, roomId);
        }
        // The messages go round the rooms in turn, and the sender is the room's first member by
        // the formula above: with 100 users and 10 rooms, message 1 goes to room 2 from user 21.
        // The number of rooms is a divisor here, so asking for messages needs at least one room.
        for (qint64 id = 1; id <= textMessages; ++id) {
            const qint64 roomId = 1 + id % rooms;
            m_engine.storage().textMessageDao()->insertTextMessage(
                TextMessage(id, 1 + (roomId * 10) % users, roomId, 0, TextMessageType::Regular,
                            TextMarkupType::TextPlain, QStringLiteral("t"), TextMessageProperties(), 1, 1));
        }
        m_engine.startEngine();
        TorvexServerConfig serverConfig;
        serverConfig.m_attachmentsDir = m_dir.filePath(QStringLiteral("attachments"));
        // The server is handed a plain pointer to the engine, so the engine is started first and
        // has to outlive the server.
        m_server = std::make_unique<TorvexServer>(serverConfig, &m_engine.engine(), nullptr);
        QFile texts(m_dir.filePath(QStringLiteral("texts.txt")));
        texts.open(QIODevice::WriteOnly);
        texts.write("a line of text\nanother line\n");
        texts.close();
        QFile file(m_dir.filePath(QStringLiteral("filler.json")));
        file.open(QIODevice::WriteOnly);
        file.write(config);
        // Closing flushes the configuration to disk; the context below is given only the file's
        // name.
        file.close();
        InitialAccountsSettings settings;
        m_context = new TestDataFillerContext(file.fileName(), m_server.get(), settings, &m_random);
    }

    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    TestDataFillerContext *context() { return m_context; }
    Engine &engine() { return m_engine.engine(); }

private:
    // Members are destroyed in reverse order of declaration, so the server goes before the engine
    // it points to, and the directory with the files goes last. Keep this order when adding
    // members.
    QTemporaryDir m_dir;
    EngineBench m_engine;
    std::unique_ptr<TorvexServer> m_server;
    // The fixed seed makes the generator yield the same sequence for each new bench, which keeps
    // runs comparable.
    QRandomGenerator m_random{7};
    // Owned by the server.
    TestDataFillerContext *m_context = nullptr;
};

} // namespace

// The drawer is built inside the timed loop, so its set-up counts too. Asking for 1999 rooms per
// user covers every other user, which makes 2000 * 1999 / 2 = 1,999,000 pairs an iteration. The
// generator stays outside the loop and is not reseeded between iterations.
static void BM_DrawEveryPairOf2000(benchmark::State &state)
{
    const FlatSet<qint64> ids = userIds(2000);
    QRandomGenerator random(1);
    for (auto _ : state) {
        PrivateRoomPairDrawer drawer(ids, 1999, &random);
        while (drawer.remaining() > 0)
            benchmark::DoNotOptimize(drawer.next());
    }
}
BENCHMARK(BM_DrawEveryPairOf2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The process's peak resident set after drawing the first million pairs for 7,000 users, and then for 70,000,
// each asking for a room for every pair: the pairs are never listed, so the peak hardly grows.
static void BM_PairDrawerPeakMemory70000Vs7000Users(benchmark::State &state)
{
    // ru_maxrss is a high-water mark of the whole process, which does not fall when memory is
    // freed. Linux counts it in kilobytes, hence the factor of 1024.
    const auto peakResidentBytes = [] {
        struct rusage usage = {};
        getrusage(RUSAGE_SELF, &usage);
        return double(usage.ru_maxrss) * 1024;
    };
    const auto drawFirstMillion = [](qint64 users) {
        const FlatSet<qint64> ids = userIds(users);
        QRandomGenerator random(2);
        PrivateRoomPairDrawer drawer(ids, qint32(users), &random);
        // The cap ends the loop for both sizes used below, as even 7000 users have 7000 * 6999 / 2
        // = 24,496,500 pairs. Both sizes therefore do the same number of draws, and only the
        // number of users differs.
        for (int i = 0; i < 1000000 && drawer.remaining() > 0; ++i)
            benchmark::DoNotOptimize(drawer.next());
    };
    double peakAt7000 = 0;
    double peakAt70000 = 0;
    for (auto _ : state) {
        // The smaller set has to come first: as the peak never falls, the reverse order would give
        // a ratio of about 1 whatever the drawer used.
        drawFirstMillion(7000);
        peakAt7000 = peakResidentBytes();
        drawFirstMillion(70000);
        peakAt70000 = peakResidentBytes();
    }
    state.counters["peak_bytes_7000_users"] = peakAt7000;
    state.counters["peak_bytes_70000_users"] = peakAt70000;
    state.counters["peak_70000_vs_7000"] = peakAt70000 / peakAt7000;
}
// A second iteration would begin with the peak of 70,000 users already reached, so the count is
// fixed at one. Registration before the listing benchmark matters as well, since that one's list
// of pairs would raise the peak beforehand.
BENCHMARK(BM_PairDrawerPeakMemory70000Vs7000Users)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: every pair listed, nothing drawn.
static void BM_EnumerateEveryPairOf2000(benchmark::State &state)
{
    const FlatSet<qint64> ids = userIds(2000);
    for (auto _ : state) {
        QList<UserIdPair> pairs;
        // Reserving n * (n - 1) / 2 entries up front keeps reallocation out of the baseline.
        pairs.reserve(ids.size() * (ids.size() - 1) / 2);
        for (qsizetype i = 0; i < ids.size(); ++i) {
            // Starting at i + 1 gives each unordered pair once and no user paired with itself: ids
            // 1, 2, 3 give (1,2), (1,3) and (2,3).
            for (qsizetype j = i + 1; j < ids.size(); ++j)
                pairs.append({ids.at(i), ids.at(j)});
        }
        benchmark::DoNotOptimize(pairs);
    }
}
BENCHMARK(BM_EnumerateEveryPairOf2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One public room of 20 members drawn from all users; the users are read once, before the rooms.
static void BM_CreatePublicRoom(benchmark::State &state)
{
    // Equal minimum and maximum fix the room at 20 members, so the two runs differ only in the
    // number of users to draw from. The bench itself starts without rooms.
    FillerBench bench(state.range(0), 0,
                      R"({"min_users_in_public_room": 20, "max_users_in_public_room": 20,
                          "total_number_of_public_rooms": 1})");
    // The populator is allocated with new and not deleted here, because
    // startAndDeleteLaterWhenDone takes over its lifetime. The start stays outside the timed loop,
    // so the single read of the users is not measured.
    auto *populator = new PublicRoomPopulator(bench.context());
    populator->startAndDeleteLaterWhenDone();
    for (auto _ : state)
        populator->createPublicRoom(QStringLiteral("Room"));
}
BENCHMARK(BM_CreatePublicRoom)->Arg(100000)->Arg(200000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One generated text message in rooms of ten members: drawn times, read marks, sender, thread and issue.
static void BM_CreateTextMessage(benchmark::State &state)
{
    FillerBench bench(1000, 100, R"({"texts_dirs": [""], "total_number_of_text_messages": 100000000})");
    auto *populator = new TextMessagePopulator(bench.context());
    populator->startAndDeleteLaterWhenDone();
    for (auto _ : state)
        populator->createTextMessage(QStringLiteral("a line of text"));
}
BENCHMARK(BM_CreateTextMessage)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The baseline: the same engine calls on the same messages, built beforehand; the id the build took is asked
// for once more, as the build's engine call.
static void BM_CreatePrebuiltTextMessage(benchmark::State &state)
{
    FillerBench bench(1000, 100, R"({"texts_dirs": [""], "total_number_of_text_messages": 100000000})");
    auto *populator = new TextMessagePopulator(bench.context());
    populator->startAndDeleteLaterWhenDone();
    TextMessageEngine *textMessages = bench.engine().textMessageEngine();
    for (auto _ : state) {
        state.PauseTiming();
        // Building draws the random parts of the message, which is the work this baseline leaves
        // out, so it runs with the clock stopped.
        const TextMessage message = populator->buildTextMessage(QStringLiteral("a line of text"));
        state.ResumeTiming();
        // The returned id is only consumed; the message keeps the one it got when it was built.
        benchmark::DoNotOptimize(textMessages->nextTextMessageId());
        textMessages->createTextMessage(message);
    }
}
BENCHMARK(BM_CreatePrebuiltTextMessage)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One attachment pass as the populator makes it: a random message of a random room, then one file attached.
static void BM_AttachmentPass(benchmark::State &state)
{
    FillerBench bench(100, 10, R"({"attachments_dirs": ["files"], "total_number_of_attachments": 1000000000})",
                      state.range(0));
    // QFile does not create missing directories, so the folder named in the configuration has to
    // exist before the file is opened.
    QDir().mkpath(bench.filePath(QStringLiteral("files")));
    QFile file(bench.filePath(QStringLiteral("files/a.bin")));
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(4096, 'a'));
    file.close();
    // This populator is never started, only its two steps are called, so it can live on the stack,
    // unlike those above.
    AttachmentPopulator populator(bench.context());
    const QFileInfo attachment(file.fileName());
    for (auto _ : state) {
        // A failed pass marks the benchmark as failed, so that quick failures are not reported as
        // a good time.
        if (!populator.createAttachment(populator.randomTextMessageId(), attachment))
            state.SkipWithError("no attachment made");
    }
}
BENCHMARK(BM_AttachmentPass)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The lambda below holds the reporter by reference, so it has to live until run returns.
    bench_main::BestRunReporter reporter;
    bench_main::RunOptions options;
    options.dropDebugLines = true;
    options.reporter = &reporter;
    options.printFigures = [&reporter] {
        reporter.printTimeRatio("Every pair of 2000 users / listing them", "BM_BuildRelationGraphEveryPairOf2000/real_time",
                                "BM_EnumerateEveryPairOf2000/real_time", "at most 2");
        // The lookup needs the full registered name: the function, then the argument if there is
        // one, then the real_time suffix that UseRealTime adds. The users double here, so a goal
        // of 2.2 allows linear growth plus a tenth.
        reporter.printTimeRatio("A public room among 200k users / among 100k", "BM_CreatePublicRoom/200000/real_time",
                                "BM_CreatePublicRoom/100000/real_time", "at most 2.2");
        reporter.printTimeRatio("An attachment pass among 100k messages / among 1k", "BM_AttachmentPass/100000/real_time",
                                "BM_AttachmentPass/1000/real_time", "about 1 (independent of the messages)");
        // The limit on time and the rate in brackets are the same goal, as 1 / 1.25 = 0.8.
        reporter.printTimeRatio("A generated text message / the engine call on a prebuilt one",
                                "BM_CreateTextMessage/real_time", "BM_CreatePrebuiltTextMessage/real_time",
                                "at most 1.25 (a rate of at least 0.8)");
    };
    return bench_main::run(argc, argv, options);
}
