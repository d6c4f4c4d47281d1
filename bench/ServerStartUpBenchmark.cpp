// Start-up of the server program: exec to its bound listener on a storage directory it has used before, against
// the exec of "--version" in the same run, and on a large database against the empty one.
#include "BenchMain.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

// Ten minutes, in milliseconds: the limit for each wait on a child process, so that a hanging
// server or tool ends in a failure instead of blocking the run.
constexpr int WaitMillis = 600000;

const QString DatabaseFileName = QStringLiteral("torvex_server_database_v9.db");

// Made on the first call and removed with its databases when the static is destroyed at program
// exit, so the benchmarks find the same storage directories again.
QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString storageDir(const char *name)
{
    return workDir().filePath(QLatin1String(name));
}

// Starts the server on the storage directory and gives the milliseconds until its listener is bound; the
// process is stopped politely afterwards, outside the measured time. -1 on failure.
double startToBoundMillis(const QString &storage)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(TORVEX_SERVER_APP),
                  {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--storage-dir"), storage});
    // The output is gathered over all reads, because the awaited text may arrive split between two
    // of them; it is also what gets printed on failure.
    QByteArray output;
    double millis = -1;
    const QDeadlineTimer deadline(WaitMillis);
    // Each wait gets only what is left of the one deadline, so a server that keeps logging cannot
    // extend it. The wait also gives false when the process ends, which leaves millis at -1.
    while (!deadline.hasExpired() && process.waitForReadyRead(int(deadline.remainingTime()))) {
        output += process.readAll();
        if (output.contains("Successfully bound to ")) {
            millis = double(timer.nsecsElapsed()) / 1e6;
            break;
        }
    }
    ::kill(pid_t(process.processId()), SIGTERM);
    // The exit is awaited so that the next start, or the file copy in prepareStorageDirs(), does
    // not meet a server still using the directory.
    process.waitForFinished(WaitMillis);
    if (millis < 0)
        std::fprintf(stderr, "The server did not bind:\n%s\n", output.constData());
    return millis;
}

bool runSqlite(const QString &databasePath, const QByteArray &sql)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {databasePath});
    sqlite.write(sql);
    // The end of its input is what makes sqlite3 finish; with the channel left open it would wait
    // for more statements.
    sqlite.closeWriteChannel();
    return sqlite.waitForFinished(WaitMillis) && sqlite.exitCode() == 0;
}

// "empty": used once, so that its certificate exists; "large": a copy of it with 100,000 users, 1,000 rooms and
// 1,000,000 messages.
bool prepareStorageDirs()
{
    // The static runs the preparation once per process and keeps its result, so after a failure
    // both start-up benchmarks are skipped without another try.
    static const bool prepared = [] {
        if (startToBoundMillis(storageDir("empty")) < 0)
            return false;
        // QFile::copy() does not create missing folders, so the target's folder has to exist
        // first.
        QDir().mkpath(storageDir("large"));
        const QString large = storageDir("large") + QLatin1Char('/') + DatabaseFileName;
        if (!QFile::copy(storageDir("empty") + QLatin1Char('/') + DatabaseFileName, large))
            return false;
        // The inserts name no columns and so depend on the tables' column order. Users get the ids
        // 1001 to 101000 and rooms 1001 to 2000; the remainders keep each message within them, as
        // i = 100000 gives 1001 for both. One transaction spares a commit per statement.
        return runSqlite(large, R"(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO USER SELECT 1000 + i, 'user' || i, '$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2g', 0, 0,
    NULL, 1700000000000, 1700000000000 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO ROOM SELECT 1000 + i, 1, 'room ' || i, NULL, 1700000000000, 1700000000000 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)
INSERT INTO TEXT_MESSAGE SELECT 1000 + i, 1001 + i % 100000, 1001 + i % 1000, 0, 0, 1,
    'message number ' || i, NULL, 1700000000000 + i, 1700000000000 + i FROM n;
COMMIT;
)");
    }();
    return prepared;
}

void BM_Version(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral(TORVEX_SERVER_APP), {QStringLiteral("--version")});
        if (!process.waitForFinished(WaitMillis) || process.exitCode() != 0) {
            state.SkipWithError("--version failed");
            return;
        }
        // Manual time is given in seconds, hence the division of nanoseconds by 1e9.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

void startUp(benchmark::State &state, const char *storage)
{
    if (!prepareStorageDirs()) {
        state.SkipWithError("The storage directories could not be prepared");
        return;
    }
    // The preparation above stays out of the figures, since only the time handed to
    // SetIterationTime() counts.
    for (auto _ : state) {
        const double millis = startToBoundMillis(storageDir(storage));
        if (millis < 0) {
            state.SkipWithError("The server did not bind");
            return;
        }
        state.SetIterationTime(millis / 1e3);
    }
}

void BM_StartToBoundEmpty(benchmark::State &state)
{
    startUp(state, "empty");
}

void BM_StartToBoundLarge(benchmark::State &state)
{
    startUp(state, "large");
}

// Medians over the repetitions; each repetition is one start.
BENCHMARK(BM_Version)->UseManualTime()->Iterations(1)->Repetitions(9)->Unit(benchmark::kMillisecond);
// With manual time the server's shutdown, which startToBoundMillis() also waits for, does not
// enter the result.
BENCHMARK(BM_StartToBoundEmpty)->UseManualTime()->Iterations(1)->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToBoundLarge)->UseManualTime()->Iterations(1)->Repetitions(9)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench_main::MedianReporter reporter;
    bench_main::RunOptions options;
    options.reporter = &reporter;
    // The figures are asked for by the benchmarks' function names, so renaming one means changing
    // these strings too.
    options.printFigures = [&reporter] {
        reporter.printRatio("Start to bound on a used storage directory / --version (medians)",
                            "BM_StartToBoundEmpty", "BM_Version", "at most 5");
        reporter.printRatio("Start to bound with 100,000 users and 1,000,000 messages / empty (medians)",
                            "BM_StartToBoundLarge", "BM_StartToBoundEmpty", "at most 1.5");
    };
    return bench_main::run(argc, argv, options);
}
