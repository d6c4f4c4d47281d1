#include "application_logger/ApplicationLogger.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

#include <unistd.h>

// Entries per second into the application logger with file logging on and the console on. Run with standard
// output redirected to a file, and the results written elsewhere:
//   ApplicationLoggerBenchmark --benchmark_out=results.txt --benchmark_out_format=console > /tmp/stdout.log
// Threads share one logger; the figure of the threaded run is the total of all threads.

// The logger's own rate: a message as Qt hands it to the message handler, its text already composed, from a
// call site with a real function signature.
static void BM_HandleInfoMessage(benchmark::State &state)
{
    const QMessageLogContext context(__FILE__, __LINE__, Q_FUNC_INFO, "default");
    const QString text = QStringLiteral("Session 1234 of user \"alice\" expired after 1800 seconds");
    for (auto _ : state)
        qt_message_output(QtInfoMsg, context, text);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandleInfoMessage)->Threads(1)->Threads(4)->UseRealTime()->MinTime(2.0);

// The same entry composed by the caller through the debug stream, whose cost falls on the calling thread
// before the logger sees the message.
static void BM_LogInfoEntry(benchmark::State &state)
{
    const QString user = QStringLiteral("alice");
    qint64 i = 0;
    for (auto _ : state)
        qInfo() << "Session" << i++ << "of user" << user << "expired after" << 1800 << "seconds";
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogInfoEntry)->Threads(1)->Threads(4)->UseRealTime()->MinTime(2.0);

// Entries below the configured level cost only the check.
static void BM_DropDebugEntryAtWarningLevel(benchmark::State &state)
{
    ApplicationLogger *logger = ApplicationLogger::instance();
    const ApplicationLoggerConfig previous = logger->config();
    logger->setConfig(ApplicationLoggerConfig(true, true, LogLevel(LogLevel::Warning), previous.maxFileSize(),
                                              previous.maxFileCount(), false, QString(),
                                              previous.logsDirectory()));
    for (auto _ : state)
        qDebug() << "dropped" << 42;
    state.SetItemsProcessed(state.iterations());
    logger->setConfig(previous);
}
BENCHMARK(BM_DropDebugEntryAtWarningLevel);

int main(int argc, char **argv)
{
    if (isatty(STDOUT_FILENO))
        std::fprintf(stderr, "Standard output is a terminal: redirect it to a file to measure the logger.\n");
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    QCoreApplication application(argc, argv);
    ApplicationLogger::instance()->setConfig(ApplicationLoggerConfig(true, true, LogLevel(LogLevel::Debug), 104857600,
                                                                     50, false, QString(),
                                                                     dataHome.filePath(QStringLiteral("logs"))));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
