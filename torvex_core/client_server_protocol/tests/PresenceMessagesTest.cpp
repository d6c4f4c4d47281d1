#include "messages/presence/PresenceStatusesRequest.h"
#include "messages/presence/PresenceStatusesResponse.h"
#include "messages/presence/UserIntercomSummariesResponse.h"
#include "serialization/ByteArrayWriter.h"

#include "MessageTableCases.h"

using namespace client_server_protocol;

namespace {

const QString noError = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");

// The request id and then groups of five intercom items, the last cut to lastGroupItems items.
ArgList intercomArgs(int wholeGroups, int lastGroupItems)
{
    ArgList args;
    args.addInt32(3);
    for (int group = 0; group <= wholeGroups; ++group) {
        const int itemCount = group < wholeGroups ? 5 : lastGroupItems;
        for (int item = 0; item < itemCount; ++item) {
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
    return UserIntercomSummary(userId, {1, 10}, {2, 20}, {3, 30}, {4, 40}).toString();
}

QByteArray presenceRecords(const QList<std::pair<qint64, qint8>> &records)
{
    ByteArrayWriter writer;
    for (const auto &[userId, status] : records) {
        writer.writeInt64(userId);
        writer.writeUInt8(quint8(status));
    }
    return writer.data();
}

const QList<MessageReadCase> presenceReadCases = {
    {"PresenceOfRequestIdAloneAsksAboutEveryone",
     items([](ArgList &a) { a.addInt32(2); }),
     readAs<PresenceStatusesRequest>(), false, "PresenceStatusesRequest[requestId()=2, m_userIds={}]", {}},
    {"PresenceWithIds",
     items([](ArgList &a) { a.addInt32(2); a.addInt64Vector({15, 12}); }),
     readAs<PresenceStatusesRequest>(), false, "PresenceStatusesRequest[requestId()=2, m_userIds={15, 12}]", {}},
    {"PresenceWithMistypedIdsLogsTheReaderTextAlone",
     items([](ArgList &a) { a.addInt32(2); a.addInt16Vector({15}); }),
     readAs<PresenceStatusesRequest>(), true, "PresenceStatusesRequest[Null]",
     {"\"Cannot read QVector<qint64> by index 1\""}},
    {"PresenceWithMistypedRequestIdLogsTheReaderTextAlone",
     items([](ArgList &a) { a.addInt64(2); }),
     readAs<PresenceStatusesRequest>(), true, "PresenceStatusesRequest[Null]",
     {"\"Cannot read qint32 by index 0\""}},
    {"StatusesWithPartialRecordKeepTheWholeOnes",
     [] {
         ArgList args;
         args.addInt32(9);
         args.addByteArray(presenceRecords({{15, 1}, {12, 2}}) + QByteArray(2, '\0'));
         return args;
     },
     readAs<PresenceStatusesResponse>(), false,
     "PresenceStatusesResponse[m_requestId=9, m_error=" + noError + ", m_onlineStatuses={12:Available, 15:Offline}]",
     {}},
    {"StatusOutsideTheEnumerationIsUndefined",
     [] {
         ArgList args;
         args.addInt32(9);
         args.addByteArray(presenceRecords({{12, 4}}));
         return args;
     },
     readAs<PresenceStatusesResponse>(), false,
     "PresenceStatusesResponse[m_requestId=9, m_error=" + noError + ", m_onlineStatuses={12:Undefined}]",
     {"Unexpected intValue: 4"}},
    {"StatusesAsStringAreRefused",
     items([](ArgList &a) { a.addInt32(9); a.addString(QStringLiteral("map")); }),
     readAs<PresenceStatusesResponse>(), true, "PresenceStatusesResponse[Null]", {MessageReadCase::WrongArgs}},
    {"StatusesWithoutMapAreRefused",
     items([](ArgList &a) { a.addInt32(9); }),
     readAs<PresenceStatusesResponse>(), true, "PresenceStatusesResponse[Null]", {MessageReadCase::WrongArgs}},
    {"IntercomOfOneItemIsEmpty", [] { return intercomArgs(0, 0); }, readAs<UserIntercomSummariesResponse>(), false,
     "UserIntercomSummariesResponse[m_requestId=3, m_error=" + noError + ", m_userIntercomSummaries={}]", {}},
    {"IntercomOfSixItemsIsOneSummary", [] { return intercomArgs(1, 0); }, readAs<UserIntercomSummariesResponse>(),
     false,
     "UserIntercomSummariesResponse[m_requestId=3, m_error=" + noError + ", m_userIntercomSummaries={"
         + intercomSummaryText(100) + "}]",
     {}},
    {"IntercomOfElevenItemsIsTwoSummaries", [] { return intercomArgs(2, 0); },
     readAs<UserIntercomSummariesResponse>(), false,
     "UserIntercomSummariesResponse[m_requestId=3, m_error=" + noError + ", m_userIntercomSummaries={"
         + intercomSummaryText(100) + ", " + intercomSummaryText(101) + "}]",
     {}},
    {"IntercomOfSevenItemsIsRefused", [] { return intercomArgs(1, 1); }, readAs<UserIntercomSummariesResponse>(),
     true, "UserIntercomSummariesResponse[Null]", {MessageReadCase::WrongArgs}},
    {"IntercomOfTenItemsIsRefused", [] { return intercomArgs(1, 4); }, readAs<UserIntercomSummariesResponse>(), true,
     "UserIntercomSummariesResponse[Null]", {MessageReadCase::WrongArgs}},
    {"IntercomWithMistypedRoomListIsRefused",
     items([](ArgList &a) {
         a.addInt32(3);
         a.addInt64(100);
         a.addInt64Vector({1});
         a.addInt16Vector({2});
         a.addInt64Vector({3});
         a.addInt64Vector({4});
     }),
     readAs<UserIntercomSummariesResponse>(), true, "UserIntercomSummariesResponse[Null]",
     {MessageReadCase::WrongArgs}},
    {"IntercomWithoutRequestIdIsRefused", [] { return ArgList(); }, readAs<UserIntercomSummariesResponse>(), true,
     "UserIntercomSummariesResponse[Null]", {MessageReadCase::WrongArgs}},
};

INSTANTIATE_TEST_SUITE_P(Presence, MessageReadTest, testing::ValuesIn(presenceReadCases), MessageReadTest::name);

const QList<MessageTextCase> presenceTextCases = {
    {"NullPresenceRequest", [] { return new PresenceStatusesRequest(); }, "PresenceStatusesRequest[Null]"},
    {"StatusesByAscendingUserId",
     [] {
         return new PresenceStatusesResponse(
             9, {{15, PresenceStatus::Offline}, {12, PresenceStatus::Available}});
     },
     "PresenceStatusesResponse[m_requestId=9, m_error=" + noError + ", m_onlineStatuses={12:Available, 15:Offline}]"},
    {"EmptyStatuses", [] { return new PresenceStatusesResponse(9, {}); },
     "PresenceStatusesResponse[m_requestId=9, m_error=" + noError + ", m_onlineStatuses={}]"},
    {"NullStatuses", [] { return new PresenceStatusesResponse(); }, "PresenceStatusesResponse[Null]"},
    {"NullIntercom", [] { return new UserIntercomSummariesResponse(); }, "UserIntercomSummariesResponse[Null]"},
    {"EmptyIntercom", [] { return new UserIntercomSummariesResponse(3, {}); },
     "UserIntercomSummariesResponse[m_requestId=3, m_error=" + noError + ", m_userIntercomSummaries={}]"},
};

INSTANTIATE_TEST_SUITE_P(Presence, MessageTextTest, testing::ValuesIn(presenceTextCases), MessageTextTest::name);

TEST(PresenceWireTest, TwoIntercomSummariesTakeElevenItemsAndReadBackInOrder)
{
    const QList<UserIntercomSummary> summaries = {UserIntercomSummary(40, {3, 1}, {2}, {}, {9}),
                                                  UserIntercomSummary(7, {}, {}, {5, 6}, {})};
    const ArgList args = UserIntercomSummariesResponse(3, summaries).toArgs();
    EXPECT_EQ(args.count(), 11);
    QList<qint64> receiveAudio;
    ASSERT_TRUE(args.getInt64Vector(2, &receiveAudio));
    EXPECT_EQ(receiveAudio, (QList<qint64>{1, 3}));
    const UserIntercomSummariesResponse read = UserIntercomSummariesResponse::fromArgs(args);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.userIntercomSummaries(), summaries);
}

TEST(PresenceWireTest, StatusesTravelAsNineByteRecordsWithoutErrorItem)
{
    const PresenceStatusesResponse response(9, {{12, PresenceStatus::Away}, {3, PresenceStatus::Sleeping}});
    const ArgList args = response.toArgs();
    ASSERT_EQ(args.count(), 2);
    QByteArray records;
    ASSERT_TRUE(args.getByteArray(1, &records));
    EXPECT_EQ(records, presenceRecords({{3, 6}, {12, 3}}));
}

} // namespace
