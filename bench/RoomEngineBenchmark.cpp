#include "RoomEngine.h"
#include "StorageImpl.h"
#include "dao/AttachmentDao.h"
#include "dao/AttachmentUploadTaskDao.h"
#include "dao/RoomDao.h"
#include "dao/TextMessageDao.h"
#include "dao/UserDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "impl/EngineImpl.h"
#include "rooms/Room.h"
#include "storage_cache/StorageCache.h"
#include "text_messages/TextMessage.h"
#include "users/User.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <memory>

// The room cascades over a room of n messages: every fifth one top-level with a discussion of the four after it,
// every second one with an attachment, every tenth attachment with an upload task. Time for 2n against n shows
// whether a cascade is linear.

namespace {

constexpr qint64 kRoomId = 1;
constexpr qint64 kRepliesPerDiscussion = 4;

// A fresh database with two members of one room, its messages, attachments and tasks, then the cache and the
// engine over it; the whole run is one turn.
class BenchRoom
{
public:
    explicit BenchRoom(qint64 messageCount)
        : m_folder(QDir::tempPath() + QStringLiteral("/room-bench-XXXXXX"))
        , m_storage(new StorageImpl(m_folder.filePath(QStringLiteral("bench.db")), nullptr))
    {
        for (qint64 userId = 1; userId <= 2; ++userId) {
            m_storage->userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId), QStringLiteral("x"),
                                                 UserStatus::Active, false, UserProperties(), 1, 2));
        }
        m_storage->roomDao()->insertRoom(
            Room(kRoomId, RoomType::Public, QStringLiteral("r"), RoomProperties(), 1, 2));
        for (qint64 userId = 1; userId <= 2; ++userId) {
            m_storage->userToRoomRelationDao()->insertUserToRoomRelation(
                UserToRoomRelation(userId, kRoomId, UserToRoomRelationProperties()));
        }
        qint64 parentId = 0;
        for (qint64 id = 1; id <= messageCount; ++id) {
            const bool isTopLevel = (id - 1) % (kRepliesPerDiscussion + 1) == 0;
            if (isTopLevel)
                parentId = id;
            m_storage->textMessageDao()->insertTextMessage(
                TextMessage(id, 1 + id % 2, kRoomId, isTopLevel ? 0 : parentId, TextMessageType::Regular,
                            TextMarkupType::TextPlain, QStringLiteral("text"), TextMessageProperties(), id, id));
            if (id % 2 == 0) {
                m_storage->attachmentDao()->insertAttachment(
                    Attachment(id, id, kRoomId, AttachmentState::ReadyForDownloadFromServerToClient,
                               QStringLiteral("f"), 3, QByteArray(), AttachmentProperties(), id, id));
            }
            if (id % 20 == 0) {
                m_storage->attachmentUploadTaskDao()->insertAttachmentUploadTask(
                    AttachmentUploadTask(id, QStringLiteral("/u"), AttachmentUploadTaskState::Active));
            }
        }
        m_cache = StorageCache::create(m_storage, nullptr);
        m_engine = std::make_unique<engine_impl::EngineImpl>(m_cache, nullptr);
    }

    RoomEngine *rooms() { return m_engine->roomEngine(); }

private:
    QTemporaryDir m_folder;
    StorageImpl *m_storage;
    StorageCache *m_cache = nullptr;
    std::unique_ptr<engine_impl::EngineImpl> m_engine;
};

template <typename Operation>
void measureOnFreshRoom(benchmark::State &state, Operation operation)
{
    const qint64 count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto room = std::make_unique<BenchRoom>(count);
        state.ResumeTiming();
        operation(room->rooms());
        state.PauseTiming();
        room.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ClearChatHistory(benchmark::State &state)
{
    measureOnFreshRoom(state, [](RoomEngine *rooms) {
        rooms->clearChatHistory(kRoomId, TimeRange(0, std::numeric_limits<qint64>::max()));
    });
}
BENCHMARK(BM_ClearChatHistory)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteRoom(benchmark::State &state)
{
    measureOnFreshRoom(state, [](RoomEngine *rooms) { rooms->deleteRoom(kRoomId); });
}
BENCHMARK(BM_DeleteRoom)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Prints, per cascade, the time of 2n messages as a multiple of the time of n.
class GrowthReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || !run.counters.count("items_per_second"))
                continue;
            const QString name = QString::fromStdString(run.run_name.function_name) + QLatin1Char('/')
                + QString::fromStdString(run.run_name.args);
            m_rates.insert(name, std::max(m_rates.value(name), double(run.counters.at("items_per_second"))));
        }
    }

    void printGrowth(const char *what, const char *function, const char *goal) const
    {
        const double rate10k = m_rates.value(QStringLiteral("%1/10000").arg(QLatin1String(function)));
        const double rate20k = m_rates.value(QStringLiteral("%1/20000").arg(QLatin1String(function)));
        if (rate10k > 0 && rate20k > 0)
            std::printf("%s, time of 20k / time of 10k: %.2f (goal: %s)\n", what, 2 * rate10k / rate20k, goal);
    }

private:
    QHash<QString, double> m_rates;
};

// The cascades' progress lines would bury the figures.
void dropDebugLines(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(dropDebugLines);
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printGrowth("clearChatHistory of the whole room", "BM_ClearChatHistory", "at most 2.20");
    reporter.printGrowth("deleteRoom", "BM_DeleteRoom", "linear");
    benchmark::Shutdown();
    return 0;
}
