/*
 * Checks how the ping responses are read from argument lists, printed and written back. Table rows
 * feed the shared parameterized read and text tests, while the wire tests write real messages and
 * look at the items or bytes. scoreRecords packs score bytes without using the message class, so
 * it serves both as input for reading and as the expectation for writing. Scores travel as packed
 * records in one byte array, ping times as alternating user id and list items.
 */
#include "messages/ping/PingScoresResponse.h"
#include "messages/ping/PingTimesResponse.h"
#include "serialization/ByteArrayWriter.h"

#include "MessageReadCase.h"

using namespace client_server_protocol;

namespace {

// Packs 12 bytes a record: 8 for the user id, then 2 for latency and 2 for jitter. The casts keep
// the bits of negative values, so -1 is written as 65535.
QByteArray scoreRecords(const QList<std::tuple<qint64, qint16, qint16>> &records)
{
    ByteArrayWriter writer;
    for (const auto &[userId, latency, jitter] : records) {
        writer.writeInt64(userId);
        writer.writeUInt16(quint16(latency));
        writer.writeUInt16(quint16(jitter));
    }
    return writer.data();
}

// The request id is fixed at 5, which the expected texts of the score rows rely on.
ArgList scoreArgs(const QByteArray &records)
{
    ArgList args;
    args.addInt32(5);
    args.addByteArray(records);
    return args;
}

// The flag after the arguments is true where the result is null. Among the ping-times rows only a
// mistyped request id refuses the message: a wrong user id reads as 0 and a wrong or absent list
// as empty. Scores need a byte array at index 1, but its length may be uneven: 25 bytes give 25 /
// 12 = 2 records and 11 bytes give none.
const QList<MessageReadCase> pingFigureReadCases = {
    {"PingTimesOfRequestIdAloneAreEmpty",
     readAs<PingTimesResponse>(),
     Items().int32(5), false,
     "PingTimesResponse[requestId()=5, error()=" + noErrorText + ", m_pingTimes=PingTimes[]]", {}},
    {"PingTimesWithUserIdAloneGetAnEmptyList",
     readAs<PingTimesResponse>(),
     Items().int32(5).int64(12), false,
     "PingTimesResponse[requestId()=5, error()=" + noErrorText + ", m_pingTimes=PingTimes[12={}]]", {}},
    {"PingTimesWithStringUserIdReadUserZero",
     readAs<PingTimesResponse>(),
     Items().int32(5).string(QStringLiteral("12")).int16s({30, 31}), false,
     "PingTimesResponse[requestId()=5, error()=" + noErrorText + ", m_pingTimes=PingTimes[0={30, 31}]]", {}},
    {"PingTimesWithMistypedListReadAnEmptyList",
     readAs<PingTimesResponse>(),
     Items().int32(5).int64(12).int64s({30}).int64(13), false,
     "PingTimesResponse[requestId()=5, error()=" + noErrorText + ", m_pingTimes=PingTimes[12={}, 13={}]]", {}},
    {"PingTimesWithMistypedRequestIdAreRefused",
     readAs<PingTimesResponse>(),
     Items().int64(5).int64(12).int16s({30}), true, "PingTimesResponse[Null]", {wrongArgs}},
    {"PingScoresOfTwentyFiveBytesReadTwoAndIgnoreTheLastByte",
     readAs<PingScoresResponse>(),
     scoreArgs(scoreRecords({{12, 38, 4}, {15, 41, 9}}) + '\x01'), false,
     "PingScoresResponse[requestId()=5, error()=" + noErrorText
         + ", 12=PingScore[m_latencyInMillis=38, m_jitterInMillis=4], "
           "15=PingScore[m_latencyInMillis=41, m_jitterInMillis=9]]",
     {}},
    {"PingScoresOfElevenBytesReadNone", readAs<PingScoresResponse>(),
     scoreArgs(scoreRecords({{12, 38, 4}}).left(11)), false,
     "PingScoresResponse[requestId()=5, error()=" + noErrorText + "]", {}},
    {"PingScoresOfTwelveBytesReadOne", readAs<PingScoresResponse>(),
     scoreArgs(scoreRecords({{-1, -1, -32768}})), false,
     "PingScoresResponse[requestId()=5, error()=" + noErrorText
         + ", -1=PingScore[m_latencyInMillis=-1, m_jitterInMillis=-32768]]",
     {}},
    {"PingScoresOfNoBytesReadNone", readAs<PingScoresResponse>(),
     scoreArgs(QByteArray()), false, "PingScoresResponse[requestId()=5, error()=" + noErrorText + "]", {}},
    {"PingScoresWithoutBytesAreRefused",
     readAs<PingScoresResponse>(),
     Items().int32(5), true, "PingScoresResponse[Null]", {wrongArgs}},
    {"PingScoresAsStringAreRefused",
     readAs<PingScoresResponse>(),
     Items().int32(5).string(QStringLiteral("records")), true, "PingScoresResponse[Null]", {wrongArgs}},
};

// gtest requires the names that rowName returns to be unique in the table and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(PingFigures, MessageReadTest, testing::ValuesIn(pingFigureReadCases),
                         rowName<MessageReadCase>);

const QList<MessageTextCase> pingFigureTextCases = {
    {"ScoresOfOneUserShareAName",
     [] {
         QMultiMap<qint64, PingScore> scores;
         scores.insert(12, PingScore(41, 9));
         // QMultiMap puts the latest value of a key first, so 38 is printed before 41 although it
         // was inserted second.
         scores.insert(12, PingScore(38, 4));
         return std::make_shared<PingScoresResponse>(5, scores);
     }(),
     "PingScoresResponse[requestId()=5, error()=" + noErrorText
         + ", 12=PingScore[m_latencyInMillis=38, m_jitterInMillis=4], "
           "12=PingScore[m_latencyInMillis=41, m_jitterInMillis=9]]"},
    {"NullScores", std::make_shared<PingScoresResponse>(), "PingScoresResponse[Null]"},
    {"NullTimes", std::make_shared<PingTimesResponse>(), "PingTimesResponse[Null]"},
};

INSTANTIATE_TEST_SUITE_P(PingFigures, MessageTextTest, testing::ValuesIn(pingFigureTextCases),
                         rowName<MessageTextCase>);

QByteArray writtenRecords(const PingScoresResponse &response)
{
    QByteArray records;
    // EXPECT is used because gtest's ASSERT macros need a function returning void; after a failure
    // the caller still goes on to compare the bytes.
    EXPECT_TRUE(response.toArgs().getByteArray(1, &records));
    return records;
}

TEST(PingFigureWireTest, NegativeLatencyTravelsAsItsSixteenBits)
{
    const PingScoresResponse response(5, {{12, PingScore(-1, 4)}});
    const QByteArray records = writtenRecords(response);
    ASSERT_EQ(records.size(), PingScoresResponse::RecordSize);
    // The latency follows the 8-byte user id, so it sits in bytes 8 and 9.
    EXPECT_EQ(records.mid(8, 2), QByteArray::fromHex("ffff"));
    const PingScoresResponse read = PingScoresResponse::fromArgs(response.toArgs());
    ASSERT_EQ(read.pingScores().size(), 1);
    EXPECT_EQ(read.pingScores().value(12), PingScore(-1, 4));
}

TEST(PingFigureWireTest, ScoresAreWrittenInAscendingUserIdOrder)
{
    QMultiMap<qint64, PingScore> scores;
    scores.insert(20, PingScore(1, 2));
    scores.insert(7, PingScore(3, 4));
    // User 7 comes before 20 because the map iterates by key, not by insertion.
    EXPECT_EQ(writtenRecords(PingScoresResponse(5, scores)), scoreRecords({{7, 3, 4}, {20, 1, 2}}));
}

TEST(PingFigureWireTest, ScoresOfOneUserReadBackInReverseOrder)
{
    QMultiMap<qint64, PingScore> scores;
    scores.insert(12, PingScore(41, 9));
    scores.insert(12, PingScore(38, 4));
    const PingScoresResponse written(5, scores);
    EXPECT_EQ(writtenRecords(written), scoreRecords({{12, 38, 4}, {12, 41, 9}}));
    // Writing follows the map, so 38 goes first. Reading inserts 38 and then 41, which makes 41
    // the latest and therefore the first in values(12).
    const PingScoresResponse read = PingScoresResponse::fromArgs(written.toArgs());
    EXPECT_EQ(read.pingScores().values(12), (QList<PingScore>{PingScore(41, 9), PingScore(38, 4)}));
}

TEST(PingFigureWireTest, TimesAreWrittenAsPairsPerListInMapOrder)
{
    PingTimes pingTimes;
    pingTimes.insert(12, {1, 2});
    pingTimes.insert(3, {7});
    pingTimes.insert(12, {5});
    const ArgList args = PingTimesResponse(5, pingTimes).toArgs();
    // One request id plus two items for each of the three lists makes 7.
    ASSERT_EQ(args.count(), 7);
    QList<qint64> userIds;
    QList<QList<qint16>> lists;
    for (int i = 1; i < 7; i += 2) {
        qint64 userId = 0;
        QList<qint16> list;
        ASSERT_TRUE(args.getInt64(i, &userId));
        ASSERT_TRUE(args.getInt16Vector(i + 1, &list));
        userIds.append(userId);
        lists.append(list);
    }
    // The order of user 12's two lists is taken from the map, not spelled out, so the check holds
    // whichever way PingTimes keeps them.
    const QMultiMap<qint64, QList<qint16>> &held = pingTimes.userIdToPingTimes();
    EXPECT_EQ(userIds, (QList<qint64>{3, 12, 12}));
    EXPECT_EQ(lists, QList<QList<qint16>>(held.cbegin(), held.cend()));
    EXPECT_EQ(PingTimesResponse::fromArgs(args).pingTimes().size(), 3);
}

} // namespace
