/*
 * Times one complete file hash, from start() to the finished signal, for SHA-1 and SHA-256. The
 * input file is written once before timing; each iteration then builds a new calculator and waits
 * for it in a local event loop. The byte rate comes from the requested size, which must be a
 * multiple of the 1 MiB block to match the file.
 */
#include "file_hash_calculator/FileHashCalculator.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Attachment checksums are computed from files that were just written, so they come from the page
// cache; the calculator must keep up with that.
static void BM_HashFileFromPageCache(benchmark::State &state)
{
    const qint64 size = state.range(0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data"));
    {
        // The inner scope closes the file, which flushes QFile's buffer, before a calculator opens
        // it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the file");
            return;
        }
        const QByteArray block(1 << 20, 'h');
        for (qint64 written = 0; written < size; written += block.size())
            file.write(block);
    }
    const auto algorithm = static_cast<QCryptographicHash::Algorithm>(state.range(1));
    for (auto _ : state) {
        FileHashCalculator calculator(algorithm, path);
        QEventLoop loop;
        QObject::connect(&calculator, &FileHashCalculator::finished, &loop, &QEventLoop::quit);
        calculator.start();
        loop.exec();
        if (calculator.error() != FileHashCalculatorError::NoError)
            state.SkipWithError("the calculation failed");
        benchmark::DoNotOptimize(calculator.result());
    }
    state.SetBytesProcessed(state.iterations() * size);
}
// Real time counts the wait in the event loop, whichever thread does the hashing.
BENCHMARK(BM_HashFileFromPageCache)
    ->Args({256 << 20, QCryptographicHash::Sha1})
    ->Args({256 << 20, QCryptographicHash::Sha256})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
