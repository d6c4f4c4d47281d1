#pragma once

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

// What the fuzz entry points share: the input as bytes, a stream cut into segments as a socket might deliver
// it, and quiet log output.
namespace fuzz_support {

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input's first four octets (fewer when it is shorter) seed the cut, the rest is the stream: segments of 1
// to maxSegmentSize octets, drawn from a generator with that seed, so that one input always arrives alike.
struct SegmentedStream
{
    QByteArray stream;
    QList<QByteArray> segments;
};
SegmentedStream segmentedStream(const uint8_t *data, size_t size, qsizetype maxSegmentSize);

// Every refused input logs a line; printing them would only slow the fuzzer down.
void silenceMessages();

// The application object that sockets, timers and the database need, made once from LLVMFuzzerInitialize,
// with messages silenced.
void startQuietApplication(int *argc, char ***argv);

} // namespace fuzz_support
