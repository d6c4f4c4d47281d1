#include "text_messages/TextMessageReadTimestamps.h"

#include "LogCapture.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct ReadTimestampsCase
{
    const char *name;
    const char *hex;
    std::map<qint64, qint64> expected;
};

class TextMessageReadTimestampsReadTest : public testing::TestWithParam<ReadTimestampsCase>
{
};

TEST_P(TextMessageReadTimestampsReadTest, ReadsWholePairsOnlyWithoutLog)
{
    LogCapture log;
    const TextMessageReadTimestamps read = TextMessageReadTimestamps::fromByteArray(QByteArray::fromHex(GetParam().hex));
    EXPECT_EQ(read.toStdMap(), GetParam().expected) << read.toString().toStdString();
    EXPECT_EQ(log.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Reading, TextMessageReadTimestampsReadTest,
    testing::Values(ReadTimestampsCase{"EmptyIsEmpty", "", {}},
                    ReadTimestampsCase{"OnePair", "0500000000000000" "e803000000000000", {{5, 1000}}},
                    ReadTimestampsCase{"NegativeNumbers", "ffffffffffffffff" "feffffffffffffff", {{-1, -2}}},
                    ReadTimestampsCase{"TwentyFourBytesDropTheUserIdWithoutTime",
                             "0500000000000000" "e803000000000000" "0600000000000000", {{5, 1000}}},
                    ReadTimestampsCase{"FifteenBytesAreNothing", "050000000000000000000000000000", {}},
                    ReadTimestampsCase{"SameUserTwiceKeepsTheSecondTime",
                             "0500000000000000" "e803000000000000" "0500000000000000" "d007000000000000",
                             {{5, 2000}}},
                    ReadTimestampsCase{"UnorderedPairsAreOrderedByUser",
                             "0900000000000000" "0100000000000000" "0200000000000000" "0300000000000000",
                             {{2, 3}, {9, 1}}}),
    rowName<ReadTimestampsCase>);

TEST(TextMessageReadTimestampsTest, WritesPairsInAscendingUserOrderWithoutHeader)
{
    TextMessageReadTimestamps timestamps;
    EXPECT_TRUE(timestamps.toByteArray().isEmpty());
    timestamps.insert(9, 1);
    timestamps.insert(2, 3);
    EXPECT_EQ(timestamps.toByteArray().toHex(),
              QByteArray("0200000000000000" "0300000000000000" "0900000000000000" "0100000000000000"));
    EXPECT_EQ(timestamps.userIds(), (QList<qint64>{2, 9}));
}

TEST(TextMessageReadTimestampsTest, TextListsUserColonTimeInUserOrder)
{
    TextMessageReadTimestamps timestamps;
    EXPECT_EQ(timestamps.toString(), QStringLiteral("TextMessageReadTimestamps[]"));
    timestamps.insert(7, 70);
    timestamps.insert(-3, 30);
    EXPECT_EQ(timestamps.toString(), QStringLiteral("TextMessageReadTimestamps[-3:30, 7:70]"));
}

} // namespace
