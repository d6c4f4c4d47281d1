// The speed goals of the attachment and picture handlers, each against the engine or file calls it makes, in the
// same run, on the server object with its real engine over a database in a temporary folder and its own store.
// A handler is made by the post-login factory and answers from handle(), as the processor runs it:
// - 256 MiB appended in 1 MiB chunks: the append handler at least 0.9 of the store's appendChunk alone;
// - the same chunks read back, warm cache: the chunk handler at least 0.8 of QFile::read of them;
// - 1000 attachment records by id: at most 1.2 the time of selectAttachmentsByAttachmentIds alone;
// - 500 users' cached thumbnails: at most 1.2 the time of their userPictureThumbnail calls;
// - summary checksums over 500 rooms: at most 1.1 the time of the engine calls.
#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "BenchMain.h"
#include "BenchServerConfig.h"
#include "Engine.h"
#include "RequestHandler.h"
#include "RoomEngine.h"
#include "SharedBench.h"
#include "StorageImpl.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserToRoomRelationEngine.h"
#include "impl/EngineImpl.h"
#include "impl/RequestHandlerFactories.h"
#include "impl/TcpSocketWorkerThread.h"
#include "messages/attachment_chunks/AppendAttachmentChunkRequest.h"
#include "messages/attachment_chunks/AttachmentChunkRequest.h"
#include "messages/sync/AttachmentSummaryChecksumsRequest.h"
#include "messages/sync/AttachmentsRequest.h"
#include "messages/sync/UserThumbnailsRequest.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "server/TorvexServer.h"
#include "sets/UserToRoomRelationSet.h"
#include "storage_cache/StorageCache.h"
#include "text_messages/TextMessage.h"
#include "users/User.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace client_server_protocol;
using network_message_processor_impl::createPostLoginRequestHandler;

namespace {

// The shift is done in int before widening to qint64: 256 << 20 is 268435456 and fits, but 2048 <<
// 20 would overflow. Keep the size a multiple of kChunkSize, because kChunksPerUpload divides one
// by the other.
constexpr qint64 kUploadSize = 256 << 20;
constexpr int kChunkSize = 1 << 20;
constexpr qint64 kUser = 1;
constexpr int kRoomCount = 500;
constexpr int kPictureUserCount = 500;
constexpr int kAttachmentCount = 1000;
// Rooms take ids 1000 to 1499, messages 5000 to 5499 and the small attachments 10000 to 10999. The
// attachment range must stay clear of the upload ids 1 to 3 below.
constexpr qint64 kFirstRoom = 1000;
constexpr qint64 kFirstMessage = 5000;
constexpr qint64 kFirstAttachment = 10000;
// Never reached, so that no upload completes and starts its verification.
constexpr qint64 kDeclaredSize = qint64(1) << 40;
// Each append benchmark has an attachment of its own, so restarting one upload leaves the other
// alone. The third attachment is filled once in the constructor and then only read.
constexpr qint64 kAppendViaHandler = 1;
constexpr qint64 kAppendDirectly = 2;
constexpr qint64 kReadFile = 3;

// Encodes a plain one-colour image in memory. The format is named explicitly in save() because a
// buffer has no file name from which Qt could infer it.
QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The server with user 1 in 500 rooms, 1000 attachments in the first room, 500 users with cached thumbnails,
// two uploads in progress and a 256 MiB file to read.
class HandlersBench
{
public:
    // The data is created from the outside in: users, then rooms, then messages, then attachments,
    // since each step refers to ids made by the one before it.
    HandlersBench()
        : m_engine(StorageCache::create(new StorageImpl(m_folder.filePath(QStringLiteral("bench.db")), nullptr),
                                        nullptr),
                   nullptr)
        , m_server(loopbackBenchServerConfig(m_folder), &m_engine, nullptr)
    {
        UserEngine *const users = m_engine.userEngine();
        // The loop makes exactly 500 users only because kUser is 1; with another first id the
        // count would shift. User 1 is both the member of the rooms and the first picture owner.
        for (qint64 userId = kUser; userId <= kPictureUserCount; ++userId)
            users->createUser(User(userId, QStringLiteral("user%1").arg(userId), QStringLiteral("-"),
                                   UserStatus::Active, false, UserProperties(), 0, 0));
        for (int i = 0; i < kRoomCount; ++i) {
            const qint64 roomId = kFirstRoom + i;
            m_engine.roomEngine()->createRoom(
                Room(roomId, RoomType::Public, QStringLiteral("room%1").arg(roomId), RoomProperties(), 0, 0),
                UserToRoomRelationSet({UserToRoomRelation(kUser, roomId, UserToRoomRelationProperties())}));
            // One message per room, numbered in step with it: message 5000 + i lies in room 1000 +
            // i. The attachments below rely on this pairing.
            m_engine.textMessageEngine()->createTextMessage(
                TextMessage(kFirstMessage + i, kUser, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                            QStringLiteral("text"), TextMessageProperties(), 1, 1));
        }
        AttachmentEngine *const attachments = m_engine.attachmentEngine();
        for (int i = 0; i < kAttachmentCount; ++i) {
            // Spread over the rooms so that every room's checksum covers a few.
            const int room = i % kRoomCount;
            // For i = 700, room is 200, which gives attachment 10700 on message 5200 in room 1200.
            // Each room gets two of these, for example 10000 and 10500 in room 1000.
            attachments->createAttachment(Attachment(kFirstAttachment + i, kFirstMessage + room, kFirstRoom + room,
                                                     AttachmentState::ReadyForDownloadFromServerToClient,
                                                     QStringLiteral("f"), 1, QByteArray(20, 'c'),
                                                     AttachmentProperties(), 1, 1));
            m_attachmentIds.append(kFirstAttachment + i);
        }
        // All three uploads hang on the first message, so room 1000 holds five attachments where
        // the other rooms hold two. Their rows must exist before any benchmark appends to or reads
        // them.
        for (const qint64 id : {kAppendViaHandler, kAppendDirectly, kReadFile})
            attachments->createAttachment(Attachment(id, kFirstMessage, kFirstRoom,
                                                     AttachmentState::UploadFromClientToServerInProgress,
                                                     QStringLiteral("upload"), kDeclaredSize, QByteArray(20, 'c'),
                                                     AttachmentProperties(), 1, 1));
        const QByteArray picture = pngOf(200, 100);
        for (qint64 userId = kUser; userId <= kPictureUserCount; ++userId) {
            m_engine.userPictureEngine()->setUserPicture(userId, picture, UserPictureProperties());
            // The result is dropped: the call is made so that the thumbnails are already cached
            // when timing starts. Otherwise whichever thumbnail benchmark ran first would pay for
            // making them.
            m_engine.userPictureEngine()->userPictureThumbnail(userId);
            m_pictureUserIds.append(userId);
        }
        m_chunk = QByteArray(kChunkSize, 'z');
        QByteArray content(kUploadSize, 'r');
        // Both read benchmarks use this one file and leave it unchanged, so they can run in either
        // order and any number of times.
        store()->writeFile(kReadFile, content);
    }

    Engine &engine() { return m_engine; }
    // The store is looked up through the server object at every call, so BM_AppendChunkAlone has
    // this lookup inside its timed loop.
    AttachmentFileStorage *store() { return AttachmentFileStorage::instance(&m_server); }
    const QByteArray &chunk() const { return m_chunk; }
    const QList<qint64> &attachmentIds() const { return m_attachmentIds; }
    const QList<qint64> &pictureUserIds() const { return m_pictureUserIds; }

    // What the processor does with a handler of a logged-in user, but for the connection: make it, let it
    // answer, drop the answer.
    void run(const Request &request)
    {
        // The caller owns both the handler and the response that handle() returns. Creating and
        // deleting them is part of the time measured for every handler benchmark.
        RequestHandler *const handler = createPostLoginRequestHandler(request, kUser, "session", &m_server, "c");
        delete handler->handle();
        delete handler;
    }

    // Starts the upload over: the pooled file is let go with the file.
    void restartUpload(qint64 attachmentId) { store()->deleteFile(attachmentId); }

private:
    // The declaration order matters. The engine opens its database inside the folder and the
    // server holds a pointer to the engine, so each must be constructed after the one it uses.
    // Destruction runs in reverse: server, engine, then the folder with its files.
    QTemporaryDir m_folder;
    engine_impl::EngineImpl m_engine;
    TorvexServer m_server;
    QByteArray m_chunk;
    QList<qint64> m_attachmentIds;
    // Filled in ascending order, which the end hint in BM_UserPictureThumbnailCallsIntoMap relies
    // on to append without a search.
    QList<qint64> m_pictureUserIds;
};

// Shared by all benchmarks here, so a benchmark must leave the data in a state the next one can
// use. It is emptied explicitly in the shutdown step of main.
SharedBench<HandlersBench> sharedBench;

// Every benchmark calls this before its timed loop. Events still queued from the setup or an
// earlier benchmark are delivered here, so they do not wait through the measurement.
HandlersBench &bench()
{
    HandlersBench &b = sharedBench.get();
    QCoreApplication::sendPostedEvents();
    return b;
}

// 268435456 / 1048576 = 256 chunks, at offsets from 0 to 255 MiB.
constexpr int kChunksPerUpload = int(kUploadSize / kChunkSize);

void BM_AppendHandler(benchmark::State &state)
{
    HandlersBench &b = bench();
    // Starts from an empty upload whatever an earlier run left behind, because the loop begins
    // again at offset 0.
    b.restartUpload(kAppendViaHandler);
    int chunk = 0;
    for (auto _ : state) {
        // The cast makes the multiplication 64-bit, so a larger upload size would not overflow
        // int. Building the request counts towards the handler's time.
        b.run(AppendAttachmentChunkRequest(1, kAppendViaHandler, qint64(chunk) * kChunkSize, b.chunk()));
        // After the append at 255 MiB the counter reaches 256, and the file is deleted and begun
        // again at offset 0. Timing is paused because the deletion is not part of an append.
        if (++chunk == kChunksPerUpload) {
            state.PauseTiming();
            b.restartUpload(kAppendViaHandler);
            chunk = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * kChunkSize);
}
// A fixed count of 256 iterations makes each run exactly one whole upload, so every repetition
// writes the same offsets as the baseline does.
BENCHMARK(BM_AppendHandler)->Iterations(kChunksPerUpload)->Repetitions(5);

void BM_AppendChunkAlone(benchmark::State &state)
{
    HandlersBench &b = bench();
    b.restartUpload(kAppendDirectly);
    int chunk = 0;
    for (auto _ : state) {
        // Same chunk, offsets and declared size as in BM_AppendHandler, so the difference between
        // the two is what the handler adds around this call.
        benchmark::DoNotOptimize(
            b.store()->appendChunk(kAppendDirectly, qint64(chunk) * kChunkSize, b.chunk(), kDeclaredSize));
        if (++chunk == kChunksPerUpload) {
            state.PauseTiming();
            b.restartUpload(kAppendDirectly);
            chunk = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * kChunkSize);
}
BENCHMARK(BM_AppendChunkAlone)->Iterations(kChunksPerUpload)->Repetitions(5);

void BM_ChunkReadHandler(benchmark::State &state)
{
    HandlersBench &b = bench();
    int chunk = 0;
    for (auto _ : state) {
        b.run(AttachmentChunkRequest(1, kReadFile, qint64(chunk) * kChunkSize, kChunkSize));
        // (255 + 1) % 256 is 0, so reading wraps to the start and no offset passes the end of the
        // file. Reading changes nothing, so no restart is needed.
        chunk = (chunk + 1) % kChunksPerUpload;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * kChunkSize);
}
BENCHMARK(BM_ChunkReadHandler)->Iterations(kChunksPerUpload)->Repetitions(5);

void BM_QFileRead(benchmark::State &state)
{
    HandlersBench &b = bench();
    // Reads the very file that the chunk handler serves. It is opened once before the loop, so the
    // baseline contains no cost of opening.
    QFile file(b.store()->filePathName(kReadFile));
    file.open(QIODevice::ReadOnly);
    int chunk = 0;
    for (auto _ : state) {
        // The explicit seek keeps each read at the intended offset after a wrap; without it, reads
        // past the 256th chunk would return empty arrays and look very fast.
        file.seek(qint64(chunk) * kChunkSize);
        benchmark::DoNotOptimize(file.read(kChunkSize));
        chunk = (chunk + 1) % kChunksPerUpload;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * kChunkSize);
}
BENCHMARK(BM_QFileRead)->Iterations(kChunksPerUpload)->Repetitions(5);

void BM_AttachmentsHandler(benchmark::State &state)
{
    HandlersBench &b = bench();
    const AttachmentsRequest request(1, b.attachmentIds());
    for (auto _ : state)
        b.run(request);
    // One item is a whole request for 1000 ids, not one attachment. The baseline counts the same
    // way, so the ratio of the rates is a ratio of times per request.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AttachmentsHandler)->Repetitions(5);

void BM_SelectAttachmentsAlone(benchmark::State &state)
{
    HandlersBench &b = bench();
    // The set is built before the loop, so the baseline is the query alone, without the conversion
    // from a list.
    const FlatSet<qint64> ids(b.attachmentIds());
    for (auto _ : state)
        benchmark::DoNotOptimize(b.engine().attachmentEngine()->selectAttachmentsByAttachmentIds(ids));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SelectAttachmentsAlone)->Repetitions(5);

void BM_UserThumbnailsHandler(benchmark::State &state)
{
    HandlersBench &b = bench();
    const UserThumbnailsRequest request(1, b.pictureUserIds());
    for (auto _ : state)
        b.run(request);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UserThumbnailsHandler)->Repetitions(5);

void BM_UserPictureThumbnailCalls(benchmark::State &state)
{
    HandlersBench &b = bench();
    UserPictureEngine *const pictures = b.engine().userPictureEngine();
    for (auto _ : state) {
        for (const qint64 userId : b.pictureUserIds())
            benchmark::DoNotOptimize(pictures->userPictureThumbnail(userId));
    }
    // One item is a pass over all 500 users, to match one request in BM_UserThumbnailsHandler.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UserPictureThumbnailCalls)->Repetitions(5);

// The same calls with their results put into the map the response carries: what the handler cannot avoid.
void BM_UserPictureThumbnailCallsIntoMap(benchmark::State &state)
{
    HandlersBench &b = bench();
    UserPictureEngine *const pictures = b.engine().userPictureEngine();
    for (auto _ : state) {
        QMap<qint64, QByteArray> thumbnails;
        // The ids ascend from 1 to 500, so each insertion belongs at the end and the cend() hint
        // spares the search in the map.
        for (const qint64 userId : b.pictureUserIds())
            thumbnails.insert(thumbnails.cend(), userId, pictures->userPictureThumbnail(userId));
        benchmark::DoNotOptimize(thumbnails);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UserPictureThumbnailCallsIntoMap)->Repetitions(5);

void BM_SummaryChecksumsHandler(benchmark::State &state)
{
    HandlersBench &b = bench();
    // The 10 must equal the second argument of attachmentPageListHash in the two engine-call
    // benchmarks below, or the ratios would compare different work.
    const AttachmentSummaryChecksumsRequest request(1, 10);
    for (auto _ : state)
        b.run(request);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SummaryChecksumsHandler)->Repetitions(5);

void BM_SummaryChecksumEngineCalls(benchmark::State &state)
{
    HandlersBench &b = bench();
    Engine &engine = b.engine();
    for (auto _ : state) {
        // The lookup of the user's rooms is repeated in every pass and is timed along with the 500
        // checksum calls.
        for (const qint64 roomId : engine.userToRoomRelationEngine()->roomIdsByUserId(kUser))
            benchmark::DoNotOptimize(engine.attachmentEngine()->attachmentPageListHash(roomId, 10));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SummaryChecksumEngineCalls)->Repetitions(5);

void BM_SummaryChecksumEngineCallsIntoMap(benchmark::State &state)
{
    HandlersBench &b = bench();
    Engine &engine = b.engine();
    for (auto _ : state) {
        QMap<qint64, QByteArray> checksums;
        // The hint pays off while the room ids come in ascending order. With a wrong hint QMap
        // still puts the entry in its right place, only more slowly.
        for (const qint64 roomId : engine.userToRoomRelationEngine()->roomIdsByUserId(kUser))
            checksums.insert(checksums.cend(), roomId, engine.attachmentEngine()->attachmentPageListHash(roomId, 10));
        benchmark::DoNotOptimize(checksums);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SummaryChecksumEngineCallsIntoMap)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    // The lambda below captures this by reference, so it has to outlive the call to run().
    bench_main::BestRunReporter reporter;
    return bench_main::run(
        argc, argv,
        {.dropDebugLines = true,
         .reporter = &reporter,
         .printFigures =
             [&reporter] {
                 // Benchmarks are matched by name as plain strings, so renaming a function above
                 // means changing it here too. The handler comes first: 950 chunks per second
                 // against 1000 gives 0.95, which meets the 0.90 goal.
                 reporter.printRateRatio("Append handler / appendChunk alone", "BM_AppendHandler",
                                         "BM_AppendChunkAlone", "at least 0.90");
                 reporter.printRateRatio("Chunk read handler / QFile::read", "BM_ChunkReadHandler", "BM_QFileRead",
                                         "at least 0.80");
                 // Times per request from the rates: the baseline's rate over the handler's.
                 reporter.printRateRatio("Time of 114 for 1000 ids / selectAttachmentsByAttachmentIds",
                                         "BM_SelectAttachmentsAlone", "BM_AttachmentsHandler", "at most 1.20");
                 // Here the baseline comes first, which turns rates into times: 1000 passes per
                 // second against 800 handler requests gives 1.25, meaning the handler takes 1.25
                 // times as long and misses the 1.20 goal.
                 reporter.printRateRatio("Time of 208 for 500 users / their userPictureThumbnail calls",
                                         "BM_UserPictureThumbnailCalls", "BM_UserThumbnailsHandler", "at most 1.20");
                 reporter.printRateRatio("Time of 61 over 500 rooms / the engine calls",
                                         "BM_SummaryChecksumEngineCalls", "BM_SummaryChecksumsHandler",
                                         "at most 1.10");
                 std::printf("Without the response's map, which the engine calls do not build:\n");
                 // The handler's figure is the same as above; only the baseline changes, to the
                 // one that also fills a map.
                 reporter.printRateRatio("Time of 208 / the calls into the map", "BM_UserPictureThumbnailCallsIntoMap",
                                         "BM_UserThumbnailsHandler", "at most 1.20");
                 reporter.printRateRatio("Time of 61 / the calls into the map", "BM_SummaryChecksumEngineCallsIntoMap",
                                         "BM_SummaryChecksumsHandler", "at most 1.10");
             },
         .shutdown =
             [] {
                 // The server is destroyed before the pool of worker threads is stopped. Left to
                 // static destruction, it would go only after main had returned, with the pool
                 // already shut down.
                 sharedBench.reset();
                 tcp_connection_impl::TcpSocketWorkerThread::shutdownPool();
             }});
}
