/*
 * Checks that ByteArrayReader takes little-endian numbers off the front of a byte array and that
 * readAll() returns whatever is left. A number that needs more bytes than remain is not read in
 * part: the plain read returns 0, the try form returns false and leaves its output alone, and the
 * position stays where it was. The number cases read the same bytes at two widths to pin down the
 * byte order and the sign.
 */
#include "serialization/ByteArrayReader.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

TEST(ByteArrayReaderTest, ReadsInOrderAndStopsAtTheEnd)
{
    const QByteArray bytes = QByteArray::fromHex("010203");
    ByteArrayReader reader(&bytes);
    qint16 value = 0;
    ASSERT_TRUE(reader.tryReadInt16(&value));
    // The low byte comes first: 01 02 gives 0x0201.
    EXPECT_EQ(value, 0x0201);
    // A value no read could leave by accident, so the check below shows that the failed read did
    // not write to it. One byte is left where two are needed.
    value = 77;
    EXPECT_FALSE(reader.tryReadInt16(&value));
    EXPECT_EQ(value, 77);
    EXPECT_EQ(reader.bytesAvailable(), 1);
    EXPECT_EQ(reader.readAll(), QByteArray::fromHex("03"));
    EXPECT_EQ(reader.bytesAvailable(), 0);
    EXPECT_TRUE(reader.readAll().isEmpty());
}

TEST(ByteArrayReaderTest, ShortReadsReturnZeroAndKeepThePosition)
{
    const QByteArray bytes = QByteArray::fromHex("01020304050607");
    ByteArrayReader reader(&bytes);
    // Seven bytes are one short of a qint64. Both forms fail, and all seven bytes are still there
    // for readAll().
    EXPECT_EQ(reader.readInt64(), 0);
    qint64 out = 5;
    EXPECT_FALSE(reader.tryReadInt64(&out));
    EXPECT_EQ(out, 5);
    EXPECT_EQ(reader.bytesAvailable(), 7);
    EXPECT_EQ(reader.readAll(), bytes);
}

struct NumberCase
{
    const char *name;
    const char *hexBytes;
    quint16 uint16;
    // Expected from the first eight bytes; 0 in the rows with fewer, where the read fails.
    qint64 int64;
};

class ByteArrayReaderNumberTest : public testing::TestWithParam<NumberCase>
{
};

TEST_P(ByteArrayReaderNumberTest, ReadsLittleEndian)
{
    const QByteArray bytes = QByteArray::fromHex(GetParam().hexBytes);
    ByteArrayReader uint16Reader(&bytes);
    EXPECT_EQ(uint16Reader.readUInt16(), GetParam().uint16);
    // A fresh reader for each read, so that each one starts at the first byte.
    ByteArrayReader int64Reader(&bytes);
    EXPECT_EQ(int64Reader.readInt64(), GetParam().int64);
    qint64 tried = 0;
    ByteArrayReader tryReader(&bytes);
    EXPECT_EQ(tryReader.tryReadInt64(&tried), bytes.size() >= 8);
    // Holds for the short rows too: the failed try leaves the initial 0, which is also what those
    // rows expect.
    EXPECT_EQ(tried, GetParam().int64);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ByteArrayReaderNumberTest,
    testing::Values(NumberCase{"One", "0100", 1, 0}, NumberCase{"AllOnesUInt16", "ffff", 65535, 0},
                    NumberCase{"Int64One", "0100000000000000", 1, 1},
                    NumberCase{"Int64MinusOne", "ffffffffffffffff", 65535, -1},
                    NumberCase{"Int64Min", "0000000000000080", 0, std::numeric_limits<qint64>::min()},
                    NumberCase{"Int64Mixed", "0807060504030201", 0x0708, 0x0102030405060708}),
    rowName<NumberCase>);

TEST(ByteArrayReaderTest, EmptySource)
{
    const QByteArray bytes;
    ByteArrayReader reader(&bytes);
    EXPECT_EQ(reader.bytesAvailable(), 0);
    EXPECT_EQ(reader.readUInt16(), 0);
    EXPECT_TRUE(reader.readAll().isEmpty());
}

} // namespace
