/*
 * Checks that TimeRange keeps two instants in milliseconds since the epoch and prints them in UTC,
 * and that int64ListToString joins numbers with bare commas.
 */
#include "prime/TimeRange.h"
#include "RowName.h"

#include <gtest/gtest.h>

TEST(TimeRangeTest, NullRangeHasBothInstantsAtTheEpoch)
{
    const TimeRange range;
    EXPECT_TRUE(range.isNull());
    EXPECT_EQ(range.from(), 0);
    EXPECT_EQ(range.to(), 0);
    EXPECT_EQ(range.toString(), "Jan 1, 1970 00:00:00 - Jan 1, 1970 00:00:00");
}

TEST(TimeRangeTest, TextIsUtcWhateverTheLocalZone)
{
    const QByteArray previousZone = qgetenv("TZ");
    // This zone is 14 hours ahead of UTC, so local time would show Nov 15, 2023 12:13:20 for the
    // first instant.
    qputenv("TZ", "Pacific/Kiritimati");
    const TimeRange range(1700000000000, 1700003600000);
    EXPECT_FALSE(range.isNull());
    EXPECT_EQ(range.toString(), "Nov 14, 2023 22:13:20 - Nov 14, 2023 23:13:20");
    qputenv("TZ", previousZone);
}

// Reversed instants are neither swapped nor rejected, so callers cannot rely on from() being the
// smaller one.
TEST(TimeRangeTest, ReversedInstantsAreKeptAsGiven)
{
    const TimeRange range(20, 10);
    EXPECT_EQ(range.from(), 20);
    EXPECT_EQ(range.to(), 10);
}

struct Int64ListCase
{
    const char *name;
    QList<qint64> values;
    const char *expected;
};

class Int64ListToStringTest : public testing::TestWithParam<Int64ListCase>
{
};

TEST_P(Int64ListToStringTest, JoinsWithCommasWithoutSpaces)
{
    EXPECT_EQ(int64ListToString(GetParam().values), QString::fromLatin1(GetParam().expected));
}

// The extremes show that the full 64-bit range is printed without loss; an empty list gives an
// empty text.
INSTANTIATE_TEST_SUITE_P(Cases, Int64ListToStringTest,
    testing::Values(Int64ListCase{"Empty", {}, ""},
                    Int64ListCase{"SingleNegative", {-5}, "-5"},
                    Int64ListCase{"Several", {1, 2, 30}, "1,2,30"},
                    Int64ListCase{"Extremes", {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()},
                                  "-9223372036854775808,9223372036854775807"}),
    rowName<Int64ListCase>);
