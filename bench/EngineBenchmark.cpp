#include "LocalDataItemEngine.h"
#include "ServerPropertyEngine.h"
#include "StorageImpl.h"
#include "UserToRoomRelationEngine.h"
#include "dao/RoomDao.h"
#include "dao/ServerPropertyDao.h"
#include "dao/UserDao.h"
#include "events/RoomUpdatedEngineEvent.h"
#include "impl/EngineImpl.h"
#include "rooms/Room.h"
#include "storage_cache/ServerPropertyCache.h"
#include "storage_cache/StorageCache.h"
#include "storage_cache/UserToRoomRelationCache.h"
#include "users/User.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

// The engine's own cost over the storage cache: event delivery, the savepoint pair around a write, and a
// getter of a row already cached, each against the bare work in the same run.

namespace {

constexpr int kReceivers = 10;
constexpr qint64 kUsers = 400;
constexpr qint64 kRooms = 400;
constexpr int kInsertsPerRun = 40'000;

// A cache in front of the two tables measured here; the others are passed through.
class BenchStorageCache : public StorageCache
{
public:
    explicit BenchStorageCache(Storage *storage)
        : StorageCache(nullptr)
        , m_storage(storage)
        , m_relations(storage->userToRoomRelationDao())
        , m_properties(storage->serverPropertyDao())
    {
    }

    UserDao *userDao() override { return m_storage->userDao(); }
    UserPictureDao *userPictureDao() override { return m_storage->userPictureDao(); }
    RoomDao *roomDao() override { return m_storage->roomDao(); }
    UserToRoomRelationDao *userToRoomRelationDao() override { return &m_relations; }
    TextMessageDao *textMessageDao() override { return m_storage->textMessageDao(); }
    AttachmentDao *attachmentDao() override { return m_storage->attachmentDao(); }
    AttachmentUploadTaskDao *attachmentUploadTaskDao() override { return m_storage->attachmentUploadTaskDao(); }
    AttachmentDownloadTaskDao *attachmentDownloadTaskDao() override { return m_storage->attachmentDownloadTaskDao(); }
    LocalDataItemDao *localDataItemDao() override { return m_storage->localDataItemDao(); }
    ServerPropertyDao *serverPropertyDao() override { return &m_properties; }
    UserSessionSnapshotDao *userSessionSnapshotDao() override { return m_storage->userSessionSnapshotDao(); }
    const QString &databaseFilePathName() const override { return m_storage->databaseFilePathName(); }
    void openSavepoint() override { m_storage->openSavepoint(); }
    void releaseSavepoint() override { m_storage->releaseSavepoint(); }
    void rollBackToSavepoint() override { m_storage->rollBackToSavepoint(); }
    void clearCaches() override
    {
        m_relations.clear();
        m_properties.clear();
    }
    QString toString() const override { return QStringLiteral("BenchStorageCache[]"); }
    void saveToLocalDataItem() override {}
    UserLookup *userLookup() override { return nullptr; }

private:
    Storage *m_storage;
    storage_cache_impl::UserToRoomRelationCache m_relations;
    storage_cache_impl::ServerPropertyCache m_properties;
};

// A storage with users and rooms, a cache and an engine with ten receivers; the whole run is one turn, so
// every write shares one transaction.
class BenchEngine
{
public:
    BenchEngine()
        : m_folder(QDir::tempPath() + QStringLiteral("/engine-bench-XXXXXX"))
        , m_storage(m_folder.filePath(QStringLiteral("bench.db")), nullptr)
    {
        for (qint64 userId = 1; userId <= kUsers; ++userId)
            m_storage.userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId), QStringLiteral("x"),
                                                 UserStatus::Active, false, UserProperties(), 1, 2));
        for (qint64 roomId = 1; roomId <= kRooms; ++roomId)
            m_storage.roomDao()->insertRoom(
                Room(roomId, RoomType::Public, QStringLiteral("r"), RoomProperties(), 1, 2));
        m_cache = new BenchStorageCache(&m_storage);
        m_engine = std::make_unique<engine_impl::EngineImpl>(m_cache, nullptr);
        for (int i = 0; i < kReceivers; ++i) {
            QObject::connect(m_engine.get(), &Engine::engineEvent, [this](const EngineEvent &event) {
                m_received += event.type().value();
            });
        }
    }

    engine_impl::EngineImpl &engine() { return *m_engine; }
    StorageCache &cache() { return *m_cache; }
    qint64 received() const { return m_received; }

private:
    QTemporaryDir m_folder;
    StorageImpl m_storage;
    BenchStorageCache *m_cache = nullptr;
    std::unique_ptr<engine_impl::EngineImpl> m_engine;
    qint64 m_received = 0;
};

UserToRoomRelation relationNumber(qint64 index)
{
    return UserToRoomRelation(1 + index % kUsers, 1 + index / kUsers, UserToRoomRelationProperties());
}

void BM_EventToTenReceivers(benchmark::State &state)
{
    BenchEngine bench;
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
    properties->smtpServerOptions();
    for (auto _ : state)
        benchmark::DoNotOptimize(properties->smtpServerOptions());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SmtpOptionsGetterOnCachedRow);

void BM_SmtpOptionsFromByteArray(benchmark::State &state)
{
    const QByteArray bytes = storedSmtpOptions().toByteArray();
    for (auto _ : state)
        benchmark::DoNotOptimize(SmtpServerOptions::fromByteArray(bytes));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SmtpOptionsFromByteArray);

// Prints each measured rate as a share of its baseline's, from the best repetition of each.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || !run.counters.count("items_per_second"))
                continue;
            const QString name = QString::fromStdString(run.run_name.function_name);
            m_rates.insert(name, std::max(m_rates.value(name), double(run.counters.at("items_per_second"))));
        }
    }

    void printRatios() const
    {
        printRatio("createUserToRoomRelation / bare cached insert", "BM_CreateUserToRoomRelation",
                   "BM_BareCachedRelationInsert", "at least 0.40");
        printRatio("smtpServerOptions getter / fromByteArray", "BM_SmtpOptionsGetterOnCachedRow",
                   "BM_SmtpOptionsFromByteArray", "at least 0.80");
        const double eventRate = m_rates.value(QStringLiteral("BM_EventToTenReceivers"));
        if (eventRate > 0)
            std::printf("one event to ten receivers: %.3f us (goal: under 1 us)\n", 1e6 / eventRate);
    }

private:
    void printRatio(const char *what, const char *measured, const char *baseline, const char *goal) const
    {
        const double measuredRate = m_rates.value(QString::fromLatin1(measured));
        const double baselineRate = m_rates.value(QString::fromLatin1(baseline));
        if (baselineRate > 0)
            std::printf("%s: %.2f (goal: %s)\n", what, measuredRate / baselineRate, goal);
    }

    QHash<QString, double> m_rates;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
