/*
 * Times inserts and finds of rooms and memberships twice, through the storage's DAOs and through
 * prepared statements on a bare SQLite connection, and prints the ratio of the two rates. Both
 * sides take their rows from the same lists, benchRooms() and benchRelations(), and work on new
 * files in temporary folders. The insert benchmarks build a new database per iteration with the
 * clock stopped, while the find benchmarks fill one and query it repeatedly. Users and rooms have
 * to be in place before memberships, and a batch of DAO writes ends with a turn of the event loop.
 */
#include "BenchMain.h"
#include "StorageBench.h"
#include "StorageImpl.h"
#include "dao/RoomDao.h"
#include "dao/UserDao.h"
#include "dao/UserToRoomRelationDao.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "users/User.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

// The room and membership tables through the storage against SQLite's C API running the same statements on
// the same rows, in the same folder: a pooled insert or find may cost at most a fifth of the raw rate. Reading
// every membership must stay linear: 100k rows within 200 ms.

namespace {

// The number of rooms, and also of memberships: 1,000 users with ten rooms each.
constexpr int kRowsPerTurn = 10'000;
// Also the distance between two rooms of the same user in benchRelations().
constexpr int kRelationUsers = 1'000;

// qFatal() ends the program, so no figure is taken from a database whose set-up failed.
void execOrDie(sqlite3 *database, const char *sql)
{
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(database));
}

// The -1 makes SQLite read the text up to its terminating zero. The caller owns the statement and
// has to finalize it before the connection is closed.
sqlite3_stmt *prepareOrDie(sqlite3 *database, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(database));
    return statement;
}

// Built once and returned by reference, which gives both sides identical rows. The room with id n
// is at index n - 1.
const QList<Room> &benchRooms()
{
    static const QList<Room> rooms = [] {
        QList<Room> list;
        for (qint64 roomId = 1; roomId <= kRowsPerTurn; ++roomId) {
            RoomProperties properties;
            // Every third room is private, which makes 3,333 of the 10,000. The second time stamp
            // is 500 ms after the first: room 1 ends in 001 and 501.
            list.append(Room(roomId, roomId % 3 == 0 ? RoomType::Private : RoomType::Public,
                             QStringLiteral("Room number %1").arg(roomId), properties, 1'700'000'000'000 + roomId,
                             1'700'000'000'500 + roomId));
        }
        return list;
    }();
    return rooms;
}

// Ten rooms per user: user u is in the rooms u, u+1000, ..., u+9000.
const QList<UserToRoomRelation> &benchRelations()
{
    static const QList<UserToRoomRelation> relations = [] {
        QList<UserToRoomRelation> list;
        for (qint64 userId = 1; userId <= kRelationUsers; ++userId) {
            for (qint64 roomId = userId; roomId <= kRowsPerTurn; roomId += kRelationUsers) {
                UserToRoomRelationProperties properties;
                // The step of 1,000 is even, so a user's rooms are all odd or all even: user 2, in
                // the rooms 2, 1002 up to 9002, has them all pinned, and user 1 has none. Half of
                // the memberships are pinned.
                properties.m_isPinned = roomId % 2 == 0;
                list.append(UserToRoomRelation(userId, roomId, properties));
            }
        }
        return list;
    }();
    return relations;
}

User benchUser(qint64 userId)
{
    return User(userId, QStringLiteral("user%1").arg(userId), QStringLiteral("verifier"), UserStatus::Active, false,
                UserProperties(), 1'700'000'000'000, 1'700'000'000'000);
}

// A storage on a new file of its own.
class BenchStorage
{
public:
    BenchStorage()
        : m_folder(StorageBench::folder() + QStringLiteral("/storage-bench-XXXXXX"))
        , m_storage(std::make_unique<StorageImpl>(m_folder.filePath(QStringLiteral("bench.db")), nullptr))
    {
    }

    StorageImpl *storage() const { return m_storage.get(); }
    QString folder() const { return m_folder.path(); }

    // Inserts the ids 1 to count. The turn afterwards commits them, so that a later timed section
    // does not have to pay for them.
    void insertUsers(qint64 count)
    {
        for (qint64 userId = 1; userId <= count; ++userId)
            m_storage->userDao()->insertUser(benchUser(userId));
        StorageBench::runOneTurn();
    }
    // BM_RoomDaoInsertOneTurn times this whole call, so its figure covers the commit in the
    // closing turn as well as the inserts.
    void insertRooms()
    {
        for (const Room &room : benchRooms())
            m_storage->roomDao()->insertRoom(room);
        StorageBench::runOneTurn();
    }

private:
    // Declared before the storage, whose file lies in it: the folder exists when the storage
    // opens, and is removed only after the storage has been destroyed.
    QTemporaryDir m_folder;
    std::unique_ptr<StorageImpl> m_storage;
};

// A raw connection on a new file holding the storage's schema, so that both sides write the same pages.
class RawDatabase
{
public:
    RawDatabase()
        : m_folder(StorageBench::folder() + QStringLiteral("/storage-bench-XXXXXX"))
    {
        const QString path = m_folder.filePath(QStringLiteral("raw.db"));
        // The storage writes its DDL into the file, which is then reopened raw.
        { StorageImpl schema(path, nullptr); }
        if (sqlite3_open(QFile::encodeName(path).constData(), &m_database) != SQLITE_OK)
            qFatal("cannot open %s", qPrintable(path));
        // SQLite normally leaves foreign keys unenforced on a new connection. Without this line
        // the raw inserts would skip any such checks the schema asks for and look faster than they
        // should.
        execOrDie(m_database, "PRAGMA foreign_keys = ON");
    }
    // The destructor's body runs before the members are destroyed, so the file is closed before
    // its folder is removed. sqlite3_close() refuses while statements are open, so users of
    // database() have to finalize theirs first.
    ~RawDatabase() { sqlite3_close(m_database); }

    sqlite3 *database() const { return m_database; }

    void insertUsers(qint64 count)
    {
        sqlite3_stmt *insert = prepareOrDie(m_database,
                                            "INSERT INTO USER (USER_ID, USER_NAME, PASSWORD_HASH, ACCOUNT_STATUS, "
                                            "IS_ADMIN, PROPERTIES, CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) "
                                            "VALUES (?, ?, 'verifier', 0, 0, NULL, 0, 0)");
        // One transaction for all rows; otherwise SQLite would commit after each insert.
        execOrDie(m_database, "BEGIN TRANSACTION");
        for (qint64 userId = 1; userId <= count; ++userId) {
            const QByteArray name = QStringLiteral("user%1").arg(userId).toUtf8();
            sqlite3_bind_int64(insert, 1, userId);
            // SQLITE_TRANSIENT makes SQLite take its own copy of the name.
            sqlite3_bind_text(insert, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE)
                qFatal("insert user: %s", sqlite3_errmsg(m_database));
            // A statement has to be reset after its step before new values can be bound to it.
            sqlite3_reset(insert);
        }
        execOrDie(m_database, "COMMIT");
        sqlite3_finalize(insert);
    }

    void insertRooms() { rawInsertRooms(m_database); }

    // Static and given the connection, so it needs nothing else of the object. Preparing, the
    // transaction and finalizing are all inside, and BM_RawSqliteRoomInsert times them together.
    static void rawInsertRooms(sqlite3 *database)
    {
        sqlite3_stmt *insert =
            prepareOrDie(database, "INSERT INTO ROOM (ROOM_ID, ROOM_TYPE, ROOM_NAME, PROPERTIES, CREATED_UTC_MILLIS, "
                                   "LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?)");
        execOrDie(database, "BEGIN TRANSACTION");
        for (const Room &room : benchRooms()) {
            const QByteArray name = room.roomName().toUtf8();
            const QByteArray properties = room.properties().toByteArray();
            sqlite3_bind_int64(insert, 1, room.roomId());
            sqlite3_bind_int(insert, 2, room.roomType().toInt());
            // SQLITE_STATIC spares the copy but requires the bytes to stay valid while the
            // statement uses them. The name and properties live until the end of the loop body,
            // after the step and the reset.
            sqlite3_bind_text(insert, 3, name.constData(), int(name.size()), SQLITE_STATIC);
            // The NULL has to be bound explicitly, because bindings survive sqlite3_reset():
            // otherwise the blob of an earlier room, whose bytes are gone by then, would still be
            // bound.
            if (properties.isNull())
                sqlite3_bind_null(insert, 4);
            else
                sqlite3_bind_blob(insert, 4, properties.constData(), int(properties.size()), SQLITE_STATIC);
            sqlite3_bind_int64(insert, 5, room.createdUtcMillis());
            sqlite3_bind_int64(insert, 6, room.lastModifiedUtcMillis());
            if (sqlite3_step(insert) != SQLITE_DONE)
                qFatal("insert room: %s", sqlite3_errmsg(database));
            sqlite3_reset(insert);
        }
        // The commit is the counterpart of the event loop turn on the DAO side, so both timings
        // include writing the transaction out.
        execOrDie(database, "COMMIT");
        sqlite3_finalize(insert);
    }

private:
    QTemporaryDir m_folder;
    sqlite3 *m_database = nullptr;
};

// Copies the bytes, since SQLite's pointer is valid only until the statement is stepped or reset
// again. A NULL column gives a null array.
QByteArray columnBytes(sqlite3_stmt *statement, int column)
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(statement, column));
    return data ? QByteArray(data, sqlite3_column_bytes(statement, column)) : QByteArray();
}

// The length is asked for after the text, so that it is the length of the UTF-8 form just fetched.
// A NULL column gives a null string.
QString columnText(sqlite3_stmt *statement, int column)
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(statement, column)) : QString();
}

// ---- rooms

void BM_RoomDaoInsertOneTurn(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Creating the file with its schema, and deleting it again below, happen with the clock
        // stopped. Each iteration thus inserts the same ids into empty tables.
        auto storage = std::make_unique<BenchStorage>();
        state.ResumeTiming();
        storage->insertRooms();
        state.PauseTiming();
        storage.reset();
        state.ResumeTiming();
    }
    // Counting rows instead of iterations gives the rate in rows per second that main() compares.
    state.SetItemsProcessed(state.iterations() * kRowsPerTurn);
}
BENCHMARK(BM_RoomDaoInsertOneTurn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawSqliteRoomInsert(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto raw = std::make_unique<RawDatabase>();
        state.ResumeTiming();
        // Timed as a whole: preparing the statement, 10,000 inserts and the commit.
        raw->insertRooms();
        state.PauseTiming();
        raw.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRowsPerTurn);
}
BENCHMARK(BM_RawSqliteRoomInsert)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RoomDaoFind(benchmark::State &state)
{
    BenchStorage storage;
    storage.insertRooms();
    RoomDao *dao = storage.storage()->roomDao();
    // Summed over all iterations, so the check after the loop multiplies: three iterations have to
    // find 30,000 rooms.
    qint64 found = 0;
    for (auto _ : state) {
        for (qint64 roomId = 1; roomId <= kRowsPerTurn; ++roomId)
            found += dao->findRoomByRoomId(roomId).isNull() ? 0 : 1;
    }
    if (found != qint64(state.iterations()) * kRowsPerTurn)
        state.SkipWithError("rooms missing");
    state.SetItemsProcessed(state.iterations() * kRowsPerTurn);
}
BENCHMARK(BM_RoomDaoFind)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawSqliteRoomFind(benchmark::State &state)
{
    RawDatabase raw;
    raw.insertRooms();
    // The columns are read by position below, so the reading code depends on the order in which
    // the table declares them. Preparing happens once, outside the timed loop.
    sqlite3_stmt *find = prepareOrDie(raw.database(), "SELECT * FROM ROOM WHERE ROOM_ID = ?");
    qint64 found = 0;
    for (auto _ : state) {
        for (qint64 roomId = 1; roomId <= kRowsPerTurn; ++roomId) {
            sqlite3_bind_int64(find, 1, roomId);
            Room room;
            if (sqlite3_step(find) == SQLITE_ROW) {
                // A full Room is built from the row, conversions included, so that the raw side
                // also does the work of returning an object and not just the lookup.
                room = Room(sqlite3_column_int64(find, 0), RoomType::fromInt(qint8(sqlite3_column_int(find, 1))),
                            columnText(find, 2), RoomProperties::fromByteArray(columnBytes(find, 3)),
                            sqlite3_column_int64(find, 4), sqlite3_column_int64(find, 5));
            }
            // Only after the columns have been copied, because the reset invalidates SQLite's
            // pointers to them.
            sqlite3_reset(find);
            found += room.isNull() ? 0 : 1;
        }
    }
    sqlite3_finalize(find);
    if (found != qint64(state.iterations()) * kRowsPerTurn)
        state.SkipWithError("rooms missing");
    state.SetItemsProcessed(state.iterations() * kRowsPerTurn);
}
BENCHMARK(BM_RawSqliteRoomFind)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- memberships

void BM_RelationDaoInsertOneTurn(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto storage = std::make_unique<BenchStorage>();
        // Users and rooms are inserted and committed before the clock resumes, so the timed turn
        // below holds nothing but memberships.
        storage->insertUsers(kRelationUsers);
        storage->insertRooms();
        UserToRoomRelationDao *dao = storage->storage()->userToRoomRelationDao();
        state.ResumeTiming();
        for (const UserToRoomRelation &relation : benchRelations())
            dao->insertUserToRoomRelation(relation);
        // Inside the timed part on purpose: without it the inserts would be measured without their
        // commit, which the raw side does pay for.
        StorageBench::runOneTurn();
        state.PauseTiming();
        storage.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * benchRelations().size());
}
BENCHMARK(BM_RelationDaoInsertOneTurn)->Unit(benchmark::kMillisecond)->UseRealTime();

void rawInsertRelations(sqlite3 *database)
{
    sqlite3_stmt *insert = prepareOrDie(
        database, "INSERT INTO USER_TO_ROOM_RELATION (USER_ID, ROOM_ID, PROPERTIES) VALUES (?, ?, ?)");
    execOrDie(database, "BEGIN TRANSACTION");
    for (const UserToRoomRelation &relation : benchRelations()) {
        // A named variable rather than a temporary in the call, as SQLITE_STATIC needs the bytes
        // to outlive the step.
        const QByteArray properties = relation.properties().toByteArray();
        sqlite3_bind_int64(insert, 1, relation.userId());
        sqlite3_bind_int64(insert, 2, relation.roomId());
        sqlite3_bind_blob(insert, 3, properties.constData(), int(properties.size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE)
            qFatal("insert relation: %s", sqlite3_errmsg(database));
        sqlite3_reset(insert);
    }
    execOrDie(database, "COMMIT");
    sqlite3_finalize(insert);
}

void BM_RawSqliteRelationInsert(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto raw = std::make_unique<RawDatabase>();
        raw->insertUsers(kRelationUsers);
        raw->insertRooms();
        state.ResumeTiming();
        // Only the membership transaction is timed; users and rooms went in while the clock was
        // stopped.
        rawInsertRelations(raw->database());
        state.PauseTiming();
        raw.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * benchRelations().size());
}
BENCHMARK(BM_RawSqliteRelationInsert)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RelationDaoFind(benchmark::State &state)
{
    BenchStorage storage;
    storage.insertUsers(kRelationUsers);
    storage.insertRooms();
    UserToRoomRelationDao *dao = storage.storage()->userToRoomRelationDao();
    for (const UserToRoomRelation &relation : benchRelations())
        dao->insertUserToRoomRelation(relation);
    // Commits the memberships before the loop, so that the finds are not timed with a commit still
    // pending.
    StorageBench::runOneTurn();
    const QList<UserToRoomRelation> &relations = benchRelations();
    qint64 found = 0;
    for (auto _ : state) {
        // Looks each membership up by its pair of ids, in the order of insertion; the raw
        // benchmark goes through the same list.
        for (const UserToRoomRelation &relation : relations)
            found += dao->findUserToRoomRelationByUserIdAndRoomId(relation.userId(), relation.roomId()).isNull() ? 0
                                                                                                                : 1;
    }
    if (found != qint64(state.iterations()) * relations.size())
        state.SkipWithError("relations missing");
    state.SetItemsProcessed(state.iterations() * relations.size());
}
BENCHMARK(BM_RelationDaoFind)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawSqliteRelationFind(benchmark::State &state)
{
    RawDatabase raw;
    raw.insertUsers(kRelationUsers);
    raw.insertRooms();
    rawInsertRelations(raw.database());
    // Both ids are bound anew for each lookup, and the one prepared statement serves all
    // iterations.
    sqlite3_stmt *find =
        prepareOrDie(raw.database(), "SELECT * FROM USER_TO_ROOM_RELATION WHERE USER_ID = ? AND ROOM_ID = ?");
    const QList<UserToRoomRelation> &relations = benchRelations();
    qint64 found = 0;
    for (auto _ : state) {
        for (const UserToRoomRelation &wanted : relations) {
            sqlite3_bind_int64(find, 1, wanted.userId());
            sqlite3_bind_int64(find, 2, wanted.roomId());
            // Starts as a null relation and stays so when no row matches, which leaves the count
            // short and trips the check after the loop.
            UserToRoomRelation relation;
            if (sqlite3_step(find) == SQLITE_ROW) {
                relation = UserToRoomRelation(sqlite3_column_int64(find, 0), sqlite3_column_int64(find, 1),
                                              UserToRoomRelationProperties::fromByteArray(columnBytes(find, 2)));
            }
            sqlite3_reset(find);
            found += relation.isNull() ? 0 : 1;
        }
    }
    sqlite3_finalize(find);
    if (found != qint64(state.iterations()) * relations.size())
        state.SkipWithError("relations missing");
    state.SetItemsProcessed(state.iterations() * relations.size());
}
BENCHMARK(BM_RawSqliteRelationFind)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every membership at a given count: users of 100 rooms each, so 50k and 100k rows show whether it is linear.
void BM_SelectAllUserToRoomRelations(benchmark::State &state)
{
    // The argument is the number of rows: 50,000 makes 500 users and 100,000 makes 1,000, each in
    // the same 100 rooms. It should be a multiple of 100, since the division drops a remainder and
    // the size check would then fail.
    const qint64 relationCount = state.range(0);
    constexpr qint64 roomsPerUser = 100;
    BenchStorage storage;
    storage.insertUsers(relationCount / roomsPerUser);
    // The list begins with room 1 at index 0, hence roomId - 1.
    for (qint64 roomId = 1; roomId <= roomsPerUser; ++roomId)
        storage.storage()->roomDao()->insertRoom(benchRooms().at(roomId - 1));
    UserToRoomRelationDao *dao = storage.storage()->userToRoomRelationDao();
    UserToRoomRelationProperties properties;
    for (qint64 userId = 1; userId <= relationCount / roomsPerUser; ++userId) {
        for (qint64 roomId = 1; roomId <= roomsPerUser; ++roomId)
            dao->insertUserToRoomRelation(UserToRoomRelation(userId, roomId, properties));
    }
    StorageBench::runOneTurn();
    for (auto _ : state) {
        // The set is created and destroyed within the iteration, so the time covers reading the
        // rows, building the set and freeing it.
        const UserToRoomRelationSet relations = dao->selectAllUserToRoomRelations();
        if (relations.size() != relationCount)
            state.SkipWithError("relations missing");
        benchmark::DoNotOptimize(relations);
    }
    state.SetItemsProcessed(state.iterations() * relationCount);
}
// With linear reading the second argument takes about twice as long as the first and the rows per
// second stay level.
BENCHMARK(BM_SelectAllUserToRoomRelations)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Printed because the disk behind the folder influences the insert figures; TORVEX_BENCH_DIR
    // selects another one.
    std::printf("Database folder: %s\n", qPrintable(StorageBench::folder()));
    bench_main::BestRunReporter reporter;
    const auto printRatios = [&reporter] {
        // The DAO benchmark comes first and its raw counterpart second. The names have to match
        // the registered functions.
        static const char *const pairs[][2] = {
            {"BM_RoomDaoInsertOneTurn", "BM_RawSqliteRoomInsert"},
            {"BM_RoomDaoFind", "BM_RawSqliteRoomFind"},
            {"BM_RelationDaoInsertOneTurn", "BM_RawSqliteRelationInsert"},
            {"BM_RelationDaoFind", "BM_RawSqliteRelationFind"},
        };
        for (const auto &pair : pairs) {
            const QByteArray what = QByteArray(pair[0]) + " / " + pair[1];
            // The rate of the DAO is divided by the raw one: 400,000 rows per second against
            // 500,000 give 0.80, the fifth that the storage may cost.
            reporter.printRateRatio(what.constData(), pair[0], pair[1], "at least 0.80");
        }
    };
    return bench_main::run(argc, argv, {.dropDebugLines = true, .reporter = &reporter, .printFigures = printRatios});
}
