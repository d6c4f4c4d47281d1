/*
 * Times how fast a ProcessViewer takes in the output of a busy child process, against a bare
 * QProcess whose output is read and thrown away. Both benchmarks start the same Python writer and
 * run the event loop until the child is no longer running. The bare run gives the cost of the pipe
 * and QProcess alone, so the ratio printed by main shows what the view adds.
 */
#include "BenchMain.h"
#include "BenchMemory.h"

#include "output_view/ProcessViewer.h"

#include <QApplication>
#include <QProcess>
#include <QTextDocument>

namespace {

// A server writing lines of about 100 bytes flat out, as a busy server's log does.
QProcess *startWriter(QObject *parent, int lines)
{
    auto *process = new QProcess(parent);
    // A line is 35 bytes of prefix, 64 of 'x' and a newline, so 1000000 lines make 100 MB.
    process->start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral("-c"),
                    QStringLiteral("import sys\n"
                                   "line = b'12:00:00:000 INFO Server::run:42 - ' + b'x' * 64 + b'\\n'\n"
                                   "out = sys.stdout.buffer\n"
                                   "for _ in range(%1): out.write(line)\n")
                        .arg(lines)});
    return process;
}

int lineCount(const benchmark::State &state)
{
    return static_cast<int>(state.range(0));
}

void BM_BareProcessDiscarding(benchmark::State &state)
{
    for (auto _ : state) {
        QObject owner;
        QProcess *process = startWriter(&owner, lineCount(state));
        QObject::connect(process, &QProcess::readyReadStandardOutput, process,
                         [process] { benchmark::DoNotOptimize(process->readAllStandardOutput()); });
        bench_main::pumpUntil([process] { return process->state() == QProcess::NotRunning; }, 600000);
    }
    state.SetItemsProcessed(state.iterations() * lineCount(state));
}
// One iteration is a whole child run, interpreter start included. Real time counts, because the
// main thread's CPU time would leave out the waiting for the child.
BENCHMARK(BM_BareProcessDiscarding)->Arg(1000000)->Iterations(1)->Repetitions(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessViewer(benchmark::State &state)
{
    qint64 residentBefore = 0;
    for (auto _ : state) {
        // Declared before the owner, so that the process is destroyed first, while the view still
        // exists.
        ProcessViewer viewer(nullptr);
        QObject owner;
        QProcess *process = startWriter(&owner, lineCount(state));
        viewer.setProcess(process);
        // Read before the event loop runs, so that the growth leaves out building the view.
        residentBefore = bench_memory::residentBytes();
        bench_main::pumpUntil([process] { return process->state() == QProcess::NotRunning; }, 600000);
        state.counters["blocks"] = viewer.document()->blockCount();
        state.counters["resident_growth_MB"] =
            double(bench_memory::residentBytes() - residentBefore) / (1024.0 * 1024.0);
    }
    state.SetItemsProcessed(state.iterations() * lineCount(state));
}
BENCHMARK(BM_ProcessViewer)->Arg(100000)->Arg(1000000)->Iterations(1)->Repetitions(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The view is a widget, so this program has its own main with a widget application.
int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run<QApplication>(
        argc, argv,
        {.reporter = &reporter,
         .printFigures =
             [&reporter] {
                 reporter.printRateRatio("1M lines: view / bare QProcess discarding", "BM_ProcessViewer/1000000",
                                         "BM_BareProcessDiscarding/1000000", "at least 0.5");
             }});
}
