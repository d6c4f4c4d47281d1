/*
 * Turns raw fuzz input into a segmented stream that is the same on each run, and sets up a silent
 * Qt application.
 */
#include "FuzzInput.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <random>

namespace fuzz_support {

SegmentedStream segmentedStream(const uint8_t *data, size_t size, qsizetype maxSegmentSize)
{
    const size_t seedSize = qMin<size_t>(size, 4);
    quint32 seed = 0;
    // The first octet ends up most significant: 01 02 03 04 gives 0x01020304, while an input of
    // just 01 02 gives 0x0102 and an empty stream.
    for (size_t i = 0; i < seedSize; ++i)
        seed = seed << 8 | data[i];
    SegmentedStream result;
    result.stream = bytesOf(data + seedSize, size - seedSize);
    std::minstd_rand generator(seed);
    std::uniform_int_distribution<qsizetype> segmentSize(1, maxSegmentSize);
    for (qsizetype offset = 0; offset < result.stream.size();) {
        // The last segment is clipped to what is left, so the segments joined together equal the
        // stream.
        const qsizetype length = qMin(segmentSize(generator), result.stream.size() - offset);
        result.segments.append(result.stream.mid(offset, length));
        offset += length;
    }
    return result;
}

void startQuietApplication(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    silenceMessages();
}

void silenceMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

} // namespace fuzz_support
