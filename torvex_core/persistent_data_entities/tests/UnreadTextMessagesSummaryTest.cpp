/*
 * Exercises the byte form of a user's unread text message ids by room: a round trip, the empty
 * forms, the tidying of stored ids and the handling of damaged bytes. The form is the user id
 * followed by a room id and a vector of message ids for each room, with no room count, so the end
 * of the items ends the rooms. No bytes at all mean the null summary, whereas unreadable bytes
 * give a null summary plus one critical log entry.
 */
#include "text_message_summaries/UnreadTextMessagesSummary.h"

#include "LogCapture.h"
#include "serialization/ArgList.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

TEST(UnreadTextMessagesSummaryTest, NullSummaryIsEmptyBytes)
{
    LogCapture log;
    EXPECT_TRUE(UnreadTextMessagesSummary().toByteArray().isEmpty());
    EXPECT_TRUE(UnreadTextMessagesSummary::fromByteArray(QByteArray()).isNull());
    EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty());
}

TEST(UnreadTextMessagesSummaryTest, RoundTrips)
{
    const QMap<qint64, FlatSet<qint64>> unread{{-2, FlatSet<qint64>(QList<qint64>{5})},
                                               {1, FlatSet<qint64>(QList<qint64>{2, 9})},
                                               {3, FlatSet<qint64>(QList<qint64>{7})}};
    const UnreadTextMessagesSummary summary(4, unread);
    const UnreadTextMessagesSummary read = UnreadTextMessagesSummary::fromByteArray(summary.toByteArray());
    EXPECT_EQ(read, summary);
    // QMap keeps its keys ascending, so the negative room id comes first; it must survive the
    // 64-bit form with its sign.
    EXPECT_EQ(read.unreadTextMessageIds().keys(), (QList<qint64>{-2, 1, 3}));
}

TEST(UnreadTextMessagesSummaryTest, UserWithoutRoomsWritesUserIdAlone)
{
    const QByteArray bytes = UnreadTextMessagesSummary(4, {}).toByteArray();
    ArgList args;
    ASSERT_TRUE(ArgList::fromByteArray(bytes, &args));
    // The lone user id is what tells a user without unread messages from the null summary, which
    // has no bytes.
    EXPECT_EQ(args.count(), 1);
    const UnreadTextMessagesSummary read = UnreadTextMessagesSummary::fromByteArray(bytes);
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.userId(), 4);
    EXPECT_TRUE(read.unreadTextMessageIds().isEmpty());
}

TEST(UnreadTextMessagesSummaryTest, StoredIdsAreSortedAndDistinct)
{
    ArgList args;
    args.addInt64(4);
    args.addInt64(1);
    // Unsorted ids with a duplicate are accepted: 9, 2, 9 is read as 2, 9.
    args.addInt64Vector({9, 2, 9});
    const UnreadTextMessagesSummary read = UnreadTextMessagesSummary::fromByteArray(args.toByteArray());
    EXPECT_EQ(read.unreadTextMessageIds().value(1).values(), (QList<qint64>{2, 9}));
}

struct SummaryDamagedCase
{
    const char *name;
    QByteArray bytes;
};

class UnreadTextMessagesSummaryDamagedTest : public testing::TestWithParam<SummaryDamagedCase>
{
};

// Only the number of critical entries is checked, not their text, so a damaged input must be
// reported once and not again by each caller on the way out.
TEST_P(UnreadTextMessagesSummaryDamagedTest, GivesNullSummaryAndOneCriticalEntry)
{
    LogCapture log;
    EXPECT_TRUE(UnreadTextMessagesSummary::fromByteArray(GetParam().bytes).isNull());
    EXPECT_EQ(log.texts(QtCriticalMsg).size(), 1);
}

// A well-formed ArgList that stops where the room's id vector is due. The cut-off case also uses
// it as the intact part before its extra byte.
QByteArray endsAfterRoomId()
{
    ArgList args;
    args.addInt64(4);
    args.addInt64(1);
    return args.toByteArray();
}

// The value is right but stored as 32 bits, where the user id is read as 64.
QByteArray userIdOfWrongType()
{
    ArgList args;
    args.addInt32(4);
    return args.toByteArray();
}

// The explicit lengths fix how many raw bytes each array takes, without counting on a terminating
// zero.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadTextMessagesSummaryDamagedTest,
                         testing::Values(SummaryDamagedCase{"EndsAfterRoomId", endsAfterRoomId()},
                                         SummaryDamagedCase{"UserIdOfWrongType", userIdOfWrongType()},
                                         SummaryDamagedCase{"NoArgList", QByteArray("\x7f\x01\x02", 3)},
                                         SummaryDamagedCase{"CutOffVector", endsAfterRoomId() + QByteArray("\x0b", 1)}),
                         rowName<SummaryDamagedCase>);

} // namespace
