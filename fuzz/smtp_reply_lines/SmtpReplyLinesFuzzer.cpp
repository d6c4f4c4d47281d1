#include "FuzzInput.h"
#include "impl/SmtpLineReader.h"

#include <QBuffer>

#include <cstdlib>

namespace {

using email_kit_impl::SmtpLine;
using email_kit_impl::SmtpLineReader;

// What a reader makes of a server's bytes: the lines it passes on, and whether it gave up on them.
struct Reading
{
    QList<SmtpLine> lines;
    int overflows = 0;

    bool operator==(const Reading &other) const = default;
};

// The segments arrive one by one at the end of the device, each announced as the socket announces new bytes.
Reading readSegments(const QList<QByteArray> &segments)
{
    QBuffer device;
    device.open(QIODevice::ReadOnly);
    Reading reading;
    auto *reader = new SmtpLineReader(&device, &device);
    QObject::connect(reader, &SmtpLineReader::ready, [&reading](const SmtpLine &line) {
        if (!line.m_isValid || line.m_code < 200 || line.m_code > 599)
            std::abort();
        reading.lines.append(line);
    });
    QObject::connect(reader, &SmtpLineReader::overflow, [&reading] { ++reading.overflows; });
    for (const QByteArray &segment : segments) {
        device.buffer().append(segment);
        reader->onDeviceReadyRead();
    }
    if (reading.overflows > 1)
        std::abort();
    return reading;
}

} // namespace

// However the bytes are cut, the reader takes the same reply lines from them and gives up at the same point.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz_support::SegmentedStream input = fuzz_support::segmentedStream(data, size, 512);
    if (readSegments(input.segments) != readSegments({input.stream}))
        std::abort();
    return 0;
}
