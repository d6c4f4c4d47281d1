// Cutting a server's bytes into reply lines: short EHLO-style lines, counted as lines per second.
#include "impl/SmtpLineReader.h"

#include <benchmark/benchmark.h>

#include <QBuffer>

namespace {

void readShortLines(benchmark::State &state)
{
    constexpr int kLines = 100000;
    QByteArray bytes;
    // Seven continuation lines ("250-") are followed by one final line ("250 "), first at i = 7,
    // so the 100,000 lines form 12,500 replies.
    for (int i = 0; i < kLines; ++i)
        bytes += i % 8 == 7 ? QByteArrayLiteral("250 HELP\r\n") : QByteArrayLiteral("250-SIZE 1000\r\n");
    qint64 lines = 0;
    for (auto _ : state) {
        // Reading moves the buffer's position to the end, so each iteration needs a new one over
        // the same bytes.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        email_kit_impl::SmtpLineReader reader(&buffer, nullptr);
        QObject::connect(&reader, &email_kit_impl::SmtpLineReader::ready,
                         [&lines](const email_kit_impl::SmtpLine &) { ++lines; });
        // Called directly, because opening a QBuffer for reading emits no readyRead.
        reader.onDeviceReadyRead();
    }
    benchmark::DoNotOptimize(lines);
    state.SetItemsProcessed(state.iterations() * kLines);
}

} // namespace

BENCHMARK(readShortLines)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
