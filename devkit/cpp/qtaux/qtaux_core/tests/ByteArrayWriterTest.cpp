/*
 * Checks that ByteArrayWriter appends numbers low byte first and raw bytes unchanged, with no type
 * or length in between.
 */
#include "serialization/ByteArrayReader.h"
#include "serialization/ByteArrayWriter.h"

#include <gtest/gtest.h>

namespace {

TEST(ByteArrayWriterTest, WritesLowByteFirstWithoutMarkers)
{
    ByteArrayWriter writer;
    EXPECT_TRUE(writer.data().isEmpty());
    writer.writeUInt16(0x7F00);
    writer.writeUInt8(0xAB);
    writer.writeInt64(-2);
    writer.writeBytes("xy");
    // 13 bytes: 0x7F00 as 00 7f, then ab, then -2 as fe and seven ff, then the two letters.
    EXPECT_EQ(writer.data().toHex(' '), "00 7f ab fe ff ff ff ff ff ff ff 78 79");
}

TEST(ByteArrayWriterTest, ReaderTakesBackWhatTheWriterWrote)
{
    ByteArrayWriter writer;
    writer.writeUInt16(65535);
    writer.writeInt64(std::numeric_limits<qint64>::min());
    // Raw bytes carry no length, so they come last, where readAll() can take the rest.
    writer.writeBytes(QByteArray::fromHex("00ff"));
    const QByteArray bytes = writer.data();
    ByteArrayReader reader(&bytes);
    EXPECT_EQ(reader.readUInt16(), 65535);
    EXPECT_EQ(reader.readInt64(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(reader.readAll(), QByteArray::fromHex("00ff"));
}

TEST(ByteArrayWriterTest, DataIsASnapshot)
{
    ByteArrayWriter writer;
    writer.writeUInt8(1);
    // The returned array must keep its one byte when the writer goes on appending.
    const QByteArray first = writer.data();
    writer.writeUInt8(2);
    EXPECT_EQ(first, QByteArray::fromHex("01"));
    EXPECT_EQ(writer.data(), QByteArray::fromHex("0102"));
}

} // namespace
