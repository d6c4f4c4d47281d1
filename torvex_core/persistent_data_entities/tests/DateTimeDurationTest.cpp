/*
 * Checks how a start time with a duration is read from bytes, written back and shown as text. A
 * table of hand-made byte strings fixes the layout and the log lines for wrong lengths. Separate
 * tests keep the null value apart from the value with two zeros, and check the debug text without
 * assuming a time zone.
 */
#include "text_messages/DateTimeDuration.h"

#include "LogCapture.h"
#include "RowName.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// criticalTexts holds the exact messages expected; an empty list means that the bytes are valid
// and must be read in silence.
struct ByteFormCase
{
    const char *name;
    QByteArray bytes;
    DateTimeDuration expected;
    QStringList criticalTexts;
};

class DateTimeDurationByteFormTest : public testing::TestWithParam<ByteFormCase>
{
};

TEST_P(DateTimeDurationByteFormTest, ReadsHandMadeBytesWithExactlyTheseLogLines)
{
    LogCapture log;
    const DateTimeDuration read = DateTimeDuration::fromByteArray(GetParam().bytes);
    EXPECT_EQ(read, GetParam().expected) << read.toDebugString().toStdString();
    EXPECT_EQ(log.texts(QtCriticalMsg), GetParam().criticalTexts);
    // The total equals the number of critical entries, so an additional message of any other level
    // fails the test.
    EXPECT_EQ(log.count(), GetParam().criticalTexts.size());
    // Valid bytes must be written back unchanged. Rows with a wrong length are left out because
    // they read as null, and null writes no bytes.
    if (GetParam().criticalTexts.isEmpty()) {
        EXPECT_EQ(read.toByteArray().toHex(), GetParam().bytes.toHex());
    }
}

// Both numbers are little-endian and signed. 18fcffffffffffff reversed is fffffffffffffc18, which
// is -1000, and 40771b00... is 0x1b7740, which is 1800000 or half an hour. The lengths 15 and 17
// lie directly on both sides of the valid 16.
INSTANTIATE_TEST_SUITE_P(
    ByteForm, DateTimeDurationByteFormTest,
    testing::Values(
        ByteFormCase{"EmptyIsNull", QByteArray(), DateTimeDuration(), {}},
        ByteFormCase{"SixteenZerosStartAtZeroWithLengthZero", QByteArray(16, '\0'), DateTimeDuration(0, 0), {}},
        ByteFormCase{"StartThenLengthLittleEndian",
                     QByteArray::fromHex("0807060504030201" "ffffffffffffffff"),
                     DateTimeDuration(0x0102030405060708, -1), {}},
        ByteFormCase{"NegativeStartBeforeNineteenSeventy",
                     QByteArray::fromHex("18fcffffffffffff" "40771b0000000000"),
                     DateTimeDuration(-1000, 1800000), {}},
        ByteFormCase{"FifteenBytesAreNull", QByteArray(15, '\1'), DateTimeDuration(),
                     {QStringLiteral("Wrong serializedForm.length() 15")}},
        ByteFormCase{"SeventeenBytesAreNull", QByteArray(17, '\1'), DateTimeDuration(),
                     {QStringLiteral("Wrong serializedForm.length() 17")}}),
    rowName<ByteFormCase>);

// Null is written as no bytes and zero as a full form, so the difference survives storing.
TEST(DateTimeDurationTest, ZeroValueIsNotTheNullValueAndNullWritesNothing)
{
    EXPECT_NE(DateTimeDuration(0, 0), DateTimeDuration());
    EXPECT_FALSE(DateTimeDuration(0, 0).isNull());
    EXPECT_TRUE(DateTimeDuration().isNull());
    EXPECT_TRUE(DateTimeDuration().toByteArray().isEmpty());
    EXPECT_EQ(DateTimeDuration(0, 0).toByteArray().size(), DateTimeDuration::SerializedSize);
}

TEST(DateTimeDurationTest, DebugTextShowsTheStartAsLocalTimeInTheToolkitsTextForm)
{
    EXPECT_EQ(DateTimeDuration().toDebugString(), QStringLiteral("DateTimeDuration[Null]"));
    // 2023-11-14 22:13:20 UTC; the local day and hour depend on the machine's zone, the seconds do not.
    const QString text = DateTimeDuration(1700000000000, 3600000).toDebugString();
    // Zones reach from UTC-12 to UTC+14, so 22:13 UTC on 14 November falls between 10:13 on the
    // same day and 12:13 on the next. That leaves only these two weekdays and dates possible.
    const QRegularExpression pattern(QStringLiteral(
        R"(^DateTimeDuration\[m_dateTimeUtcMillis=1700000000000 \((Tue Nov 14|Wed Nov 15) \d\d:\d\d:20 2023\), )"
        R"(m_durationMillis=3600000\]$)"));
    EXPECT_TRUE(pattern.match(text).hasMatch()) << text.toStdString();
}

} // namespace
