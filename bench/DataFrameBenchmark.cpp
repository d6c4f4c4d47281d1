/*
 * Measures how fast serialized frames are taken off the front of a byte buffer, and how fast the
 * checksum runs over a large payload. framesOf builds the input before the timed loops, and
 * readFrom then consumes the buffer until it returns a null frame, which means that no complete
 * frame is left.
 */
#include "serialization/DataFrame.h"

#include <benchmark/benchmark.h>

static QByteArray framesOf(int64_t frameCount, int dataSize)
{
    const QByteArray frame = DataFrame(QByteArray(dataSize, 'd')).toByteArray();
    QByteArray stream;
    // The copies are all the same size, so this one allocation holds the whole stream.
    stream.reserve(frame.size() * frameCount);
    for (int64_t i = 0; i < frameCount; ++i)
        stream.append(frame);
    return stream;
}

// A socket worker drains its input buffer frame by frame after each read.
static void BM_ReadFrames(benchmark::State &state)
{
    const auto frameCount = state.range(0);
    const QByteArray stream = framesOf(frameCount, 100);
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray buffer = stream;
        // QByteArray copies share their data until one is written to, so the deep copy is forced
        // here, with the clock stopped, and not inside the first timed readFrom.
        buffer.detach();
        state.ResumeTiming();
        int64_t read = 0;
        while (!DataFrame::readFrom(&buffer, DataFrame::MaxDataLength).isNull())
            ++read;
        if (read != frameCount)
            state.SkipWithError("lost frames");
    }
    state.SetItemsProcessed(state.iterations() * frameCount);
}
BENCHMARK(BM_ReadFrames)->Arg(10'000);

// Taking frames off the front must cost the same per frame however large the buffer is.
static void BM_DrainBufferOfGrowingSize(benchmark::State &state)
{
    const auto frameCount = state.range(0);
    const QByteArray stream = framesOf(frameCount, 1000);
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray buffer = stream;
        buffer.detach();
        state.ResumeTiming();
        while (!DataFrame::readFrom(&buffer, DataFrame::MaxDataLength).isNull()) {
        }
    }
    state.SetItemsProcessed(state.iterations() * frameCount);
    // N is the number of frames, so the fit checks that the time of a whole drain grows linearly
    // with it.
    state.SetComplexityN(frameCount);
}
BENCHMARK(BM_DrainBufferOfGrowingSize)->RangeMultiplier(4)->Range(1'000, 64'000)->Complexity(benchmark::oN);

// A peer that streams many small pieces of one large frame: every call sees the incomplete frame first.
static void BM_LargeFrameInSmallPieces(benchmark::State &state)
{
    const QByteArray stream = framesOf(1, 1 << 20);
    const int pieceSize = 1460;
    for (auto _ : state) {
        QByteArray buffer;
        for (qsizetype offset = 0; offset < stream.size(); offset += pieceSize) {
            // qMin shortens the last piece to what remains. The 1 MiB payload alone needs 719
            // pieces of 1460 bytes, so at least 718 calls meet an incomplete frame.
            buffer.append(stream.constData() + offset, qMin<qsizetype>(pieceSize, stream.size() - offset));
            benchmark::DoNotOptimize(DataFrame::readFrom(&buffer, DataFrame::MaxDataLength));
        }
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_LargeFrameInSmallPieces);

static void BM_Checksum(benchmark::State &state)
{
    const QByteArray data(8 * 1024 * 1024, 'c');
    for (auto _ : state)
        benchmark::DoNotOptimize(DataFrame::checksum(data.constData(), data.size()));
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_Checksum);

BENCHMARK_MAIN();
