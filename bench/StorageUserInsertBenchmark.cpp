/*
 * Times the same list of generated users going into a new database file by two routes, the
 * storage's UserDao and hand-written sqlite3 calls, each as one batch of 10,000 rows. Both routes
 * report their rows as items processed, and main hands a reporter and a callback to the shared
 * runner so that the two rates are set against each other. A third benchmark commits after every
 * single insert and reports the time per turn instead of a row rate.
 */
#include "BenchMain.h"
#include "StorageBench.h"
#include "StorageImpl.h"
#include "dao/UserDao.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/vfs.h>

#include <cstdio>
#include <memory>

// Inserting users through the storage against SQLite's C API doing the same work, in the same folder: the
// pool, the statement runner and the per-turn transaction may cost at most 15 % of the rate.

namespace {

constexpr int kUsersPerTurn = 10'000;
// Must not exceed kUsersPerTurn, because the one-insert benchmark takes users.at(turn) from the
// shared list.
constexpr int kSingleInsertTurns = 1'000;

const QList<User> &benchUsers()
{
    // Built on the first call and reused afterwards. The benchmarks call this before their loops,
    // so building the list is not timed.
    static const QList<User> users = [] {
        // One verifier is computed and shared by all the users, so password hashing runs once
        // rather than 10,000 times.
        PasswordVerifier::setCostParameters({8, 1, 1});
        const QString verifier = PasswordVerifier::fromPassword(QStringLiteral("secret"));
        QList<User> list;
        for (qint64 userId = 1; userId <= kUsersPerTurn; ++userId) {
            UserProperties properties;
            properties.m_title = QStringLiteral("Title %1").arg(userId);
            properties.setEmailAddress(QStringLiteral("user%1@example.org").arg(userId));
            // Ids and names are distinct, as the primary key and the UNIQUE name require. Ids 10,
            // 20 and so on up to 10,000 are admins, 1,000 in all.
            list.append(User(userId, QStringLiteral("user%1").arg(userId), verifier, UserStatus::Active,
                             userId % 10 == 0, properties, 1'700'000'000'000 + userId, 1'700'000'000'500 + userId));
        }
        return list;
    }();
    return users;
}

// A storage on a new file of its own, built and destroyed outside the timed part of an iteration.
class UntimedStorage
{
public:
    // Expects the timer to be running. Declare the object inside the loop body, so that its
    // destructor ends each iteration.
    explicit UntimedStorage(benchmark::State &state)
        : m_state(state)
    {
        m_state.PauseTiming();
        m_folder = std::make_unique<QTemporaryDir>(StorageBench::folder() + QStringLiteral("/storage-bench-XXXXXX"));
        m_storage = std::make_unique<StorageImpl>(m_folder->filePath(QStringLiteral("bench.db")), nullptr);
        m_state.ResumeTiming();
    }

    ~UntimedStorage()
    {
        m_state.PauseTiming();
        // The storage goes before the folder that holds its file. Resetting both here, rather than
        // leaving them to the member destructors, keeps the work ahead of ResumeTiming.
        m_storage.reset();
        m_folder.reset();
        m_state.ResumeTiming();
    }

    UserDao *userDao() const { return m_storage->userDao(); }

private:
    benchmark::State &m_state;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<StorageImpl> m_storage;
};

void BM_UserDaoInsertOneTurn(benchmark::State &state)
{
    const QList<User> &users = benchUsers();
    for (auto _ : state) {
        UntimedStorage storage(state);
        for (const User &user : users)
            storage.userDao()->insertUser(user);
        // The inserts' commit happens within the timed part, matching the timed COMMIT of the raw
        // variant.
        StorageBench::runOneTurn();
    }
    state.SetItemsProcessed(state.iterations() * users.size());
}
// Wall-clock time includes waiting for the disk, which CPU time would miss.
BENCHMARK(BM_UserDaoInsertOneTurn)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

void execOrDie(sqlite3 *database, const char *sql)
{
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(database));
}

void BM_RawSqliteInsertOneTransaction(benchmark::State &state)
{
    const QList<User> &users = benchUsers();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder(StorageBench::folder() + QStringLiteral("/storage-bench-XXXXXX"));
        sqlite3 *database = nullptr;
        sqlite3_open(QFile::encodeName(folder.filePath(QStringLiteral("raw.db"))).constData(), &database);
        execOrDie(database, "PRAGMA foreign_keys = ON");
        execOrDie(database,
                  "CREATE TABLE IF NOT EXISTS USER (USER_ID INTEGER PRIMARY KEY, USER_NAME TEXT UNIQUE NOT NULL, "
                  "PASSWORD_HASH TEXT NOT NULL, ACCOUNT_STATUS INTEGER NOT NULL, IS_ADMIN INTEGER NOT NULL, "
                  "PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)");
        // With the automatic index behind UNIQUE, each insert maintains the table and three
        // indexes.
        execOrDie(database, "CREATE INDEX IF NOT EXISTS IDX_USER_USER_NAME ON USER(USER_NAME)");
        execOrDie(database, "CREATE INDEX IF NOT EXISTS IDX_USER_IS_ADMIN ON USER(IS_ADMIN)");
        state.ResumeTiming();

        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(database,
                           "INSERT INTO USER (USER_ID, USER_NAME, PASSWORD_HASH, ACCOUNT_STATUS, IS_ADMIN, PROPERTIES, "
                           "CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        // Without an explicit transaction, every step would commit on its own.
        execOrDie(database, "BEGIN TRANSACTION");
        for (const User &user : users) {
            // SQLITE_STATIC makes SQLite keep the pointers without copying, so these arrays must
            // live until the step below has finished.
            const QByteArray userName = user.userName().toUtf8();
            const QByteArray passwordHash = user.passwordHash().toUtf8();
            const QByteArray properties = user.properties().toByteArray();
            sqlite3_bind_int64(insert, 1, user.userId());
            sqlite3_bind_text(insert, 2, userName.constData(), int(userName.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, passwordHash.constData(), int(passwordHash.size()), SQLITE_STATIC);
            sqlite3_bind_int(insert, 4, user.status().toInt());
            sqlite3_bind_int(insert, 5, user.isAdmin() ? 1 : 0);
            sqlite3_bind_blob(insert, 6, properties.constData(), int(properties.size()), SQLITE_STATIC);
            sqlite3_bind_int64(insert, 7, user.createdUtcMillis());
            sqlite3_bind_int64(insert, 8, user.lastModifiedUtcMillis());
            if (sqlite3_step(insert) != SQLITE_DONE)
                qFatal("insert: %s", sqlite3_errmsg(database));
            // A stepped statement must be reset before the next row's values can be bound.
            sqlite3_reset(insert);
        }
        execOrDie(database, "COMMIT");
        // sqlite3_close refuses to close a connection that still has an unfinalized statement.
        sqlite3_finalize(insert);

        state.PauseTiming();
        sqlite3_close(database);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * users.size());
}
BENCHMARK(BM_RawSqliteInsertOneTransaction)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

// What a turn that writes costs when it writes little: the journal and the file synchronisation of its commit.
void BM_UserDaoOneInsertPerTurn(benchmark::State &state)
{
    const QList<User> &users = benchUsers();
    for (auto _ : state) {
        UntimedStorage storage(state);
        for (int turn = 0; turn < kSingleInsertTurns; ++turn) {
            storage.userDao()->insertUser(users.at(turn));
            StorageBench::runOneTurn();
        }
    }
    // The rate divides by elapsed seconds and the inversion flips it: one iteration of 2 s gives
    // 0.001 / 2 = 0.0005, inverted to 2,000 microseconds per turn.
    state.counters["us_per_turn"] = benchmark::Counter(double(state.iterations()) * kSingleInsertTurns * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UserDaoOneInsertPerTurn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Returns "unknown" when statfs fails, and the hexadecimal type, such as "type 0x1234", for a file
// system not in the table.
QString fileSystemName(const QString &folder)
{
    struct statfs status = {};
    if (::statfs(QFile::encodeName(folder).constData(), &status) != 0)
        return QStringLiteral("unknown");
    static const QHash<qint64, QString> names = {
        {0xEF53, "ext4"}, {0x01021994, "tmpfs"}, {0x794c7630, "overlayfs"}, {0x9123683E, "btrfs"},
        {0x58465342, "xfs"}, {0x65735546, "fuse"}};
    return names.value(qint64(status.f_type), QStringLiteral("type 0x%1").arg(qint64(status.f_type), 0, 16));
}

} // namespace

int main(int argc, char **argv)
{
    std::printf("Database folder: %s (%s)\n", qPrintable(StorageBench::folder()),
                qPrintable(fileSystemName(StorageBench::folder())));
    bench_main::BestRunReporter reporter;
    const auto printRatio = [&reporter] {
        // The strings must match the function names registered by BENCHMARK. If raw SQLite reaches
        // 400,000 rows per second, a ratio of 0.85 means 340,000 through the storage.
        reporter.printRateRatio("UserDaoImpl / raw sqlite3 rows per second", "BM_UserDaoInsertOneTurn",
                                "BM_RawSqliteInsertOneTransaction", "at least 0.85");
    };
    return bench_main::run(argc, argv, {.reporter = &reporter, .printFigures = printRatio});
}
