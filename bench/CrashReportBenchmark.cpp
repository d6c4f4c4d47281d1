// The crash report's system report: gathering its facts (platform queries, profiles and the logger's 1 MiB of
// recent entries) against gathering them and writing the report, with 500 process names; and the writing alone
// at three log sizes, whose times should grow with the log.
#include "impl/SystemReport.h"

#include "application_logger/ApplicationLogger.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kProcessNames = 500;
constexpr int kLogBytes = 1048576;

// The logger's history full: well over 1 MiB of entries, of which the report takes the first 1 MiB.
void fillLogHistory()
{
    static const bool filled = [] {
        ApplicationLogger::instance();
        const QString line = QStringLiteral("a line of the launcher's log, as long as an ordinary one: ")
                             + QString(40, QLatin1Char('x'));
        for (int i = 0; i < 2 * kLogBytes / line.size(); ++i)
            qInfo().noquote() << line << i;
        return true;
    }();
    Q_UNUSED(filled);
}

error_report_impl::SystemReportFacts facts()
{
    error_report_impl::SystemReportFacts facts = error_report_impl::SystemReportFacts::fetch();
    for (qsizetype i = facts.processes.processNames.size(); i < kProcessNames; ++i)
        facts.processes.processNames.append(QStringLiteral("process-%1").arg(i));
    return facts;
}

void BM_FetchFacts(benchmark::State &state)
{
    fillLogHistory();
    for (auto _ : state)
        benchmark::DoNotOptimize(facts());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FetchFacts)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FetchFactsAndBuildSystemReport(benchmark::State &state)
{
    fillLogHistory();
    for (auto _ : state)
        benchmark::DoNotOptimize(error_report_impl::buildSystemReport(facts()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FetchFactsAndBuildSystemReport)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BuildSystemReportOfLog(benchmark::State &state)
{
    fillLogHistory();
    error_report_impl::SystemReportFacts gathered = facts();
    gathered.logText.truncate(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(error_report_impl::buildSystemReport(gathered));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildSystemReportOfLog)
    ->Arg(262144)
    ->Arg(524288)
    ->Arg(1048576)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    const auto printRatios = [&reporter] {
        reporter.printTimeRatio("fetch and build / fetch alone (1 MiB log, 500 processes)",
                                "BM_FetchFactsAndBuildSystemReport/real_time", "BM_FetchFacts/real_time",
                                "at most 1.5");
        reporter.printTimeRatio("build, 1 MiB log / 512 KiB log", "BM_BuildSystemReportOfLog/1048576/real_time",
                                "BM_BuildSystemReportOfLog/524288/real_time", "about 2, linear");
        reporter.printTimeRatio("build, 512 KiB log / 256 KiB log", "BM_BuildSystemReportOfLog/524288/real_time",
                                "BM_BuildSystemReportOfLog/262144/real_time", "about 2, linear");
    };
    return bench_main::run(argc, argv, {.reporter = &reporter, .printFigures = printRatios});
}
