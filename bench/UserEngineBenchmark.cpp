/*
 * Each benchmark body takes its data from a helper, runs one operation per pass of the state loop,
 * and keeps set-up out of the timing by doing it before the loop or while timing is paused. The
 * thumbnail and lookup benchmarks read worlds held in function-local statics, built on first use
 * and kept until the process ends, so a benchmark and its baseline meet the same data. Deletion
 * destroys what it measures and therefore gets a fresh world per iteration. After the run, main
 * pairs the results by their registered names and prints the ratios.
 */
#include "BenchMain.h"
#include "EngineBench.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "dao/AttachmentDao.h"
#include "dao/AttachmentUploadTaskDao.h"
#include "dao/RoomDao.h"
#include "dao/TextMessageDao.h"
#include "dao/UserDao.h"
#include "dao/UserPictureDao.h"
#include "rooms/Room.h"
#include "storage_cache/StorageCache.h"
#include "storage_cache/UserLookup.h"
#include "text_messages/TextMessage.h"
#include "users/User.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <benchmark/benchmark.h>

#include <memory>

// The user engine's hot paths, each beside its baseline in the same run: a first and a cached thumbnail of a
// 12-megapixel JPEG against QImage doing the same work on the same bytes; the deletion of a user with n and 2n
// messages; the finders by address and by ids at 100k users against the storage cache's own lookups.

namespace {

// The address and id lists step through the users with stride 7919, which shares no factor with
// 100,000, so no user repeats within a list. A user count divisible by 7919 would make them
// repeat.
constexpr qint64 kLookupUsers = 100'000;
// Must not exceed kLookupUsers, or the list built from it would contain an id twice.
constexpr qint64 kIdsPerSelection = 10'000;

// A fresh database in a temporary folder, filled through the storage before the cache and the engine exist; the
// whole run is one turn.
class BenchWorld : public EngineBench
{
public:
    BenchWorld()
        : EngineBench("user")
    {
    }
};

// 4000 x 3000 pixels with detail everywhere, so that neither the decoder nor the scaler takes a short cut.
const QByteArray &twelveMegapixelJpeg()
{
    // Encoded once per process, so the engine and the QImage baseline work on identical bytes and
    // the encoding cost is paid a single time.
    static const QByteArray bytes = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            // Each channel is masked to 0..255 and wraps at its own pace. At x = 100, y = 50 the
            // pixel is (750 & 255, 100 ^ 50, 5000 / 64) = (238, 86, 78). The largest product, 3999
            // * 2999, still fits an int.
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb((x * 7 + y) & 0xff, (x ^ y) & 0xff, (x * y / 64) & 0xff);
        }
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "JPEG").write(image);
        return encoded;
    }();
    return bytes;
}

void BM_ThumbnailByQImage(benchmark::State &state)
{
    const QByteArray &picture = twelveMegapixelJpeg();
    for (auto _ : state) {
        // Decoding stays inside the loop because it is part of the work compared. Ignoring the
        // aspect ratio squeezes the 4:3 picture into a full 64 x 64 square.
        const QImage scaled =
            QImage::fromData(picture).scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // A quality of -1 selects Qt's default JPEG setting.
        scaled.save(&buffer, "JPEG", -1);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ThumbnailByQImage)->Unit(benchmark::kMillisecond);

// One world for both the first and the cached thumbnail benchmark. It is allocated with new and
// not deleted, so its destructor does not run during static teardown at exit.
BenchWorld &pictureWorld()
{
    static BenchWorld *world = [] {
        auto *created = new BenchWorld;
        created->addUser(1);
        created->storage().userPictureDao()->insertUserPicture(
            UserPicture(1, twelveMegapixelJpeg(), UserPictureProperties(), 1, 2));
        created->startEngine();
        return created;
    }();
    return *world;
}

void BM_FirstThumbnail(benchmark::State &state)
{
    UserPictureEngine *pictures = pictureWorld().engine().userPictureEngine();
    // Fetched once before the loop, so each pass saves the same picture again and only the kept
    // thumbnail is lost.
    const UserPicture picture = pictures->findUserPictureByUserId(1);
    for (auto _ : state) {
        state.PauseTiming();
        // Saving forgets the kept thumbnail.
        pictures->saveUserPicture(picture);
        state.ResumeTiming();
        benchmark::DoNotOptimize(pictures->userPictureThumbnail(1));
    }
}
BENCHMARK(BM_FirstThumbnail)->Unit(benchmark::kMillisecond);

void BM_CachedThumbnail(benchmark::State &state)
{
    UserPictureEngine *pictures = pictureWorld().engine().userPictureEngine();
    // Makes the thumbnail before timing starts. Without this the first iteration would include a
    // full decode whenever this benchmark runs alone through a filter.
    pictures->userPictureThumbnail(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(pictures->userPictureThumbnail(1));
}
BENCHMARK(BM_CachedThumbnail);

// User 1 with n messages in public room 1 (every second with an attachment, every tenth attachment with an
// upload task) and a private room 2 with user 2, who wrote n / 10 messages there.
std::unique_ptr<BenchWorld> deletionWorld(qint64 messageCount)
{
    auto world = std::make_unique<BenchWorld>();
    Storage &storage = world->storage();
    world->addUser(1);
    world->addUser(2);
    world->addRoom(1);
    storage.roomDao()->insertRoom(Room(2, RoomType::Private, QString(), RoomProperties(), 1, 2));
    // Both users join both rooms.
    for (const auto &[userId, roomId] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 2}, std::pair{2, 2}})
        world->addMember(userId, roomId);
    // The private messages take the ids after the public ones. With 10,000 messages, ids 1 to
    // 10,000 are user 1's in room 1 and 10,001 to 11,000 are user 2's in room 2, so the same test
    // picks both author and room.
    const qint64 privateMessages = messageCount / 10;
    for (qint64 id = 1; id <= messageCount + privateMessages; ++id) {
        const bool isPrivate = id > messageCount;
        storage.textMessageDao()->insertTextMessage(TextMessage(id, isPrivate ? 2 : 1, isPrivate ? 2 : 1, 0,
                                                                TextMessageType::Regular, TextMarkupType::TextPlain,
                                                                QStringLiteral("text"), TextMessageProperties(), id,
                                                                id));
        if (id % 2 == 0) {
            storage.attachmentDao()->insertAttachment(Attachment(id, id, isPrivate ? 2 : 1,
                                                                 AttachmentState::ReadyForDownloadFromServerToClient,
                                                                 QStringLiteral("f"), 3, QByteArray(),
                                                                 AttachmentProperties(), id, id));
        }
        // A multiple of 20 is also even, so the attachment with this id has just been inserted.
        // For 11,000 messages in all that gives 5,500 attachments and 550 tasks.
        if (id % 20 == 0) {
            storage.attachmentUploadTaskDao()->insertAttachmentUploadTask(
                AttachmentUploadTask(id, QStringLiteral("/u"), AttachmentUploadTaskState::Active));
        }
    }
    world->startEngine();
    return world;
}

void BM_DeleteUser(benchmark::State &state)
{
    const qint64 count = state.range(0);
    for (auto _ : state) {
        // Building and destroying the world both happen while timing is paused, which leaves the
        // deletion alone in the figure.
        state.PauseTiming();
        std::unique_ptr<BenchWorld> world = deletionWorld(count);
        state.ResumeTiming();
        world->engine().userEngine()->deleteUser(1);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    // Counts user 1's messages only; the extra tenth written by user 2 is not included.
    state.SetItemsProcessed(state.iterations() * count);
}
// The fixed iteration count limits how often the costly world is built. It also becomes part of
// the benchmark's name, as "/iterations:3", which main has to repeat.
BENCHMARK(BM_DeleteUser)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100k users with the addresses user<id>@example.com, the engine started and the user cache loaded.
BenchWorld &lookupWorld()
{
    static BenchWorld *world = [] {
        auto *created = new BenchWorld;
        for (qint64 userId = 1; userId <= kLookupUsers; ++userId)
            created->addUser(userId, QStringLiteral("user%1@example.com").arg(userId));
        created->startEngine();
        // Triggers the cache load here, so that it does not fall into the first timed lookup.
        created->engine().userEngine()->findUserByUserId(1);
        return created;
    }();
    return *world;
}

// Addresses of users spread over the whole table, in upper case as a client may send them.
const QList<QString> &wantedAddresses()
{
    static const QList<QString> addresses = [] {
        QList<QString> result;
        // The remainder is taken before 1 is added, so ids stay within 1 to 100,000: i = 1 gives
        // 7920, and i = 13 gives 102,947 % 100,000 + 1 = 2948.
        for (qint64 i = 0; i < 1024; ++i)
            result.append(QStringLiteral("USER%1@EXAMPLE.COM").arg(1 + i * 7919 % kLookupUsers));
        return result;
    }();
    return addresses;
}

// Distinct ids in a scattered order, each belonging to an existing user, so a selection is
// expected to find them all.
const QList<qint64> &wantedIds()
{
    static const QList<qint64> ids = [] {
        QList<qint64> result;
        for (qint64 i = 0; i < kIdsPerSelection; ++i)
            result.append(1 + i * 7919 % kLookupUsers);
        return result;
    }();
    return ids;
}

// Does one lookup per iteration, so the reported time is that of a single call. The position wraps
// from the last address to the first. Engine and cache go through this same loop, which makes its
// overhead equal on both sides.
template <typename Find>
void measureAddressLookups(benchmark::State &state, Find find)
{
    const QList<QString> &addresses = wantedAddresses();
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(find(addresses.at(next)));
        next = (next + 1) % addresses.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FindUserByEmailAddress_Engine(benchmark::State &state)
{
    UserEngine *users = lookupWorld().engine().userEngine();
    measureAddressLookups(state, [&](const QString &address) { return users->findUserByEmailAddress(address); });
}
BENCHMARK(BM_FindUserByEmailAddress_Engine);

// Uses the same world as the engine's benchmark, so the ratio shows what the engine adds on top of
// the cache.
void BM_FindUserByEmailAddress_Cache(benchmark::State &state)
{
    UserLookup *lookup = lookupWorld().cache().userLookup();
    measureAddressLookups(state, [&](const QString &address) { return lookup->findUserByEmailAddress(address); });
}
BENCHMARK(BM_FindUserByEmailAddress_Cache);

void BM_SelectUsersByUserIds_Engine(benchmark::State &state)
{
    UserEngine *users = lookupWorld().engine().userEngine();
    for (auto _ : state)
        benchmark::DoNotOptimize(users->selectUsersByUserIds(wantedIds()));
    // One iteration selects the whole list, so the item rate is per id while the time is per
    // 10,000 ids.
    state.SetItemsProcessed(state.iterations() * kIdsPerSelection);
}
BENCHMARK(BM_SelectUsersByUserIds_Engine)->Unit(benchmark::kMicrosecond);

void BM_SelectUsersByUserIds_Cache(benchmark::State &state)
{
    UserLookup *lookup = lookupWorld().cache().userLookup();
    for (auto _ : state)
        benchmark::DoNotOptimize(lookup->selectUsersByUserIds(wantedIds()));
    state.SetItemsProcessed(state.iterations() * kIdsPerSelection);
}
BENCHMARK(BM_SelectUsersByUserIds_Cache)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    // The names must match the registered ones exactly, including the argument and iteration
    // suffixes where a benchmark has them.
    return bench_main::run(argc, argv, {.dropDebugLines = true, .reporter = &reporter, .printFigures = [&reporter] {
        reporter.printTimeRatio("first thumbnail / QImage decode, scale and encode", "BM_FirstThumbnail",
                                "BM_ThumbnailByQImage", "at most 1.20");
        reporter.printTimeRatio("first thumbnail / cached thumbnail", "BM_FirstThumbnail", "BM_CachedThumbnail",
                                "at least 1000");
        // Doubling the messages should about double the time if deletion is linear; quadratic work
        // would come out near 4.
        reporter.printTimeRatio("deleteUser, time of 20k messages / time of 10k", "BM_DeleteUser/20000/iterations:3",
                                "BM_DeleteUser/10000/iterations:3", "at most 2.20");
        reporter.printTimeRatio("findUserByEmailAddress, engine / user cache", "BM_FindUserByEmailAddress_Engine",
                                "BM_FindUserByEmailAddress_Cache", "at most 1.20");
        reporter.printTimeRatio("selectUsersByUserIds of 10k ids, engine / user cache",
                                "BM_SelectUsersByUserIds_Engine", "BM_SelectUsersByUserIds_Cache", "at most 1.20");
    }});
}
