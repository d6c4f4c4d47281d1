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
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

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

// The declared size is one byte more than is sent, so that the measurement is the appends alone.
void BM_AppendChunks(benchmark::State &state)
{
    Server server;
    const QByteArray chunk = chunkData();
    qint64 attachmentId = 1;
    for (auto _ : state) {
        state.PauseTiming();
        server.addAttachment(attachmentId, kUploadSize + 1, QByteArray());
        state.ResumeTiming();
        for (qint64 offset = 0; offset < kUploadSize; offset += kChunkSize) {
            const AppendAttachmentChunkError result =
                server.m_store->appendChunk(attachmentId, offset, chunk, kUploadSize + 1);
            if (result != AppendAttachmentChunkError::Ok) {
                state.SkipWithError("append failed");
                return;
            }
        }
        state.PauseTiming();
        server.m_store->deleteFile(attachmentId);
        ++attachmentId;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kUploadSize);
}

// Baseline: the same chunks written and flushed through a plain QFile, fresh file, same directory.
void BM_PlainQFileBaseline(benchmark::State &state)
{
    Server server;
    const QByteArray chunk = chunkData();
    QDir().mkpath(server.dirPath() + QStringLiteral("/attachments"));
    const QString path = server.dirPath() + QStringLiteral("/attachments/plain");
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
            state.SkipWithError("open failed");
            return;
        }
        for (qint64 offset = 0; offset < kUploadSize; offset += kChunkSize) {
            file.write(chunk);
            file.flush();
        }
        file.close();
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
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

BENCHMARK(BM_AppendChunks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainQFileBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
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
