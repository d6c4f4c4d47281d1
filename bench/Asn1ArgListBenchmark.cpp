#include "Asn1ArgList.h"
#include "Asn1Identifier.h"

#include <benchmark/benchmark.h>

// Small elements back to back, every fourth a SEQUENCE header in the four-octet length form (as servers write for
// large entries) whose content is the INTEGER after it, until the buffer holds about `size` octets.
static QByteArray smallElements(qint64 size, qint64 *headers)
{
    Asn1ArgList integer;
    integer.addInteger(123456);
    Asn1ArgList text;
    text.addOctetString(QByteArray("name"));
    const QByteArray sequenceHeader = Asn1Identifier::SequenceOctets.toByteArray()
        + QByteArray::fromHex("84000000") + char(integer.toByteArray().size());
    const QByteArray round = integer.toByteArray() + text.toByteArray() + sequenceHeader + integer.toByteArray();
    QByteArray octets;
    octets.reserve(size + round.size());
    *headers = 0;
    while (octets.size() < size) {
        octets.append(round);
        *headers += 4;
    }
    return octets;
}

static void BM_SplitSmallElements(benchmark::State &state)
{
    qint64 headers = 0;
    const QByteArray bytes = smallElements(state.range(0), &headers);
    for (auto _ : state) {
        Asn1ArgList parsed;
        benchmark::DoNotOptimize(Asn1ArgList::fromByteArray(bytes, &parsed));
        benchmark::DoNotOptimize(parsed.count());
    }
    state.SetItemsProcessed(state.iterations() * headers);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_SplitSmallElements)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
