// The upload reader's speed goal: a 200 MiB part taken apart into its temporary file against copying the
// same bytes, arriving in the same pieces, to a file in 524288-byte writes.
#include "BenchMain.h"
#include "impl/HttpContentMultipartFormBodyReader.h"
#include "impl/HttpRequestData.h"

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// A multiple of both sizes below: 3200 arrivals, or 400 full writes of eight arrivals each.
constexpr qint64 kPartBytes = 200 * 1024 * 1024;
constexpr qint64 kArrivalBytes = 65536;
constexpr qint64 kWriteBytes = 524288;

// A connection whose bytes arrive in pieces of a socket's receive size; it makes them as they are read.
class ArrivingDevice : public QIODevice
{
public:
    // Keeps a reference, not a copy, so the stream must outlive the device; the callers pass
    // function-local statics.
    explicit ArrivingDevice(const QByteArray &stream)
        : m_stream(stream)
    {
        // Unbuffered, so that QIODevice keeps no read-ahead of its own: bytesAvailable() below
        // leaves out the base class's count and would be wrong with one.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    // The last arrive() can step past the end of the stream, as the upload body is no multiple of
    // 65536; qMin keeps the count to bytes that exist.
    qint64 bytesAvailable() const override { return qMin(m_arrived, m_stream.size()) - m_position; }
    void arrive() { m_arrived += kArrivalBytes; }
    // Tells of bytes read, not of bytes arrived: it stays false while arrived bytes still wait.
    bool atStreamEnd() const { return m_position >= m_stream.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // With nothing waiting this gives 0, which on a sequential device means no data for now
        // rather than the end.
        const qint64 size = qMin(maxSize, bytesAvailable());
        std::memcpy(data, m_stream.constData() + m_position, size_t(size));
        m_position += size;
        return size;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray &m_stream;
    qint64 m_arrived = 0;
    qint64 m_position = 0;
};

const QByteArray &partBytes()
{
    static const QByteArray bytes = [] {
        QByteArray data(kPartBytes, Qt::Uninitialized);
        // The shift moves the pattern on by one every 512 bytes. Each byte is 131 or 132 above the
        // one before it, modulo 251, so a CR (13) is followed by 144 or 145 and never by LF: the
        // part holds lone CRs but no CRLF that could begin a boundary line.
        for (qint64 i = 0; i < kPartBytes; ++i)
            data[i] = char((i * 131 + (i >> 9)) % 251);
        return data;
    }();
    return bytes;
}

const QByteArray &uploadBody()
{
    static const QByteArray body = "--XYZ\r\nContent-Disposition: form-data; name=f; filename=a\r\n\r\n" + partBytes()
                                   + "\r\n--XYZ--\r\n";
    return body;
}

void BM_UploadReader(benchmark::State &state)
{
    QTemporaryDir dir;
    // On Unix Qt takes its temporary path from TMPDIR, so temporary files made through it land in
    // this folder and go away with it.
    qputenv("TMPDIR", dir.path().toLocal8Bit());
    // Made before the clock runs.
    (void)uploadBody();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // A device cannot rewind, so each run needs a new one; the body behind it is shared.
        ArrivingDevice device(uploadBody());
        http_server_core_impl::HttpContentMultipartFormBodyReader reader(
                http_server_core_impl::HttpMultipartBoundaries("XYZ"), uploadBody().size());
        // Each turn delivers one piece and lets the reader take it. The end of the stream stops
        // the loop too, so a reader that never completes cannot hang it; finish() then decides.
        while (!reader.isComplete() && !device.atStreamEnd()) {
            device.arrive();
            if (reader.read(&device) != http_server_core_impl::HttpContentAbstractReader::ReadResult::Ok) {
                state.SkipWithError("the upload was refused");
                return;
            }
        }
        http_server_core_impl::HttpRequestData request;
        if (!reader.finish(&request) || request.formDataParts.value(0).body()->size() != kPartBytes) {
            state.SkipWithError("the part is not the upload");
            return;
        }
        // Taken before the reader and the request are destroyed, so their clean-up is not in the
        // time, while finish() and the size check are.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.SetBytesProcessed(state.iterations() * kPartBytes);
}

void BM_CopyToFile(benchmark::State &state)
{
    QTemporaryDir dir;
    QByteArray buffer(kWriteBytes, Qt::Uninitialized);
    (void)partBytes();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        ArrivingDevice device(partBytes());
        QFile file(dir.filePath(QStringLiteral("copy")));
        // Truncate because every run reuses the name; Unbuffered so that each write below goes to
        // the system as it is, without QFile collecting it.
        file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered);
        qint64 held = 0;
        while (!device.atStreamEnd()) {
            device.arrive();
            while (device.bytesAvailable() > 0) {
                // Asks only for the room left, so held never passes kWriteBytes; the reset after a
                // full write keeps the request above zero.
                held += device.read(buffer.data() + held, kWriteBytes - held);
                if (held == kWriteBytes) {
                    file.write(buffer.constData(), held);
                    held = 0;
                }
            }
        }
        // Writes the rest when the size is no multiple of kWriteBytes; with 200 MiB held is 0
        // here.
        file.write(buffer.constData(), held);
        file.close();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.SetBytesProcessed(state.iterations() * kPartBytes);
}

// The iteration count and the manual time become part of the benchmark's name, which main looks
// up: a change here needs the same change there.
BENCHMARK(BM_UploadReader)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyToFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    return bench_main::run(argc, argv,
                           {true, &reporter, [&reporter] {
                                // The copy is the numerator, so higher is better: a copy of 100 ms
                                // against a reader of 200 ms gives 0.5, the lowest that meets the
                                // goal.
                                reporter.printTimeRatio("200 MiB upload, copy to a file / upload reader time",
                                                        "BM_CopyToFile/iterations:3/manual_time",
                                                        "BM_UploadReader/iterations:3/manual_time", ">= 0.5");
                            }});
}
