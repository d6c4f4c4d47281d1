#include "messages/text_message_properties/SetIssueStatusRequest.h"
#include "messages/text_message_properties/SetIssueTypeRequest.h"
#include "messages/text_message_properties/SetMeetingDateTimeDurationRequest.h"
#include "messages/text_message_properties/SetTextMessagePriorityRequest.h"
#include "messages/text_message_properties/SetTextMessageTypeRequest.h"
#include "messages/text_message_properties/SetTextMessageTypeResponse.h"
#include "messages/text_message_properties/SetTextMessageUserReactionRequest.h"
#include "messages/text_message_properties/SetTextMessageUserReactionResponse.h"

#include "MessageTableCases.h"

using namespace client_server_protocol;

namespace {

const DateTimeDuration meeting(1765800000000, 5400000);
const QString noError = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");

ArgList meetingArgs(const QByteArray &durationBytes)
{
    ArgList args;
    args.addInt32(5);
    args.addInt64(77);
    args.addByteArray(durationBytes);
    return args;
}

const QList<MessageReadCase> textMessagePropertyReadCases = {
    {"MeetingTimeOfSixteenBytesIsRead", [] { return meetingArgs(meeting.toByteArray()); },
     readAs<SetMeetingDateTimeDurationRequest>(), false,
     "SetMeetingDateTimeDurationRequest[requestId()=5, m_textMessageId=77, m_meetingDateTimeDuration.toDebugString()="
         + meeting.toDebugString() + "]",
     {}},
    {"EmptyMeetingTimeIsRefusedThoughWellTyped", [] { return meetingArgs(QByteArray()); },
     readAs<SetMeetingDateTimeDurationRequest>(), true,
     "SetMeetingDateTimeDurationRequest[requestId()=0, m_textMessageId=-1, "
     "m_meetingDateTimeDuration.toDebugString()=DateTimeDuration[Null]]",
     {MessageReadCase::WrongArgs}},
    {"MeetingTimeOfFifteenBytesIsRefused", [] { return meetingArgs(meeting.toByteArray().left(15)); },
     readAs<SetMeetingDateTimeDurationRequest>(), true,
     "SetMeetingDateTimeDurationRequest[requestId()=0, m_textMessageId=-1, "
     "m_meetingDateTimeDuration.toDebugString()=DateTimeDuration[Null]]",
     {"Wrong serializedForm.length() 15", MessageReadCase::WrongArgs}},
    {"MeetingTimeOfSeventeenBytesIsRefused", [] { return meetingArgs(meeting.toByteArray() + '\0'); },
     readAs<SetMeetingDateTimeDurationRequest>(), true,
     "SetMeetingDateTimeDurationRequest[requestId()=0, m_textMessageId=-1, "
     "m_meetingDateTimeDuration.toDebugString()=DateTimeDuration[Null]]",
     {"Wrong serializedForm.length() 17", MessageReadCase::WrongArgs}},
    {"IssueTypeZeroBecomesTask",
     items([](ArgList &a) { a.addInt32(5); a.addInt64(77); a.addInt8(0); }),
     readAs<SetIssueTypeRequest>(), false,
     "SetIssueTypeRequest[requestId()=5, m_textMessageId=77, m_issueType.name()=Task]", {"Unexpected value: 0"}},
    {"IssueStatusSixBecomesBacklog",
     items([](ArgList &a) { a.addInt32(5); a.addInt64(77); a.addInt8(6); }),
     readAs<SetIssueStatusRequest>(), false,
     "SetIssueStatusRequest[requestId()=5, m_textMessageId=77, m_issueStatus.name()=Backlog]",
     {"Unexpected value: 6"}},
    {"IssueStatusDone",
     items([](ArgList &a) { a.addInt32(5); a.addInt64(77); a.addInt8(5); }),
     readAs<SetIssueStatusRequest>(), false,
     "SetIssueStatusRequest[requestId()=5, m_textMessageId=77, m_issueStatus.name()=Done]", {}},
    {"PriorityMinusOneBecomesNormal",
     items([](ArgList &a) { a.addInt32(5); a.addInt64(77); a.addInt8(-1); }),
     readAs<SetTextMessagePriorityRequest>(), false,
     "SetTextMessagePriorityRequest[requestId()=5, m_textMessageId=77, m_textMessagePriority.name()=Normal]",
     {"Unexpected value: -1"}},
    {"PriorityWithoutValueIsRefused",
     items([](ArgList &a) { a.addInt32(5); a.addInt64(77); }),
     readAs<SetTextMessagePriorityRequest>(), true,
     "SetTextMessagePriorityRequest[requestId()=0, m_textMessageId=-1, m_textMessagePriority.name()=Normal]",
     {MessageReadCase::WrongArgs}},
    {"MessageTypeAsInt8IsRefused",
     items([](ArgList &a) { a.addInt32(5); a.addInt64(77); a.addInt8(1); }),
     readAs<SetTextMessageTypeRequest>(), true,
     "SetTextMessageTypeRequest[requestId()=0, m_textMessageId=-1, m_textMessageType.name()=Regular]",
     {MessageReadCase::WrongArgs}},
    {"MessageTypeOneBecomesRegular",
     items([](ArgList &a) { a.addInt32(5); a.addInt64(77); a.addInt16(1); }),
     readAs<SetTextMessageTypeRequest>(), false,
     "SetTextMessageTypeRequest[requestId()=5, m_textMessageId=77, m_textMessageType.name()=Regular]",
     {"Unexpected value: 1"}},
    {"TextMessageIdAsInt32IsRefused",
     items([](ArgList &a) { a.addInt32(5); a.addInt32(77); a.addInt16(256); }),
     readAs<SetTextMessageTypeRequest>(), true,
     "SetTextMessageTypeRequest[requestId()=0, m_textMessageId=-1, m_textMessageType.name()=Regular]",
     {MessageReadCase::WrongArgs}},
    {"EmptyReactionIsAccepted",
     items([](ArgList &a) { a.addInt32(5); a.addInt64(77); a.addString(QString()); }),
     readAs<SetTextMessageUserReactionRequest>(), false,
     "SetTextMessageUserReactionRequest[m_requestId=5, m_textMessageId=77, m_reactionUnicodeText=]", {}},
    {"MissingReactionLogsTheReaderTextAlone",
     items([](ArgList &a) { a.addInt32(5); a.addInt64(77); }),
     readAs<SetTextMessageUserReactionRequest>(), true,
     "SetTextMessageUserReactionRequest[m_requestId=0, m_textMessageId=-1, m_reactionUnicodeText=]",
     {"\"Cannot read QString by index 2\""}},
    {"ResponseWithUnreadableErrorIsNoError",
     items([](ArgList &a) { a.addInt32(5); a.addByteArray(QByteArray(1, '\xff')); }),
     readAs<SetTextMessageUserReactionResponse>(), false,
     "SetTextMessageUserReactionResponse[requestId()=5, error()=" + noError + "]",
     {"Invalid serializedResponseError"}},
    {"ResponseWithoutErrorItemIsRefused",
     items([](ArgList &a) { a.addInt32(5); }),
     readAs<SetTextMessageTypeResponse>(), true, "SetTextMessageTypeResponse[Null]", {MessageReadCase::WrongArgs}},
};

INSTANTIATE_TEST_SUITE_P(TextMessageProperties, MessageReadTest, testing::ValuesIn(textMessagePropertyReadCases),
                         MessageReadTest::name);

const QList<MessageTextCase> textMessagePropertyTextCases = {
    {"IssueStatusRequest", [] { return new SetIssueStatusRequest(5, 77, IssueStatus::Done); },
     "SetIssueStatusRequest[requestId()=5, m_textMessageId=77, m_issueStatus.name()=Done]"},
    {"NullRequestPrintsItsFields", [] { return new SetTextMessagePriorityRequest(); },
     "SetTextMessagePriorityRequest[requestId()=0, m_textMessageId=-1, m_textMessagePriority.name()=Normal]"},
    {"NullIssueTypeRequest", [] { return new SetIssueTypeRequest(); },
     "SetIssueTypeRequest[requestId()=0, m_textMessageId=-1, m_issueType.name()=Task]"},
    {"NullReactionRequestNamesItsRequestIdField", [] { return new SetTextMessageUserReactionRequest(); },
     "SetTextMessageUserReactionRequest[m_requestId=0, m_textMessageId=-1, m_reactionUnicodeText=]"},
    {"ResponseWithoutError", [] { return new SetTextMessageTypeResponse(5, ResponseError()); },
     "SetTextMessageTypeResponse[requestId()=5, error()=" + noError + "]"},
    {"NullResponse", [] { return new SetTextMessageTypeResponse(); }, "SetTextMessageTypeResponse[Null]"},
};

INSTANTIATE_TEST_SUITE_P(TextMessageProperties, MessageTextTest, testing::ValuesIn(textMessagePropertyTextCases),
                         MessageTextTest::name);

TEST(TextMessagePropertyWireTest, MeetingTypeTravelsAsInt16Value512)
{
    const ArgList args = SetTextMessageTypeRequest(5, 77, TextMessageType::Meeting).toArgs();
    ASSERT_EQ(args.count(), 3);
    qint16 value = 0;
    ASSERT_TRUE(args.getInt16(2, &value));
    EXPECT_EQ(value, 512);
}

TEST(TextMessagePropertyWireTest, MeetingTimeTravelsAsItsSixteenBytes)
{
    const ArgList args = SetMeetingDateTimeDurationRequest(5, 77, meeting).toArgs();
    QByteArray bytes;
    ASSERT_TRUE(args.getByteArray(2, &bytes));
    EXPECT_EQ(bytes, meeting.toByteArray());
    EXPECT_EQ(bytes.size(), 16);
}

TEST(TextMessagePropertyWireTest, ErrorRepliesAreBuiltForEveryRequest)
{
    const ResponseError error = ResponseError::commonError(QStringLiteral("Not found"));
    const QList<std::function<Request *()>> requests = {
        [] { return new SetMeetingDateTimeDurationRequest(1, 2, meeting); },
        [] { return new SetIssueTypeRequest(1, 2, IssueType::Bug); },
        [] { return new SetIssueStatusRequest(1, 2, IssueStatus::ToDo); },
        [] { return new SetTextMessagePriorityRequest(1, 2, TextMessagePriority::Low); },
        [] { return new SetTextMessageTypeRequest(1, 2, TextMessageType::Issue); },
        [] { return new SetTextMessageUserReactionRequest(1, 2, QStringLiteral("+1")); },
    };
    for (const auto &make : requests) {
        const std::unique_ptr<Request> request(make());
        const QSharedPointer<Response> response = Response::create(*request, error);
        ASSERT_FALSE(response.isNull()) << request->type().name().toStdString();
        EXPECT_EQ(response->type().value(), request->type().value() + 1);
        EXPECT_EQ(response->requestId(), 1);
        EXPECT_EQ(response->error().errorText(), QStringLiteral("Not found"));
    }
}

} // namespace
