// Composing a mail with one large attachment: Base64, line endings and transparency are one pass each, so the
// bytes per second should stay the same from 1 MiB to 10 MiB. The baseline is Qt's Base64 of the same bytes
// alone, the least any composition must do; the ratio of the two is the composer's own cost.
#include "impl/MailContentComposer.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

namespace {

QByteArray attachmentData(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char((i * 131) ^ (i >> 7));
    return data;
}

void base64Baseline(benchmark::State &state)
{
    const qsizetype size = state.range(0) * 1024 * 1024;
    const QByteArray data = attachmentData(size);
    for (auto _ : state) {
        const QByteArray base64 = data.toBase64();
        benchmark::DoNotOptimize(base64.constData());
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void composeMailWithAttachment(benchmark::State &state)
{
    const qsizetype size = state.range(0) * 1024 * 1024;
    const QByteArray data = attachmentData(size);
    MailMessage message(MailAddress(QStringLiteral("from@example.org"), QStringLiteral("Sender")),
                        {MailAddress(QStringLiteral("to@example.org"), QStringLiteral("Recipient"))},
                        QStringLiteral("Report"), QStringLiteral("See the attachment.\n.\nBye"), 0);
    message.addAttachment(MailAttachment(data, QStringLiteral("report.bin"), QString()));
    const QDateTime date = QDateTime::currentDateTime();
    for (auto _ : state) {
        const QByteArray content =
                email_kit_impl::MailContentComposer::compose(message, date, QByteArrayLiteral("0123456789abcdef"));
        benchmark::DoNotOptimize(content.constData());
    }
    state.SetBytesProcessed(state.iterations() * size);
}

} // namespace

BENCHMARK(base64Baseline)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(composeMailWithAttachment)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
