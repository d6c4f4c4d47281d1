// The speed goals of the conversion of a database of the previous schema, on files in a temporary folder:
// - messages and relations at no less than 0.5 times the rows per second of a bare sqlite3 copy of them
//   (prepare once, bind, step, reset, one transaction);
// - users at no less than 0.8 times min(4, cores) times one thread's PasswordVerifier::fromDigest rate;
// - twice the messages in at most 2.2 times the time, with a peak resident set at most 1.1 times.
// The sizes are a fifth of the goal's (1M rows would take minutes per run here); the ratios do not depend on it.
#include "BenchMain.h"
#include "V8ToV9DatabaseConvertor.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "serialization/ArgList.h"
#include "users/PasswordVerifier.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr qint64 kUsers = 200;
constexpr qint64 kRooms = 1000;
constexpr qint64 kMessages = 200000;
// One relation for each pair of user and room: 200 * 1000 = 200,000, as many rows as the messages
// of the smaller run.
constexpr qint64 kRelations = kUsers * kRooms;

// No table declares a key or a constraint, so the rows can go in without regard to order. Only
// ROOM, USER, USER_TO_ROOM_RELATION and TEXT_MESSAGE get rows; the others exist but stay empty.
const char *const kOldTables =
    "CREATE TABLE ID_COUNTER (ENTITY_TYPE INTEGER, NEXT_ENTITY_ID INTEGER);"
    "CREATE TABLE ROOM (ROOM_ID INTEGER, ROOM_TYPE INTEGER, ROOM_NAME TEXT, LAST_MODIFIED_UTC_MILLIS INTEGER);"
    "CREATE TABLE USER (USER_ID INTEGER, USER_NAME TEXT, PASSWORD_HASH TEXT, ACCOUNT_STATUS INTEGER, USER_ROLES "
    "INTEGER, PROFILE_FIELDS BLOB, LAST_MODIFIED_UTC_MILLIS INTEGER);"
    "CREATE TABLE USER_TO_ROOM_RELATION (USER_ID INTEGER, ROOM_ID INTEGER, STATE INTEGER);"
    "CREATE TABLE USER_PICTURE (USER_ID INTEGER, USER_PICTURE_DATA BLOB, LAST_MODIFIED_UTC_MILLIS INTEGER);"
    "CREATE TABLE TEXT_MESSAGE (TEXT_MESSAGE_ID INTEGER, USER_ID INTEGER, ROOM_ID INTEGER, PARENT_TEXT_MESSAGE_ID "
    "INTEGER, CONTENT_TYPE INTEGER, CONTENT BLOB, PRIORITY INTEGER, METADATA BLOB, CREATED_UTC_MILLIS INTEGER, "
    "LAST_MODIFIED_UTC_MILLIS INTEGER);"
    "CREATE TABLE ATTACHMENT (ATTACHMENT_ID INTEGER, TEXT_MESSAGE_ID INTEGER, ROOM_ID INTEGER, ATTACHMENT_STATE "
    "INTEGER, FILE_NAME TEXT, FILE_SIZE INTEGER, FILE_CHECKSUM BLOB, FILE_METADATA BLOB, HAS_THUMBNAIL INTEGER, "
    "LAST_MODIFIED_UTC_MILLIS INTEGER);"
    "CREATE TABLE ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID INTEGER, FILE_PATH_NAME TEXT, STATE INTEGER);"
    "CREATE TABLE ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID INTEGER, FILE_PATH_NAME TEXT, STATE INTEGER);"
    "CREATE TABLE LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID INTEGER, DATA_TYPE INTEGER, DATA BLOB);"
    "CREATE TABLE SERVER_PROPERTY (TYPE INTEGER, DATA BLOB);";

// A failure is printed and the run goes on. With several statements in one string, sqlite3_exec
// stops at the first that fails. The error text is allocated by SQLite, so sqlite3_free has to
// release it.
void exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite3: %s\n", error);
        sqlite3_free(error);
    }
}

// Runs the statement once per row, binding what bind gives for the row.
template<class Bind>
void fill(sqlite3 *db, const char *sql, qint64 rows, Bind bind)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    for (qint64 row = 0; row < rows; ++row) {
        bind(statement, row);
        sqlite3_step(statement);
        // A statement that was stepped must be reset before it can be bound again. The reset keeps
        // the old bindings, so bind has to set every parameter for each row.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
}

// The previous schema's file: users with digests, every user in every room, messages of 200 bytes of text with
// an assignee in their metadata.
void writeV8File(const QString &path, qint64 messages)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    exec(db, kOldTables);
    // One transaction around all the inserts; otherwise each row would be a commit of its own, and
    // writing the file would take far longer.
    exec(db, "BEGIN");
    fill(db, "INSERT INTO ROOM VALUES (?, 0, 'room', 1000)", kRooms,
         [](sqlite3_stmt *s, qint64 row) { sqlite3_bind_int64(s, 1, row + 1); });
    fill(db, "INSERT INTO USER VALUES (?, ?, ?, 0, 0, NULL, 2000)", kUsers, [](sqlite3_stmt *s, qint64 row) {
        const std::string name = "user" + std::to_string(row + 1);
        const QByteArray digest =
            QCryptographicHash::hash(QByteArray::fromStdString(name), QCryptographicHash::Sha1).toHex();
        // The name and the digest die when the lambda returns, before the statement is stepped, so
        // SQLITE_TRANSIENT makes SQLite take its own copies.
        sqlite3_bind_int64(s, 1, row + 1);
        sqlite3_bind_text(s, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, digest.constData(), int(digest.size()), SQLITE_TRANSIENT);
    });
    // The quotient picks the user and the remainder the room, so each pair comes once: row 1234 is
    // user 2 in room 235.
    fill(db, "INSERT INTO USER_TO_ROOM_RELATION VALUES (?, ?, 1)", kRelations, [](sqlite3_stmt *s, qint64 row) {
        sqlite3_bind_int64(s, 1, row / kRooms + 1);
        sqlite3_bind_int64(s, 2, row % kRooms + 1);
    });
    ArgList metadata;
    metadata.addInt8(5);
    metadata.addInt64(1);
    const QByteArray metadataBytes = metadata.toByteArray();
    const QByteArray text(200, 't');
    // The literals in the statement take no parameter numbers, so CONTENT is parameter 4 and
    // METADATA is 5. Row 1234 becomes message 1235 by user 35 in room 235, created at 4234 and
    // modified at 4235. Both ids stay within the users and rooms written above.
    fill(db, "INSERT INTO TEXT_MESSAGE VALUES (?, ?, ?, 0, 1, ?, 0, ?, ?, ?)", messages,
         [&](sqlite3_stmt *s, qint64 row) {
             sqlite3_bind_int64(s, 1, row + 1);
             sqlite3_bind_int64(s, 2, row % kUsers + 1);
             sqlite3_bind_int64(s, 3, row % kRooms + 1);
             // The text and the metadata are the same for all rows and outlive the whole fill, so
             // SQLITE_STATIC can spare a copy per row.
             sqlite3_bind_blob(s, 4, text.constData(), int(text.size()), SQLITE_STATIC);
             sqlite3_bind_blob(s, 5, metadataBytes.constData(), int(metadataBytes.size()), SQLITE_STATIC);
             sqlite3_bind_int64(s, 6, 3000 + row);
             sqlite3_bind_int64(s, 7, 3001 + row);
         });
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// The table times the conversion logs, by table name.
std::map<std::string, double> tableMillis;
QtMessageHandler previousHandler = nullptr;

// Installed as the Qt message handler while a conversion is timed. A line such as "    Done
// converting USER table. (1234 ms)" stores 1234 under "USER". The pattern covers the whole line,
// so a change to the wording or the indent of that log line would leave the table without a time.
// Debug lines end here, matched or not; the other types go on to the handler that was in place
// before.
void captureTableTimes(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    static const QRegularExpression done(QStringLiteral("^    Done converting (\\w+) table\\. \\((\\d+) ms\\)$"));
    const QRegularExpressionMatch match = done.match(text);
    if (match.hasMatch())
        tableMillis[match.captured(1).toStdString()] = match.captured(2).toDouble();
    if (type != QtDebugMsg)
        previousHandler(type, context, text);
}

// The kernel's high-water mark of this process's resident memory, in KiB. A line such as "VmHWM:
// 123456 kB" gives 123456. Where /proc has no such file or line, the result is 0.
long peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Sets the high-water mark back to the present resident size. It never falls by itself, so without
// this a run would report the peak of an earlier, larger one. The write is buffered and reaches
// the kernel when the file object closes at the end of the function.
void resetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// The figures of the fastest conversion of one size; seconds of 0 means that none has been
// recorded.
struct ConversionFigures
{
    double seconds = 0;
    long peakKiB = 0;
    std::map<std::string, double> tableMillis;
};
// Keyed by the number of messages in the converted file.
std::map<qint64, ConversionFigures> conversions;

void BM_ConvertV8File(benchmark::State &state)
{
    const qint64 messages = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        // Each run gets a new folder, because the conversion is skipped where its result already
        // exists. Writing the old file is left out of the timing.
        writeV8File(QDir(folder.path()).filePath(QLatin1String(V8ToV9DatabaseConvertor::V8FileName)), messages);
        tableMillis.clear();
        previousHandler = qInstallMessageHandler(captureTableTimes);
        // Comes after the old file is written, so that the memory used for writing it does not
        // count towards the conversion's peak.
        resetPeakResident();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const bool isConverted = V8ToV9DatabaseConvertor().tryToConvertIfNotExists(folder.path());
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        qInstallMessageHandler(previousHandler);
        if (!isConverted)
            state.SkipWithError("the conversion failed");
        ConversionFigures &figures = conversions[messages];
        // The peak and the table times are replaced together with the time, so all three come from
        // the same run and not from the best of each.
        if (figures.seconds == 0 || seconds < figures.seconds)
            figures = ConversionFigures{seconds, peakResidentKiB(), tableMillis};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConvertV8File)->Arg(kMessages)->Arg(2 * kMessages)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(2);

double bareCopySeconds = 0;

// The baseline: the same messages and relations, as the conversion wrote them, copied with the sqlite3 C API into
// a file of the same schema, with the same foreign-key checks.
void BM_BareSqliteCopy(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        const QDir dir(folder.path());
        writeV8File(dir.filePath(QLatin1String(V8ToV9DatabaseConvertor::V8FileName)), kMessages);
        // An untimed conversion makes the source of the copy. The capturing handler is not
        // installed here, so its log lines leave the recorded table times alone.
        V8ToV9DatabaseConvertor().tryToConvertIfNotExists(folder.path());
        const QString from = dir.filePath(QLatin1String(V8ToV9DatabaseConvertor::V9FileName));
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("to.db"))).constData(), &db);
        exec(db, ("ATTACH DATABASE '" + from.toStdString() + "' AS old").c_str());
        sqlite3_stmt *schema = nullptr;
        sqlite3_prepare_v2(db, "SELECT sql FROM old.sqlite_master WHERE type = 'table' AND name IN ('ROOM', 'USER', "
                               "'USER_TO_ROOM_RELATION', 'TEXT_MESSAGE')", -1, &schema, nullptr);
        // Runs each CREATE TABLE text taken from the converted file. The names in it carry no
        // database prefix, so the tables are created in the new file and not in the attached one.
        while (sqlite3_step(schema) == SQLITE_ROW)
            exec(db, reinterpret_cast<const char *>(sqlite3_column_text(schema, 0)));
        sqlite3_finalize(schema);
        // Rooms and users go in before the clock starts, so that the rows the relations and
        // messages refer to are there once the foreign keys are checked.
        exec(db, "INSERT INTO main.ROOM SELECT * FROM old.ROOM; INSERT INTO main.USER SELECT * FROM old.USER");
        exec(db, "PRAGMA foreign_keys = ON");
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        exec(db, "BEGIN");
        // The last value of each entry is the table's column count and has to equal the number of
        // placeholders in its insert.
        for (const auto &[select, insert, columns] :
             {std::tuple{"SELECT * FROM old.USER_TO_ROOM_RELATION", "INSERT INTO main.USER_TO_ROOM_RELATION VALUES "
                                                                    "(?, ?, ?)", 3},
              std::tuple{"SELECT * FROM old.TEXT_MESSAGE",
                         "INSERT INTO main.TEXT_MESSAGE VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", 10}}) {
            sqlite3_stmt *reader = nullptr;
            sqlite3_stmt *writer = nullptr;
            sqlite3_prepare_v2(db, select, -1, &reader, nullptr);
            sqlite3_prepare_v2(db, insert, -1, &writer, nullptr);
            while (sqlite3_step(reader) == SQLITE_ROW) {
                // Result columns count from 0 and parameters from 1. Binding copies the value, so
                // the reader can move to its next row afterwards.
                for (int column = 0; column < columns; ++column)
                    sqlite3_bind_value(writer, column + 1, sqlite3_column_value(reader, column));
                sqlite3_step(writer);
                sqlite3_reset(writer);
            }
            sqlite3_finalize(reader);
            sqlite3_finalize(writer);
        }
        exec(db, "COMMIT");
        // Read after COMMIT, so the time includes writing the transaction out.
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        sqlite3_close(db);
        if (bareCopySeconds == 0 || seconds < bareCopySeconds)
            bareCopySeconds = seconds;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareSqliteCopy)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);

// Taken from the reporter once every benchmark ran.
double oneThreadDigestsPerSecond = 0;

// The baseline of the users: fromDigest on this one thread.
void BM_FromDigestOneThread(benchmark::State &state)
{
    // Made once outside the loop, so that only fromDigest is timed.
    const QString digest = PasswordVerifier::digestOf(QStringLiteral("password"));
    for (auto _ : state)
        benchmark::DoNotOptimize(PasswordVerifier::fromDigest(digest));
    state.SetItemsProcessed(state.iterations());
}

// Prints each ratio only when both of its sides were measured, so a run with some benchmarks
// filtered out leaves out those lines. Times per table come from the smaller conversion alone.
void printFigures()
{
    // Looking up a size that never ran adds an entry of zeros, which the checks below skip. Adding
    // the second entry leaves the first reference valid, as std::map does not move its elements.
    const ConversionFigures &small = conversions[kMessages];
    const ConversionFigures &large = conversions[2 * kMessages];
    const auto tableSeconds = [&small](const char *table) {
        const auto found = small.tableMillis.find(table);
        return found == small.tableMillis.end() ? 0.0 : found->second / 1000;
    };
    for (const auto &[table, millis] : small.tableMillis)
        std::printf("  %s table: %.0f ms\n", table.c_str(), millis);
    const double nonUserSeconds = tableSeconds("TEXT_MESSAGE") + tableSeconds("USER_TO_ROOM_RELATION");
    // Both sides handle the same rows, so the row count cancels and the ratio of rates is the
    // inverse ratio of times: 2 s for the bare copy and 4 s for the conversion give 0.50.
    if (nonUserSeconds > 0 && bareCopySeconds > 0)
        std::printf("Messages and relations: rows per second / bare sqlite3 copy: %.2f (goal: at least 0.50)\n",
                    bareCopySeconds / nonUserSeconds);
    const double userSeconds = tableSeconds("USER");
    // With 8 cores the goal counts 4 threads, with 2 cores only 2. For example, 200 users in 5 s
    // are 40 per second; against 4 threads at 12 each, that is 40 / 48 = 0.83.
    const int threads = std::min(4, QThread::idealThreadCount());
    if (userSeconds > 0 && oneThreadDigestsPerSecond > 0)
        std::printf("Users: rate / %d times one thread's fromDigest: %.2f (goal: at least 0.80)\n", threads,
                    double(kUsers) / userSeconds / (threads * oneThreadDigestsPerSecond));
    if (small.seconds > 0 && large.seconds > 0) {
        std::printf("%lld messages / %lld: conversion time %.2f (goal: at most 2.20)\n",
                    static_cast<long long>(2 * kMessages), static_cast<long long>(kMessages),
                    large.seconds / small.seconds);
        std::printf("%lld messages / %lld: peak resident set %.2f (%ld / %ld KiB, goal: at most 1.10)\n",
                    static_cast<long long>(2 * kMessages), static_cast<long long>(kMessages),
                    double(large.peakKiB) / double(small.peakKiB), large.peakKiB, small.peakKiB);
    }
}

} // namespace

BENCHMARK(BM_FromDigestOneThread)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run(argc, argv,
                           {.dropDebugLines = true,
                            .reporter = &reporter,
                            .printFigures =
                                [&reporter] {
                                    // Has to be set before printFigures reads it; at 0 the line
                                    // for the users would be left out.
                                    oneThreadDigestsPerSecond = reporter.rate("BM_FromDigestOneThread");
                                    printFigures();
                                },
                            .shutdown = [] { PasswordVerifierThreadPool::instance()->waitForDone(); }});
}
