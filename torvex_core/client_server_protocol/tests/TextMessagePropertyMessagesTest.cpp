/*
 * Checks the requests that change one property of a text message, and some of their responses, at
 * the level of single wire items. One table feeds item lists to the readers and compares the debug
 * text and log lines, and a second one prints messages built directly. The remaining tests look at
 * the items that toArgs() writes and at the error replies that Response::create() builds from a
 * request. Both tables depend on the same debug labels, so a changed label has to be updated in
 * each.
 */
#include "messages/text_message_properties/SetIssueStatusRequest.h"
#include "messages/text_message_properties/SetIssueTypeRequest.h"
#include "messages/text_message_properties/SetMeetingDateTimeDurationRequest.h"
#include "messages/text_message_properties/SetTextMessagePriorityRequest.h"
#include "messages/text_message_properties/SetTextMessageTypeRequest.h"
#include "messages/text_message_properties/SetTextMessageTypeResponse.h"
#include "messages/text_message_properties/SetTextMessageUserReactionRequest.h"
#include "messages/text_message_properties/SetTextMessageUserReactionResponse.h"

#include "MessageReadCase.h"

using namespace client_server_protocol;

namespace {

const DateTimeDuration meeting(1765800000000, 5400000);

// The duration is passed as ready made bytes, so rows can change the sixteen that DateTimeDuration
// writes: left(15) drops the last one, and adding a zero char appends one, giving 17.
ArgList meetingArgs(const QByteArray &durationBytes)
{
    ArgList args;
    args.addInt32(5);
    args.addInt64(77);
    args.addByteArray(durationBytes);
    return args;
}

// The bool is true when the items must be refused, and a refused request then prints request id 0
// and text message id -1. Unknown numbers of the right type are kept with a fallback and a log
// line: issue type 0 becomes Task, status 6 Backlog, priority -1 Normal and message type 1
// Regular. A message type sent as int8 is refused. Empty meeting bytes log the general line alone,
// while 15 or 17 bytes log their length first. An error item that cannot be decoded counts as no
// error, but a missing one is refused.
const QList<MessageReadCase> textMessagePropertyReadCases = {
    {"MeetingTimeOfSixteenBytesIsRead", readAs<SetMeetingDateTimeDurationRequest>(),
     meetingArgs(meeting.toByteArray()), false,
     "SetMeetingDateTimeDurationRequest[requestId()=5, m_textMessageId=77, m_meetingDateTimeDuration.toDebugString()="
         + meeting.toDebugString() + "]",
     {}},
    {"EmptyMeetingTimeIsRefusedThoughWellTyped", readAs<SetMeetingDateTimeDurationRequest>(),
     meetingArgs(QByteArray()), true,
     "SetMeetingDateTimeDurationRequest[requestId()=0, m_textMessageId=-1, "
     "m_meetingDateTimeDuration.toDebugString()=DateTimeDuration[Null]]",
     {wrongArgs}},
    {"MeetingTimeOfFifteenBytesIsRefused", readAs<SetMeetingDateTimeDurationRequest>(),
     meetingArgs(meeting.toByteArray().left(15)), true,
     "SetMeetingDateTimeDurationRequest[requestId()=0, m_textMessageId=-1, "
     "m_meetingDateTimeDuration.toDebugString()=DateTimeDuration[Null]]",
     {"Wrong serializedForm.length() 15", wrongArgs}},
    {"MeetingTimeOfSeventeenBytesIsRefused", readAs<SetMeetingDateTimeDurationRequest>(),
     meetingArgs(meeting.toByteArray() + '\0'), true,
     "SetMeetingDateTimeDurationRequest[requestId()=0, m_textMessageId=-1, "
     "m_meetingDateTimeDuration.toDebugString()=DateTimeDuration[Null]]",
     {"Wrong serializedForm.length() 17", wrongArgs}},
    {"IssueTypeZeroBecomesTask",
     readAs<SetIssueTypeRequest>(),
     Items().int32(5).int64(77).int8(0), false,
     "SetIssueTypeRequest[requestId()=5, m_textMessageId=77, m_issueType.name()=Task]", {"Unexpected value: 0"}},
    {"IssueStatusSixBecomesBacklog",
     readAs<SetIssueStatusRequest>(),
     Items().int32(5).int64(77).int8(6), false,
     "SetIssueStatusRequest[requestId()=5, m_textMessageId=77, m_issueStatus.name()=Backlog]",
     {"Unexpected value: 6"}},
    {"IssueStatusDone",
     readAs<SetIssueStatusRequest>(),
     Items().int32(5).int64(77).int8(5), false,
     "SetIssueStatusRequest[requestId()=5, m_textMessageId=77, m_issueStatus.name()=Done]", {}},
    {"PriorityMinusOneBecomesNormal",
     readAs<SetTextMessagePriorityRequest>(),
     Items().int32(5).int64(77).int8(-1), false,
     "SetTextMessagePriorityRequest[requestId()=5, m_textMessageId=77, m_textMessagePriority.name()=Normal]",
     {"Unexpected value: -1"}},
    {"PriorityWithoutValueIsRefused",
     readAs<SetTextMessagePriorityRequest>(),
     Items().int32(5).int64(77), true,
     "SetTextMessagePriorityRequest[requestId()=0, m_textMessageId=-1, m_textMessagePriority.name()=Normal]",
     {wrongArgs}},
    {"MessageTypeAsInt8IsRefused",
     readAs<SetTextMessageTypeRequest>(),
     Items().int32(5).int64(77).int8(1), true,
     "SetTextMessageTypeRequest[requestId()=0, m_textMessageId=-1, m_textMessageType.name()=Regular]",
     {wrongArgs}},
    {"MessageTypeOneBecomesRegular",
     readAs<SetTextMessageTypeRequest>(),
     Items().int32(5).int64(77).int16(1), false,
     "SetTextMessageTypeRequest[requestId()=5, m_textMessageId=77, m_textMessageType.name()=Regular]",
     {"Unexpected value: 1"}},
    {"TextMessageIdAsInt32IsRefused",
     readAs<SetTextMessageTypeRequest>(),
     Items().int32(5).int32(77).int16(256), true,
     "SetTextMessageTypeRequest[requestId()=0, m_textMessageId=-1, m_textMessageType.name()=Regular]",
     {wrongArgs}},
    {"EmptyReactionIsAccepted",
     readAs<SetTextMessageUserReactionRequest>(),
     Items().int32(5).int64(77).string(QString()), false,
     "SetTextMessageUserReactionRequest[m_requestId=5, m_textMessageId=77, m_reactionUnicodeText=]", {}},
    {"MissingReactionLogsTheReaderTextAlone",
     readAs<SetTextMessageUserReactionRequest>(),
     Items().int32(5).int64(77), true,
     "SetTextMessageUserReactionRequest[m_requestId=0, m_textMessageId=-1, m_reactionUnicodeText=]",
     {"\"Cannot read QString by index 2\""}},
    {"ResponseWithUnreadableErrorIsNoError",
     readAs<SetTextMessageUserReactionResponse>(),
     Items().int32(5).bytes(QByteArray(1, '\xff')), false,
     "SetTextMessageUserReactionResponse[requestId()=5, error()=" + noErrorText + "]",
     {"Invalid serializedResponseError"}},
    {"ResponseWithoutErrorItemIsRefused",
     readAs<SetTextMessageTypeResponse>(),
     Items().int32(5), true, "SetTextMessageTypeResponse[Null]", {wrongArgs}},
};

INSTANTIATE_TEST_SUITE_P(TextMessageProperties, MessageReadTest, testing::ValuesIn(textMessagePropertyReadCases),
                         rowName<MessageReadCase>);

// A null response prints Null, but the null requests here print their default fields, so the text
// message id of -1 is visible. The reaction request labels its id m_requestId where the others
// print requestId().
const QList<MessageTextCase> textMessagePropertyTextCases = {
    {"IssueStatusRequest", std::make_shared<SetIssueStatusRequest>(5, 77, IssueStatus::Done),
     "SetIssueStatusRequest[requestId()=5, m_textMessageId=77, m_issueStatus.name()=Done]"},
    {"NullRequestPrintsItsFields", std::make_shared<SetTextMessagePriorityRequest>(),
     "SetTextMessagePriorityRequest[requestId()=0, m_textMessageId=-1, m_textMessagePriority.name()=Normal]"},
    {"NullIssueTypeRequest", std::make_shared<SetIssueTypeRequest>(),
     "SetIssueTypeRequest[requestId()=0, m_textMessageId=-1, m_issueType.name()=Task]"},
    {"NullReactionRequestNamesItsRequestIdField", std::make_shared<SetTextMessageUserReactionRequest>(),
     "SetTextMessageUserReactionRequest[m_requestId=0, m_textMessageId=-1, m_reactionUnicodeText=]"},
    {"ResponseWithoutError", std::make_shared<SetTextMessageTypeResponse>(5, ResponseError()),
     "SetTextMessageTypeResponse[requestId()=5, error()=" + noErrorText + "]"},
    {"NullResponse", std::make_shared<SetTextMessageTypeResponse>(), "SetTextMessageTypeResponse[Null]"},
};

INSTANTIATE_TEST_SUITE_P(TextMessageProperties, MessageTextTest, testing::ValuesIn(textMessagePropertyTextCases),
                         rowName<MessageTextCase>);

// Item 2 is the type, after the request id and the text message id. Its width matters, because 512
// does not fit in an int8 and the reader refuses a type sent as one.
TEST(TextMessagePropertyWireTest, MeetingTypeTravelsAsInt16Value512)
{
    const ArgList args = SetTextMessageTypeRequest(5, 77, TextMessageType::Meeting).toArgs();
    ASSERT_EQ(args.count(), 3);
    qint16 value = 0;
    ASSERT_TRUE(args.getInt16(2, &value));
    EXPECT_EQ(value, 512);
}

// The length is checked as well as the content, since the reader refuses the shorter and longer
// forms that the read table tries.
TEST(TextMessagePropertyWireTest, MeetingTimeTravelsAsItsSixteenBytes)
{
    const ArgList args = SetMeetingDateTimeDurationRequest(5, 77, meeting).toArgs();
    QByteArray bytes;
    ASSERT_TRUE(args.getByteArray(2, &bytes));
    EXPECT_EQ(bytes, meeting.toByteArray());
    EXPECT_EQ(bytes.size(), 16);
}

// Builds an error reply for one request of each kind. The list is written by hand, so a new
// request type is covered only once it is added here. Entries are factories, so each pass of the
// loop makes its own request, which the unique_ptr deletes at the end of the pass.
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
        // A null pointer must end the test here, because the lines below dereference the response.
        // The streamed name tells which request failed.
        ASSERT_FALSE(response.isNull()) << request->type().name().toStdString();
        // A response type has the number of its request type plus one, so a new pair needs
        // neighbouring values.
        EXPECT_EQ(response->type().value(), request->type().value() + 1);
        EXPECT_EQ(response->requestId(), 1);
        EXPECT_EQ(response->error().errorText(), QStringLiteral("Not found"));
    }
}

} // namespace
