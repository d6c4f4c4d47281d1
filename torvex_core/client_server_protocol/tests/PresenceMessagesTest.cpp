/*
 * Checks reading, printing and writing of the presence and intercom messages. Tables of cases
 * drive the shared parameterized tests, and two wire tests examine the items a response writes.
 * The helpers work together as input and expectation: intercomArgs produces groups whose numbers
 * intercomSummaryText spells out, and presenceRecords packs status bytes both to be read and to be
 * compared with written ones.
 */
#include "messages/presence/PresenceStatusesRequest.h"
#include "messages/presence/PresenceStatusesResponse.h"
#include "messages/presence/UserIntercomSummariesResponse.h"
#include "serialization/ByteArrayWriter.h"

#include "MessageReadCase.h"

using namespace client_server_protocol;

namespace {

// The request id and then groups of five intercom items, the last cut to lastGroupItems items.
ArgList intercomArgs(int wholeGroups, int lastGroupItems)
{
    // The list ends up with 1 + 5 * wholeGroups + lastGroupItems items: intercomArgs(1, 4) gives 1
    // + 5 + 4 = 10.
    ArgList args;
    args.addInt32(3);
    // The loop runs once past the whole groups to add the cut one; with lastGroupItems 0 that pass
    // adds nothing.
    for (int group = 0; group <= wholeGroups; ++group) {
        const int itemCount = group < wholeGroups ? 5 : lastGroupItems;
        for (int item = 0; item < itemCount; ++item) {
            // Item 0 is the user id, 100 for the first group. Items 1 to 4 are room lists such as
            // {3, 30}, distinct so that a swapped field shows up in the text.
            if (item == 0)
                args.addInt64(100 + group);
            else
                args.addInt64Vector({qint64(item), qint64(10 * item)});
        }
    }
    return args;
}

QString intercomSummaryText(qint64 userId)
{
    // The room ids repeat the values intercomArgs generates for items 1 to 4, so both must change
    // together.
    return QStringLiteral("UserIntercomSummary[m_userId=%1, "
                          "m_peersToReceiveAudioFrom=IntercomPeers[m_roomIds={1, 10}], "
                          "m_peersToStreamAudioTo=IntercomPeers[m_roomIds={2, 20}], "
                          "m_peersToReceiveCameraFrom=IntercomPeers[m_roomIds={3, 30}], "
                          "m_peersToStreamCameraTo=IntercomPeers[m_roomIds={4, 40}]]")
        .arg(userId);
}

// Packs 9 bytes a record: 8 for the user id and 1 for the status number.
QByteArray presenceRecords(const QList<std::pair<qint64, qint8>> &records)
{
    ByteArrayWriter writer;
    for (const auto &[userId, status] : records) {
        writer.writeInt64(userId);
        writer.writeUInt8(quint8(status));
    }
    return writer.data();
}

// The request and the responses log a refusal differently: the request gives the reader's own
// text, quotes included, and the responses give wrongArgs. Statuses tolerate a broken tail, so 2 *
// 9 + 2 = 20 bytes still yield two users, and an unknown number such as 4 becomes Undefined with a
// log line. Intercom summaries are strict: the items after the request id must divide by 5, so 6
// and 11 items are read while 7 and 10 are refused.
const QList<MessageReadCase> presenceReadCases = {
    {"PresenceOfRequestIdAloneAsksAboutEveryone",
     readAs<PresenceStatusesRequest>(),
     Items().int32(2), false, "PresenceStatusesRequest[requestId()=2, m_userIds={}]", {}},
    {"PresenceWithIds",
     readAs<PresenceStatusesRequest>(),
     Items().int32(2).int64s({15, 12}), false, "PresenceStatusesRequest[requestId()=2, m_userIds={15, 12}]", {}},
    {"PresenceWithMistypedIdsLogsTheReaderTextAlone",
     readAs<PresenceStatusesRequest>(),
     Items().int32(2).int16s({15}), true, "PresenceStatusesRequest[Null]",
     {"\"Cannot read QVector<qint64> by index 1\""}},
    {"PresenceWithMistypedRequestIdLogsTheReaderTextAlone",
     readAs<PresenceStatusesRequest>(),
     Items().int64(2), true, "PresenceStatusesRequest[Null]",
     {"\"Cannot read qint32 by index 0\""}},
    {"StatusesWithPartialRecordKeepTheWholeOnes",
     readAs<PresenceStatusesResponse>(),
     [] {
         ArgList args;
         args.addInt32(9);
         args.addByteArray(presenceRecords({{15, 1}, {12, 2}}) + QByteArray(2, '\0'));
         return args;
     }(), false,
     "PresenceStatusesResponse[m_requestId=9, m_error=" + noErrorText + ", m_onlineStatuses={12:Available, 15:Offline}]",
     {}},
    {"StatusOutsideTheEnumerationIsUndefined",
     readAs<PresenceStatusesResponse>(),
     [] {
         ArgList args;
         args.addInt32(9);
         args.addByteArray(presenceRecords({{12, 4}}));
         return args;
     }(), false,
     "PresenceStatusesResponse[m_requestId=9, m_error=" + noErrorText + ", m_onlineStatuses={12:Undefined}]",
     {"Unexpected intValue: 4"}},
    {"StatusesAsStringAreRefused",
     readAs<PresenceStatusesResponse>(),
     Items().int32(9).string(QStringLiteral("map")), true, "PresenceStatusesResponse[Null]", {wrongArgs}},
    {"StatusesWithoutMapAreRefused",
     readAs<PresenceStatusesResponse>(),
     Items().int32(9), true, "PresenceStatusesResponse[Null]", {wrongArgs}},
    {"IntercomOfOneItemIsEmpty", readAs<UserIntercomSummariesResponse>(), intercomArgs(0, 0), false,
     "UserIntercomSummariesResponse[m_requestId=3, m_error=" + noErrorText + ", m_userIntercomSummaries={}]", {}},
    {"IntercomOfSixItemsIsOneSummary", readAs<UserIntercomSummariesResponse>(), intercomArgs(1, 0),
     false,
     "UserIntercomSummariesResponse[m_requestId=3, m_error=" + noErrorText + ", m_userIntercomSummaries={"
         + intercomSummaryText(100) + "}]",
     {}},
    {"IntercomOfElevenItemsIsTwoSummaries", readAs<UserIntercomSummariesResponse>(),
     intercomArgs(2, 0), false,
     "UserIntercomSummariesResponse[m_requestId=3, m_error=" + noErrorText + ", m_userIntercomSummaries={"
         + intercomSummaryText(100) + ", " + intercomSummaryText(101) + "}]",
     {}},
    {"IntercomOfSevenItemsIsRefused", readAs<UserIntercomSummariesResponse>(), intercomArgs(1, 1),
     true, "UserIntercomSummariesResponse[Null]", {wrongArgs}},
    {"IntercomOfTenItemsIsRefused", readAs<UserIntercomSummariesResponse>(), intercomArgs(1, 4), true,
     "UserIntercomSummariesResponse[Null]", {wrongArgs}},
    {"IntercomWithMistypedRoomListIsRefused",
     readAs<UserIntercomSummariesResponse>(),
     Items().int32(3).int64(100).int64s({1}).int16s({2}).int64s({3}).int64s({4}), true,
     "UserIntercomSummariesResponse[Null]",
     {wrongArgs}},
    {"IntercomWithoutRequestIdIsRefused", readAs<UserIntercomSummariesResponse>(), ArgList(), true,
     "UserIntercomSummariesResponse[Null]", {wrongArgs}},
};

// gtest needs the prefix to differ from those of other MessageReadTest instantiations, such as
// PingFigures.
INSTANTIATE_TEST_SUITE_P(Presence, MessageReadTest, testing::ValuesIn(presenceReadCases), rowName<MessageReadCase>);

// A null message and one without entries print differently: only the former shortens to [Null].
// The statuses are given as 15 then 12 and print sorted by user id.
const QList<MessageTextCase> presenceTextCases = {
    {"NullPresenceRequest", std::make_shared<PresenceStatusesRequest>(), "PresenceStatusesRequest[Null]"},
    {"StatusesByAscendingUserId",
     std::make_shared<PresenceStatusesResponse>(PresenceStatusesResponse(
             9, {{15, PresenceStatus::Offline}, {12, PresenceStatus::Available}})),
     "PresenceStatusesResponse[m_requestId=9, m_error=" + noErrorText + ", m_onlineStatuses={12:Available, 15:Offline}]"},
    {"EmptyStatuses", std::make_shared<PresenceStatusesResponse>(PresenceStatusesResponse(9, {})),
     "PresenceStatusesResponse[m_requestId=9, m_error=" + noErrorText + ", m_onlineStatuses={}]"},
    {"NullStatuses", std::make_shared<PresenceStatusesResponse>(), "PresenceStatusesResponse[Null]"},
    {"NullIntercom", std::make_shared<UserIntercomSummariesResponse>(), "UserIntercomSummariesResponse[Null]"},
    {"EmptyIntercom", std::make_shared<UserIntercomSummariesResponse>(UserIntercomSummariesResponse(3, {})),
     "UserIntercomSummariesResponse[m_requestId=3, m_error=" + noErrorText + ", m_userIntercomSummaries={}]"},
};

INSTANTIATE_TEST_SUITE_P(Presence, MessageTextTest, testing::ValuesIn(presenceTextCases), rowName<MessageTextCase>);

TEST(PresenceWireTest, TwoIntercomSummariesTakeElevenItemsAndReadBackInOrder)
{
    const QList<UserIntercomSummary> summaries = {UserIntercomSummary(40, {3, 1}, {2}, {}, {9}),
                                                  UserIntercomSummary(7, {}, {}, {5, 6}, {})};
    const ArgList args = UserIntercomSummariesResponse(3, summaries).toArgs();
    // One request id and two groups of 5 items.
    EXPECT_EQ(args.count(), 11);
    QList<qint64> receiveAudio;
    // Index 2 is the first room list, after the request id and user id 40. It was given as {3, 1}
    // and is written sorted.
    ASSERT_TRUE(args.getInt64Vector(2, &receiveAudio));
    EXPECT_EQ(receiveAudio, (QList<qint64>{1, 3}));
    const UserIntercomSummariesResponse read = UserIntercomSummariesResponse::fromArgs(args);
    ASSERT_FALSE(read.isNull());
    // User 40 stays before 7: summaries keep their list order and are not sorted by user id.
    EXPECT_EQ(read.userIntercomSummaries(), summaries);
}

TEST(PresenceWireTest, StatusesTravelAsNineByteRecordsWithoutErrorItem)
{
    const PresenceStatusesResponse response(9, {{12, PresenceStatus::Away}, {3, PresenceStatus::Sleeping}});
    const ArgList args = response.toArgs();
    // Just the request id and the records are written, although the text form also prints an
    // m_error.
    ASSERT_EQ(args.count(), 2);
    QByteArray records;
    ASSERT_TRUE(args.getByteArray(1, &records));
    // Sorted by user id, 3 comes first; Sleeping is written as 6 and Away as 3.
    EXPECT_EQ(records, presenceRecords({{3, 6}, {12, 3}}));
}

} // namespace
