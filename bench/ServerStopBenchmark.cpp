// A polite stop of the server program (from the start of its stop after SIGTERM to its exit): with the test data
// filler's password jobs queued against an idle server in the same run, and the time of the running jobs a stop
// still waits for.
#include "BenchMain.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "users/PasswordVerifier.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>
#include <QThreadPool>

#include <csignal>
#include <cstdio>

namespace {

constexpr int WaitMillis = 600000;

// The time of day a line of the program's log begins with ("hh:mm:ss:zzz").
QTime loggedTime(const QByteArray &output, const QByteArray &text)
{
    const qsizetype at = output.lastIndexOf(text);
    if (at < 0)
        return QTime();
    const qsizetype lineStart = output.lastIndexOf('\n', at) + 1;
    return QTime::fromString(QString::fromLatin1(output.mid(lineStart, 12)), QStringLiteral("hh:mm:ss:zzz"));
}

// Starts the server on a new storage directory, waits until every line is out, sends SIGTERM and gives the
// milliseconds from the start of its stop (its "Quitting..." line, once the main thread has seen the signal) to
// its exit; -1 when it did not get there or ended other than with status 0.
double stopMillis(const QStringList &extraArguments, const QList<QByteArray> &lines, QByteArray *output)
{
    QTemporaryDir dir;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(TORVEX_SERVER_APP),
                  QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--storage-dir"),
                              dir.filePath(QStringLiteral("storage"))}
                      + extraArguments);
    const auto hasEveryLine = [&] {
        for (const QByteArray &line : lines) {
            if (!output->contains(line))
                return false;
        }
        return true;
    };
    const QDeadlineTimer deadline(WaitMillis);
    while (!hasEveryLine() && !deadline.hasExpired() && process.waitForReadyRead(int(deadline.remainingTime())))
        *output += process.readAll();
    if (!hasEveryLine()) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    ::kill(pid_t(process.processId()), SIGTERM);
    const bool isFinished = process.waitForFinished(WaitMillis);
    const QTime exited = QTime::currentTime();
    *output += process.readAll();
    const QTime quitting = loggedTime(*output, "Quitting...");
    if (!isFinished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !quitting.isValid())
        return -1;
    const int millis = quitting.msecsTo(exited);
    return millis < 0 ? millis + 24 * 3600 * 1000 : millis;
}

void measureStops(benchmark::State &state, const QStringList &extraArguments, const QList<QByteArray> &lines)
{
    for (auto _ : state) {
        QByteArray output;
        const double millis = stopMillis(extraArguments, lines, &output);
        if (millis < 0) {
            std::fprintf(stderr, "The server did not stop cleanly:\n%s\n", output.constData());
            state.SkipWithError("The server did not stop cleanly");
            return;
        }
        state.SetIterationTime(millis / 1e3);
    }
}

void BM_StopIdle(benchmark::State &state)
{
    measureStops(state, {}, {"Successfully bound to "});
}

// The filler's verifiers of its 600 character pictures, one password each, are queued on the password pool when
// the stop comes: it has made no user yet, so the last commit has no more to write than an idle server's.
void BM_StopWithQueuedPasswordJobs(benchmark::State &state)
{
    static QTemporaryDir configDir;
    const QDir dir(configDir.path());
    bool isWritten = dir.mkpath(QStringLiteral("pictures"));
    for (int i = 0; isWritten && i < 600; ++i) {
        QFile picture(dir.filePath(QStringLiteral("pictures/Character%1_Bench.jpg").arg(i)));
        // The filler stores a character's picture as it reads it.
        isWritten = picture.open(QIODevice::WriteOnly) && picture.write("picture") > 0;
    }
    QFile config(dir.filePath(QStringLiteral("filler.json")));
    isWritten = isWritten && config.open(QIODevice::WriteOnly)
                && config.write(R"({"characters_dirs": ["pictures"], "total_number_of_users": 70000})") > 0;
    config.close();
    if (!isWritten) {
        state.SkipWithError("The filler's configuration could not be written");
        return;
    }
    measureStops(state, {QStringLiteral("--test-data-filler-config"), config.fileName()},
                 {"Successfully bound to ", "every generated account has its base user name as password"});
}

// The longest job a stop lets end: the pool's threads each running one verifier at the program's costs, as they
// are when a stop finds them busy.
void BM_RunningVerifiers(benchmark::State &state)
{
    QThreadPool *const pool = PasswordVerifierThreadPool::instance();
    for (auto _ : state) {
        for (int i = 0; i < pool->maxThreadCount(); ++i)
            pool->start([] { benchmark::DoNotOptimize(PasswordVerifier::fromPassword(QStringLiteral("character"))); });
        pool->waitForDone();
    }
}

BENCHMARK(BM_StopIdle)->UseManualTime()->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopWithQueuedPasswordJobs)->UseManualTime()->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunningVerifiers)->Repetitions(7)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    bench_main::MedianReporter reporter;
    bench_main::RunOptions options;
    options.reporter = &reporter;
    options.printFigures = [&reporter] {
        const double queued = reporter.median("BM_StopWithQueuedPasswordJobs");
        const double idle = reporter.median("BM_StopIdle");
        const double job = reporter.median("BM_RunningVerifiers");
        if (queued > 0 && idle > 0 && job > 0)
            std::printf("Stop with queued password jobs / (1.5 x idle stop + the running verifiers) (medians): %.2f "
                        "(%.0f ms against %.0f ms + %.0f ms; goal: at most 1.00)\n",
                        queued / (1.5 * idle + job), queued, 1.5 * idle, job);
    };
    return bench_main::run(argc, argv, options);
}
