#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "AttachmentFileStorageOwner.h"
#include "StorageImpl.h"
#include "attachments/Attachment.h"
#include "dao/RoomDao.h"
#include "dao/TextMessageDao.h"
#include "dao/UserDao.h"
#include "impl/EngineImpl.h"
#include "rooms/Room.h"
#include "storage_cache/StorageCache.h"
#include "text_messages/TextMessage.h"
#include "users/User.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace {

constexpr qint64 kUploadSize = 256 << 20;
constexpr int kChunkSize = 1 << 20;

// The server object as the store needs it; progress goes nowhere.
class BenchOwner : public QObject, public AttachmentFileStorageOwner
{
public:
    BenchOwner(const QString &dirPath, Engine *engine)
        : m_dirPath(dirPath)
        , m_engine(engine)
    {
    }
    QString attachmentsDirPath() const override { return m_dirPath; }
    Engine *engine() const override { return m_engine; }
    void sendToRoomMembers(qint64, const client_server_protocol::NetworkMessage &) override {}

private:
    QString m_dirPath;
    Engine *m_engine;
};

// An engine on a fresh database with one message to attach to, and the store of an owner over it.
class Server
{
public:
    Server()
    {
        auto *storage = new StorageImpl(m_folder.filePath(QStringLiteral("b.db")), nullptr);
        auto *cache = StorageCache::create(storage, nullptr);
        m_engine = std::make_unique<engine_impl::EngineImpl>(cache, nullptr);
        cache->userDao()->insertUser(User(1, QStringLiteral("u"), QStringLiteral("x"), UserStatus::Active, false,
                                          UserProperties(), 1, 2));
        cache->roomDao()->insertRoom(Room(10, RoomType::Public, QStringLiteral("r"), RoomProperties(), 1, 2));
        cache->textMessageDao()->insertTextMessage(TextMessage(100, 1, 10, 0, TextMessageType::Regular,
                                                               TextMarkupType::TextPlain, QStringLiteral("t"),
                                                               TextMessageProperties(), 1, 2));
        m_owner = std::make_unique<BenchOwner>(m_folder.filePath(QStringLiteral("attachments")), m_engine.get());
        m_store = AttachmentFileStorage::instance(m_owner.get());
    }
    ~Server()
    {
        m_owner.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void addAttachment(qint64 attachmentId, qint64 fileSize, const QByteArray &checksum)
    {
        m_engine->attachmentEngine()->createAttachment(
            Attachment(attachmentId, 100, 10, AttachmentState::UploadFromClientToServerInProgress,
                       QStringLiteral("f"), fileSize, checksum, AttachmentProperties(), 1, 2));
    }
    AttachmentState state(qint64 attachmentId)
    {
        return m_engine->attachmentEngine()->findAttachmentByAttachmentId(attachmentId).attachmentState();
    }
    QString dirPath() const { return m_folder.path(); }

    QTemporaryDir m_folder;
    std::unique_ptr<engine_impl::EngineImpl> m_engine;
    std::unique_ptr<BenchOwner> m_owner;
    AttachmentFileStorage *m_store = nullptr;
};

QByteArray chunkData()
{
    return QByteArray(kChunkSize, 'c');
}

QByteArray uploadChecksum()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const QByteArray chunk = chunkData();
    for (qint64 done = 0; done < kUploadSize; done += kChunkSize)
        hash.addData(chunk);
    return hash.result();
}

// The writing thread's own time, system time included: under load, the wall clock mostly measures the other
// processes that the scheduler runs in between.
double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Neither side inherits the other's dirty pages: each starts with the previous file removed and the disk quiet.
void settlePageCache()
{
    ::sync();
}

// One upload through the store to a fresh file; the declared size is one byte more than is sent, so that the time
// is the appends alone. Negative on failure.
double appendThroughStore(Server &server, qint64 attachmentId, const QByteArray &chunk)
{
    server.addAttachment(attachmentId, kUploadSize + 1, QByteArray());
    const double start = threadSeconds();
    for (qint64 offset = 0; offset < kUploadSize; offset += kChunkSize) {
        if (server.m_store->appendChunk(attachmentId, offset, chunk, kUploadSize + 1) != AppendAttachmentChunkError::Ok)
            return -1;
    }
    const double seconds = threadSeconds() - start;
    server.m_store->deleteFile(attachmentId);
    return seconds;
}

// The same chunks written and flushed through a plain QFile to a fresh file in the store's directory, which the
// store removes whenever it empties it.
double writeThroughPlainQFile(const QString &path, const QByteArray &chunk)
{
    QDir().mkpath(QFileInfo(path).path());
    double seconds = -1;
    {
        QFile file(path);
        const double start = threadSeconds();
        if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            return -1;
        for (qint64 offset = 0; offset < kUploadSize; offset += kChunkSize) {
            if (file.write(chunk) != chunk.size() || !file.flush())
                return -1;
        }
        seconds = threadSeconds() - start;
    }
    QFile::remove(path);
    return seconds;
}

// Each iteration writes 256 MiB both ways, the first side alternating, so that a disk busy with other work weighs on
// both alike. The time is the store's. "vs_plain" is the plain time over the store's time (1 = as fast, 0.8 = the
// goal): per pair of iterations, one of each order, the geometric mean, so that going first or second cancels out;
// then the median over the pairs.
void BM_AppendChunksAgainstPlainQFile(benchmark::State &state)
{
    Server server;
    const QByteArray chunk = chunkData();
    const QString attachmentsDir = server.dirPath() + QStringLiteral("/attachments");
    std::vector<double> ratios;
    std::vector<double> pairRatios;
    double plainSeconds = 0;
    qint64 attachmentId = 1;
    for (auto _ : state) {
        const bool storeFirst = attachmentId % 2 == 1;
        double store = 0;
        double plain = 0;
        for (int side = 0; side < 2; ++side) {
            settlePageCache();
            if ((side == 0) == storeFirst)
                store = appendThroughStore(server, attachmentId, chunk);
            else
                plain = writeThroughPlainQFile(attachmentsDir + QStringLiteral("/plain%1").arg(attachmentId), chunk);
        }
        if (store <= 0 || plain <= 0) {
            state.SkipWithError("write failed");
            return;
        }
        state.SetIterationTime(store);
        ratios.push_back(plain / store);
        if (ratios.size() % 2 == 0)
            pairRatios.push_back(std::sqrt(ratios[ratios.size() - 2] * ratios.back()));
        plainSeconds += plain;
        ++attachmentId;
    }
    if (pairRatios.empty())
        return;
    std::sort(pairRatios.begin(), pairRatios.end());
    state.counters["vs_plain"] = pairRatios[pairRatios.size() / 2];
    state.counters["vs_plain_min"] = pairRatios.front();
    state.counters["vs_plain_max"] = pairRatios.back();
    state.counters["plain_bytes_per_second"] = double(state.iterations()) * kUploadSize / plainSeconds;
    state.SetBytesProcessed(state.iterations() * kUploadSize);
}

// From the last chunk to state 15: the checksum verification of a warm 256 MiB upload.
void BM_VerifyUpload(benchmark::State &state)
{
    Server server;
    const QByteArray chunk = chunkData();
    const QByteArray checksum = uploadChecksum();
    qint64 attachmentId = 1;
    for (auto _ : state) {
        state.PauseTiming();
        server.addAttachment(attachmentId, kUploadSize, checksum);
        for (qint64 offset = 0; offset + kChunkSize < kUploadSize; offset += kChunkSize)
            server.m_store->appendChunk(attachmentId, offset, chunk, kUploadSize);
        state.ResumeTiming();
        server.m_store->appendChunk(attachmentId, kUploadSize - kChunkSize, chunk, kUploadSize);
        const bool ready = QTest::qWaitFor(
            [&] { return server.state(attachmentId) == AttachmentState::ReadyForDownloadFromServerToClient; }, 120000);
        state.PauseTiming();
        if (!ready) {
            state.SkipWithError("not verified");
            return;
        }
        server.m_store->deleteFile(attachmentId);
        ++attachmentId;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kUploadSize);
}

// Baseline: sha1sum on the same size of file, page cache warm.
void BM_Sha1sumBaseline(benchmark::State &state)
{
    Server server;
    const QString path = server.dirPath() + QStringLiteral("/plain");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("open failed");
            return;
        }
        const QByteArray chunk = chunkData();
        for (qint64 offset = 0; offset < kUploadSize; offset += kChunkSize)
            file.write(chunk);
    }
    for (auto _ : state) {
        QProcess sha1sum;
        sha1sum.start(QStringLiteral("sha1sum"), {path});
        if (!sha1sum.waitForFinished(120000) || sha1sum.exitCode() != 0) {
            state.SkipWithError("sha1sum failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kUploadSize);
}

} // namespace

BENCHMARK(BM_AppendChunksAgainstPlainQFile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(22);
BENCHMARK(BM_VerifyUpload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sha1sumBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
