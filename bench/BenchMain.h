#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

// What every benchmark program shares: its main around an application object, the reporter that keeps each
// benchmark's best run for the goals' figures, and the wait on the main thread's event loop.
namespace bench_main {

struct RunOptions
{
    // Debug lines (one per session, per cascade step) would bury the figures and measure the terminal.
    bool dropDebugLines = false;
    // Null: the library's console reporter.
    benchmark::BenchmarkReporter *reporter = nullptr;
    // Prints the goals' figures once every benchmark ran.
    std::function<void()> printFigures = {};
    // Stops what outlives the benchmarks (worker pools), after the library's own shutdown.
    std::function<void()> shutdown = {};
    // Every line, for benchmarks whose measured work logs at any level (a denial's warning, a send's debug line).
    bool dropAllLines = false;
};

inline void dropDebugLines(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

// The benchmarks named on the command line, run inside an application object; a GUI one (QGuiApplication,
// QApplication) on the offscreen platform.
template <typename Application = QCoreApplication>
int run(int argc, char **argv, const RunOptions &options = {})
{
    if (options.dropAllLines)
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    else if (options.dropDebugLines)
        qInstallMessageHandler(dropDebugLines);
    if constexpr (!std::is_same_v<Application, QCoreApplication>)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(options.reporter);
    if (options.printFigures)
        options.printFigures();
    benchmark::Shutdown();
    if (options.shutdown)
        options.shutdown();
    return 0;
}

// Prints what / its goal with top / bottom, unless either did not run (0).
inline void printRatio(const char *what, double top, double bottom, const char *goal)
{
    if (top > 0 && bottom > 0)
        std::printf("%s: %.2f (goal: %s)\n", what, top / bottom, goal);
}

// The console report, keeping per benchmark the best of its repetitions: the highest rate of items per second
// under "function" or "function/args", and the shortest real time per iteration under the full benchmark name.
class BestRunReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const QString fullName = QString::fromStdString(run.benchmark_name());
            const double seconds = run.real_accumulated_time / double(run.iterations);
            if (!m_seconds.contains(fullName) || seconds < m_seconds.value(fullName))
                m_seconds.insert(fullName, seconds);
            if (!run.counters.count("items_per_second"))
                continue;
            QString name = QString::fromStdString(run.run_name.function_name);
            if (!run.run_name.args.empty())
                name += QLatin1Char('/') + QString::fromStdString(run.run_name.args);
            m_rates.insert(name, std::max(m_rates.value(name), double(run.counters.at("items_per_second"))));
        }
    }

    // 0 for a benchmark that did not run.
    double rate(const char *name) const { return m_rates.value(QLatin1String(name)); }
    double secondsPerIteration(const char *name) const { return m_seconds.value(QLatin1String(name)); }

    // Prints the time of the function's run at 20000 over its run at 10000, from their rates.
    void printGrowth(const char *what, const char *function, const char *goal) const
    {
        const double rate10k = m_rates.value(QStringLiteral("%1/10000").arg(QLatin1String(function)));
        const double rate20k = m_rates.value(QStringLiteral("%1/20000").arg(QLatin1String(function)));
        if (rate10k > 0 && rate20k > 0)
            std::printf("%s, time of 20k / time of 10k: %.2f (goal: %s)\n", what, 2 * rate10k / rate20k, goal);
    }

    // Prints a measured rate as a share of its baseline's.
    void printRateRatio(const char *what, const char *measured, const char *baseline, const char *goal) const
    {
        const double baselineRate = rate(baseline);
        if (baselineRate > 0)
            std::printf("%s: %.2f (goal: %s)\n", what, rate(measured) / baselineRate, goal);
    }

    // Prints a ratio of times per iteration.
    void printTimeRatio(const char *what, const char *numerator, const char *denominator, const char *goal) const
    {
        printRatio(what, secondsPerIteration(numerator), secondsPerIteration(denominator), goal);
    }

private:
    QHash<QString, double> m_rates;
    QHash<QString, double> m_seconds;
};

// The console report, keeping per benchmark function the median real time of its repetitions: for programs whose
// runs are one process each, where the median is steadier than the best.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians.insert(QString::fromStdString(run.run_name.function_name), run.GetAdjustedRealTime());
        }
    }

    // 0 for a benchmark that did not run.
    double median(const char *name) const { return m_medians.value(QLatin1String(name)); }

    void printRatio(const char *what, const char *numerator, const char *denominator, const char *goal) const
    {
        bench_main::printRatio(what, median(numerator), median(denominator), goal);
    }

private:
    QHash<QString, double> m_medians;
};

// Runs the main thread's event loop until the condition holds; false once waitMillis passed without.
inline bool pumpUntil(const std::function<bool()> &condition, int waitMillis)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > waitMillis)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace bench_main

// The main of a program whose benchmarks need nothing around them but the application object.
#define TORVEX_BENCHMARK_MAIN()                                                                                        \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        return bench_main::run(argc, argv);                                                                            \
    }
