/*
 * Checks how DataFrame packs data into a block and how readFrom() takes blocks off the front of a
 * growing receive buffer. A block is a 16-byte header, made of the signature, the length and the
 * checksum, followed by the data. readFrom() removes what it has used up and returns a null frame
 * when no whole block is there yet, leaving an unfinished one for the next call. Bytes before a
 * signature, bad lengths and bad checksums are logged and skipped within the same call, so good
 * frames behind them still come out. The remaining tests feed whole streams in different pieces
 * and expect the same frames.
 */
#include "ByteFormFixture.h"
#include "LogCapture.h"
#include "serialization/DataFrame.h"
#include "RowName.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

constexpr int Max = DataFrame::MaxDataLength;

// Builds a header by hand, so that tests can give it lengths and checksums that do not fit any
// data. The signature takes bytes 0 to 7, the length 8 to 11 and the checksum 12 to 15, both
// little-endian.
QByteArray header(qint32 length, qint32 checksum)
{
    QByteArray bytes("MBQRZDF:");
    bytes.resize(16);
    qToLittleEndian(length, bytes.data() + 8);
    qToLittleEndian(checksum, bytes.data() + 12);
    return bytes;
}

QByteArray frameBytes(const QByteArray &data)
{
    return DataFrame(data).toByteArray();
}

// Every frame readFrom takes off the buffer until it returns null.
QList<QByteArray> readAll(QByteArray *buffer)
{
    // An empty block is not a null frame, so it is added as an empty entry and does not end the
    // loop.
    QList<QByteArray> frames;
    for (DataFrame frame = DataFrame::readFrom(buffer, Max); !frame.isNull(); frame = DataFrame::readFrom(buffer, Max))
        frames.append(frame.data());
    return frames;
}

// The index counts from the start of the buffer as it is when the search begins, so it equals the
// number of bytes dropped.
QString signatureFoundAt(int index)
{
    return QStringLiteral("Data frame signature  \"MBQRZDF:\"  found at index %1  while expected at zero index. "
                          "All previous data will be ignored.")
        .arg(index);
}

// Plain form of the checksum, used as the reference: h = h * 31 + byte, starting at 0. For "abc"
// that is 97, then 97 * 31 + 98 = 3105, then 3105 * 31 + 99 = 96354.
qint32 referenceChecksum(const QByteArray &data)
{
    // Unsigned, because the sum is meant to wrap at 32 bits and signed overflow would be
    // undefined.
    quint32 h = 0;
    for (char c : data)
        h = h * 31U + quint32(qint32(static_cast<signed char>(c)));
    return qint32(h);
}

struct ChecksumCase
{
    const char *name;
    QByteArray data;
    qint32 expected;
};

class DataFrameChecksumTest : public testing::TestWithParam<ChecksumCase>
{
};

TEST_P(DataFrameChecksumTest, IsStoredInTheHeader)
{
    const QByteArray &data = GetParam().data;
    EXPECT_EQ(DataFrame::checksum(data.constData(), data.size()), GetParam().expected);
    // Pins the whole header, so a change of the field order or the byte order fails here as well.
    EXPECT_EQ(frameBytes(data).left(16), header(qint32(data.size()), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFrameChecksumTest,
                         testing::Values(ChecksumCase{"Empty", "", 0}, ChecksumCase{"Abc", "abc", 96354},
                                         ChecksumCase{"SingleFF", QByteArray(1, char(0xFF)), -1},
                                         ChecksumCase{"NineBytesOverflow", "abcdefghi", referenceChecksum("abcdefghi")}),
                         rowName<ChecksumCase>);

TEST(DataFrameTest, ChecksumMatchesTheByteByByteDefinitionAtEveryLength)
{
    // The fixed seed makes each run use the same bytes, so a failing length can be reproduced.
    QRandomGenerator random(7);
    for (int length = 0; length < 70; ++length) {
        QByteArray data(length, Qt::Uninitialized);
        for (char &c : data)
            c = char(random.bounded(256));
        EXPECT_EQ(DataFrame::checksum(data.constData(), data.size()), referenceChecksum(data)) << "length " << length;
    }
}

TEST(DataFrameTest, NullFrameWritesAnEmptyBlock)
{
    const DataFrame frame;
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(frame.data().isEmpty());
    // Being null is not part of the byte form: what is written is a header with length 0 and
    // checksum 0, which reads back as a valid empty frame.
    EXPECT_EQ(frame.toByteArray(), header(0, 0));
}

TEST(DataFrameTest, BufferWithOneFrameIsEmptiedByReadingIt)
{
    QByteArray buffer = frameBytes("payload");
    const DataFrame frame = DataFrame::readFrom(&buffer, Max);
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.data(), "payload");
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_TRUE(DataFrame::readFrom(&buffer, Max).isNull());
}

TEST(DataFrameTest, TwoFramesAreReadOneByOne)
{
    QByteArray buffer = frameBytes("one") + frameBytes("two");
    EXPECT_EQ(DataFrame::readFrom(&buffer, Max).data(), "one");
    EXPECT_EQ(buffer, frameBytes("two"));
    EXPECT_EQ(DataFrame::readFrom(&buffer, Max).data(), "two");
    EXPECT_TRUE(buffer.isEmpty());
}

TEST(DataFrameTest, EmptyBlockIsAValidFrame)
{
    QByteArray buffer = frameBytes(QByteArray());
    ASSERT_EQ(buffer.size(), 16);
    const DataFrame frame = DataFrame::readFrom(&buffer, Max);
    // A frame without data must differ from "nothing to read", or readers that loop until null
    // would stop at it.
    EXPECT_FALSE(frame.isNull());
    EXPECT_TRUE(frame.data().isEmpty());
}

TEST(DataFrameTest, IncompleteFrameStaysUntilTheRestArrives)
{
    const QByteArray whole = frameBytes("abc");
    // The whole block has 19 bytes. The sizes cut it inside the signature, one byte before the
    // header ends, right after the header, and one byte before the data ends.
    for (int size : {5, 15, 16, 18}) {
        LogCapture log;
        QByteArray buffer = whole.left(size);
        EXPECT_TRUE(DataFrame::readFrom(&buffer, Max).isNull()) << size;
        // Nothing may be taken from the buffer yet, not even a complete header, since the next
        // call starts again from the signature.
        EXPECT_EQ(buffer, whole.left(size)) << size;
        buffer += whole.mid(size);
        EXPECT_EQ(DataFrame::readFrom(&buffer, Max).data(), "abc") << size;
        EXPECT_EQ(log.count(), 0);
    }
}

TEST(DataFrameTest, BytesBeforeTheSignatureAreDroppedInTheSameCall)
{
    LogCapture log;
    QByteArray buffer = "xyz" + frameBytes("abc");
    EXPECT_EQ(DataFrame::readFrom(&buffer, Max).data(), "abc");
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({signatureFoundAt(3)}));
}

struct FrameLengthCase
{
    const char *name;
    qint32 length;
};

class DataFrameBadLengthTest : public testing::TestWithParam<FrameLengthCase>
{
};

// The search goes on right after the signature, so the next frame is found 8 bytes further on.
TEST_P(DataFrameBadLengthTest, CostsTheSignatureOnly)
{
    LogCapture log;
    QByteArray buffer = header(GetParam().length, 0) + frameBytes("ok");
    EXPECT_EQ(DataFrame::readFrom(&buffer, Max).data(), "ok");
    EXPECT_TRUE(buffer.isEmpty());
    // The signature is dropped after the bad length is logged. The 8 header bytes left over then
    // stand before the next signature, which gives the second message.
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList({QStringLiteral("Invalid dataLength: %1").arg(GetParam().length), signatureFoundAt(8)}));
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFrameBadLengthTest,
                         testing::Values(FrameLengthCase{"OneOverTheMaximum", Max + 1}, FrameLengthCase{"MinusOne", -1},
                                         FrameLengthCase{"Minimum", std::numeric_limits<qint32>::min()}),
                         rowName<FrameLengthCase>);

TEST(DataFrameTest, LengthOfExactlyTheMaximumIsAccepted)
{
    // The limit itself is allowed; the bad length cases start at one more.
    const QByteArray data(Max, 'q');
    QByteArray buffer = frameBytes(data);
    EXPECT_EQ(DataFrame::readFrom(&buffer, Max).data(), data);
}

TEST(DataFrameTest, BadHeaderWithoutAFollowingSignatureLeavesNothingToGrow)
{
    LogCapture log;
    // 19 bytes in all: 8 of signature are dropped, 8 of length and checksum are ignored, and the 3
    // at the end stay because they may begin the next signature.
    QByteArray buffer = header(Max + 1, 0) + "MBQ";
    EXPECT_TRUE(DataFrame::readFrom(&buffer, Max).isNull());
    EXPECT_EQ(buffer, "MBQ");
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({QStringLiteral("Invalid dataLength: %1").arg(Max + 1),
                                                     "Data frame signature not found; ignored bytes: 8"}));
}

TEST(DataFrameTest, LongRunOfBadHeadersIsWalkedInOneCall)
{
    QByteArray buffer;
    // Each bad header costs two messages, one for its length and one for the signature found 8
    // bytes further on, hence 2 * 20000 below. The good frame must come out of the same call,
    // since a null frame would tell the caller to wait for more bytes.
    for (int i = 0; i < 20000; ++i)
        buffer += header(-1, 0);
    buffer += frameBytes("end");
    LogCapture log;
    EXPECT_EQ(DataFrame::readFrom(&buffer, Max).data(), "end");
    EXPECT_EQ(log.count(QtCriticalMsg), 2 * 20000);
}

TEST(DataFrameTest, CorruptFrameIsDroppedAndLogsBothChecksums)
{
    QByteArray corrupt = frameBytes("abc");
    // Byte 16 is the first data byte, so this turns "abc" into "axc" while the header keeps the
    // checksum 96354.
    corrupt[17] = 'x';
    LogCapture log;
    QByteArray buffer = corrupt;
    EXPECT_TRUE(DataFrame::readFrom(&buffer, Max).isNull());
    EXPECT_TRUE(buffer.isEmpty());
    // The first number is computed from the received data; the one called expected is the checksum
    // from the header.
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList({QStringLiteral("Wrong checksum: %1 , while 96354 expected").arg(referenceChecksum("axc"))}));
}

TEST(DataFrameTest, FramesAfterACorruptOneAreReadInTheSamePass)
{
    QByteArray corrupt = frameBytes("bad");
    corrupt[16] = 'B';
    QByteArray buffer = corrupt + frameBytes("first") + frameBytes("second");
    LogCapture log;
    EXPECT_EQ(readAll(&buffer), QList<QByteArray>({"first", "second"}));
    EXPECT_TRUE(buffer.isEmpty());
    // One message only: the corrupt block is removed with its data, so the next signature stands
    // at index 0 and is not reported as misplaced.
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
}

TEST(DataFrameTest, StreamOfTheIndependentEncoderIsRead)
{
    const QByteArray fixture = readByteFormFixture("data_frame_stream.bin");
    // A missing fixture reads as empty, which would otherwise look like a stream without frames.
    ASSERT_FALSE(fixture.isEmpty());
    // Each byte value once, so the data includes zero bytes and values above 127.
    QByteArray everyByte(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        everyByte[i] = char(i);
    QByteArray buffer = fixture;
    LogCapture log;
    EXPECT_EQ(readAll(&buffer), QList<QByteArray>({"hello", "", everyByte}));
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList({signatureFoundAt(3),
                           QStringLiteral("Wrong checksum: %1 , while 12345 expected").arg(referenceChecksum("lost"))}));
    // Checks the writing side against the same fixture. The "hello" block takes 21 bytes after 3
    // stray ones, and the empty block is the 16 bytes before the last block of 16 + 256.
    EXPECT_EQ(frameBytes("hello") + frameBytes(""), fixture.mid(3, 21) + fixture.right(16 + 16 + 256).left(16));
}

TEST(DataFrameTest, StreamSplitAtEveryByteGivesTheSameFrames)
{
    const QByteArray fixture = readByteFormFixture("data_frame_stream.bin");
    ASSERT_FALSE(fixture.isEmpty());
    LogCapture log;
    QByteArray whole = fixture;
    const QList<QByteArray> expected = readAll(&whole);
    ASSERT_EQ(expected.size(), 3);
    // Both ends are included, so one part is empty in the first and the last round. Cuts also fall
    // inside the stray bytes and inside the corrupt block, which must be skipped just the same.
    for (int split = 0; split <= fixture.size(); ++split) {
        QByteArray buffer = fixture.left(split);
        QList<QByteArray> frames = readAll(&buffer);
        buffer += fixture.mid(split);
        frames += readAll(&buffer);
        EXPECT_EQ(frames, expected) << "split at " << split;
        EXPECT_TRUE(buffer.isEmpty()) << "split at " << split;
    }
}

TEST(DataFrameTest, StreamFedByteByByteGivesTheSameFrames)
{
    // Blocks of 17, 316 and 16 bytes. The last has no data, so it has to come out as soon as its
    // header is complete.
    const QByteArray stream = frameBytes("a") + frameBytes(QByteArray(300, 'b')) + frameBytes("");
    QByteArray buffer;
    QList<QByteArray> frames;
    for (char c : stream) {
        buffer.append(c);
        frames += readAll(&buffer);
    }
    EXPECT_EQ(frames, QList<QByteArray>({"a", QByteArray(300, 'b'), ""}));
}

TEST(DataFrameTest, BufferWithoutSignatureKeepsOnlyAPossibleSignatureStart)
{
    LogCapture log;
    QByteArray buffer(100000, 'g');
    EXPECT_TRUE(DataFrame::readFrom(&buffer, Max).isNull());
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({"Data frame signature not found; ignored bytes: 100000"}));

    // The end matches the first 6 bytes of the signature, so they are kept while the 50 before
    // them go. Dropping them too would lose the frame completed below.
    buffer = QByteArray(50, 'g') + "MBQRZD";
    EXPECT_TRUE(DataFrame::readFrom(&buffer, Max).isNull());
    EXPECT_EQ(buffer, "MBQRZD");
    buffer += frameBytes("late").mid(6);
    EXPECT_EQ(DataFrame::readFrom(&buffer, Max).data(), "late");
}

TEST(DataFrameTest, SignatureStartAloneIsKeptSilently)
{
    LogCapture log;
    QByteArray buffer = "MBQ";
    EXPECT_TRUE(DataFrame::readFrom(&buffer, Max).isNull());
    EXPECT_EQ(buffer, "MBQ");
    // Waiting for the rest of a signature ignores no bytes, so there is nothing to log.
    EXPECT_EQ(log.count(), 0);
}

TEST(DataFrameTest, EmptyBufferGivesANullFrame)
{
    QByteArray buffer;
    EXPECT_TRUE(DataFrame::readFrom(&buffer, Max).isNull());
}

} // namespace
