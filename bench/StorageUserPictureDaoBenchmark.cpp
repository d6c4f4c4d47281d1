#include "StorageBench.h"
#include "StorageImpl.h"
#include "dao/UserDao.h"
#include "dao/UserPictureDao.h"
#include "sets/FlatSet.h"
#include "users/User.h"
#include "users/UserPicture.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <utility>

// The pictures checksum of a set of users reads two integers per picture: 10k users within 20 ms. The
// last-modified column comes after the image bytes in the row, so SQLite walks every image's overflow pages
// to reach it; the figures are taken at several image sizes, beside SQLite's C API running the same statement
// on the same file (with and without memory-mapped reads), so that the share of the storage's code shows.

namespace {

// One file per (users, image bytes), built at first use and kept for the whole run.
class PictureDatabase
{
public:
    PictureDatabase(qint64 userCount, qint64 imageBytes)
        : m_folder(StorageBench::folder() + QStringLiteral("/storage-bench-XXXXXX"))
        , m_storage(std::make_unique<StorageImpl>(m_folder.filePath(QStringLiteral("bench.db")), nullptr))
    {
        QList<qint64> userIds;
        for (qint64 userId = 1; userId <= userCount; ++userId) {
            m_storage->userDao()->insertUser(User(userId, QStringLiteral("user%1").arg(userId),
                                                  QStringLiteral("verifier"), UserStatus::Active, false,
                                                  UserProperties(), 1'700'000'000'000, 1'700'000'000'000));
            userIds.append(userId);
        }
        StorageBench::runOneTurn();
        QByteArray image(imageBytes, Qt::Uninitialized);
        for (qint64 userId = 1; userId <= userCount; ++userId) {
            // Bytes that differ per user, so that nothing compresses or repeats.
            for (qsizetype index = 0; index < image.size(); index += 64)
                image[index] = char(userId + index);
            m_storage->userPictureDao()->insertUserPicture(
                UserPicture(userId, image, UserPictureProperties(), 1'700'000'000'000 + userId,
                            1'700'000'100'000 + userId));
            // Turns of a hundred pictures keep the journal small.
            if (userId % 100 == 0)
                StorageBench::runOneTurn();
        }
        StorageBench::runOneTurn();
        m_userIds = FlatSet<qint64>(userIds);
    }

    static PictureDatabase &of(qint64 userCount, qint64 imageBytes)
    {
        static std::map<std::pair<qint64, qint64>, std::unique_ptr<PictureDatabase>> databases;
        const std::pair<qint64, qint64> key(userCount, imageBytes);
        if (databases.count(key) == 0) {
            // One large file at a time is enough.
            databases.clear();
            databases[key] = std::make_unique<PictureDatabase>(userCount, imageBytes);
        }
        return *databases[key];
    }

    UserPictureDao *dao() const { return m_storage->userPictureDao(); }
    const FlatSet<qint64> &userIds() const { return m_userIds; }
    QString filePath() const { return m_storage->databaseFilePathName(); }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<StorageImpl> m_storage;
    FlatSet<qint64> m_userIds;
};

void BM_UsersPicturesChecksum(benchmark::State &state)
{
    PictureDatabase &database = PictureDatabase::of(state.range(0), state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(database.dao()->usersPicturesChecksumByUsersIds(database.userIds()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void addLittleEndian(QCryptographicHash *hash, qint64 value)
{
    const qint64 littleEndian = qToLittleEndian(value);
    hash->addData(QByteArrayView(reinterpret_cast<const char *>(&littleEndian), sizeof(littleEndian)));
}

// The same statement text, built per call as the storage builds it, on a second connection to the same file.
void BM_RawSqlitePicturesChecksum(benchmark::State &state)
{
    PictureDatabase &database = PictureDatabase::of(state.range(0), state.range(1));
    sqlite3 *connection = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(database.filePath()).constData(), &connection, SQLITE_OPEN_READONLY,
                        nullptr)
        != SQLITE_OK)
        qFatal("cannot open the picture database");
    if (state.range(2) != 0)
        sqlite3_exec(connection, "PRAGMA mmap_size = 2147418112", nullptr, nullptr, nullptr);
    QStringList ids;
    for (qint64 userId : database.userIds())
        ids.append(QString::number(userId));
    const QByteArray sql =
        ("SELECT USER_ID, LAST_MODIFIED_UTC_MILLIS FROM USER_PICTURE WHERE USER_ID IN (" + ids.join(u',')
         + ") ORDER BY USER_ID ASC")
            .toUtf8();
    for (auto _ : state) {
        sqlite3_stmt *select = nullptr;
        sqlite3_prepare_v2(connection, sql.constData(), int(sql.size()), &select, nullptr);
        QCryptographicHash hash(QCryptographicHash::Sha1);
        while (sqlite3_step(select) == SQLITE_ROW) {
            addLittleEndian(&hash, sqlite3_column_int64(select, 0));
            addLittleEndian(&hash, sqlite3_column_int64(select, 1));
        }
        sqlite3_finalize(select);
        benchmark::DoNotOptimize(hash.result());
    }
    sqlite3_close(connection);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// 10k users at 1 KB and 64 KB images; 1 MB images at 1k users (a 10k-user file would take 10 GB), whose time
// per user the 10k-user figure scales. Each file is built once, for the three programs that read it.
BENCHMARK(BM_UsersPicturesChecksum)->Args({10'000, 1'024})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawSqlitePicturesChecksum)->Args({10'000, 1'024, 0})->Args({10'000, 1'024, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UsersPicturesChecksum)->Args({10'000, 65'536})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawSqlitePicturesChecksum)->Args({10'000, 65'536, 0})->Args({10'000, 65'536, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UsersPicturesChecksum)->Args({1'000, 1'048'576})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawSqlitePicturesChecksum)->Args({1'000, 1'048'576, 0})->Args({1'000, 1'048'576, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Database folder: %s\n", qPrintable(StorageBench::folder()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
