/*
 * Checks how call messages are read from argument lists, printed as text and written back. Most of
 * the coverage is a table fed to the shared MessageReadTest, where a row gives a reader, its input
 * items and the expected null state, text and log lines. The separate tests cover what such a row
 * does not express: the exact items written, the values held by default-constructed messages, and
 * the getters after a read.
 */
#include "messages/calls/AcceptCallRequest.h"
#include "messages/calls/AcceptCallResponse.h"
#include "messages/calls/CallAcceptedEvent.h"
#include "messages/calls/CallEndReason.h"
#include "messages/calls/CallEndedEvent.h"
#include "messages/calls/EndCallRequest.h"
#include "messages/calls/EndCallResponse.h"
#include "messages/calls/IncomingCallEvent.h"
#include "serialization/ArgList.h"

#include "LogCapture.h"
#include "MessageReadCase.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

// Ten hex digits give five bytes, the first of them zero. An id cut at a zero byte, as a C string
// would be, would come out empty and fail the rows that expect 00c0ffee10 in the text.
const QByteArray signalledCallId = QByteArray::fromHex("00c0ffee10");

// The rows fix how strict reading is. A missing or mistyped item gives a null message and the
// wrongArgs line: a call id sent as a string, or an end reason sent as int32 although its value 1
// would fit in a byte. A surplus item is ignored, as with the int64 after the call id in
// AcceptCall. Content is judged more mildly than type: an error slot holding the byte ff, or an
// end reason of 7 or -1, still gives a usable message, with a log line and a fallback value.
// Fields a row leaves out take their defaults from MessageReadCase.
INSTANTIATE_TEST_SUITE_P(CallSignalling, MessageReadTest, testing::Values(
    MessageReadCase{.name = "EndCall", .read = readAs<EndCallRequest>(), .args = Items().int32(3).bytes(signalledCallId),
                    .text = "EndCallRequest[requestId()=3, m_callId=00c0ffee10]", .check = LogCheck::AllLevels},
    MessageReadCase{.name = "EndCallWithStringCallId", .read = readAs<EndCallRequest>(),
                    .args = Items().int32(3).string("00c0ffee10"), .isNull = true, .text = "EndCallRequest[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "AcceptCallThirdItemIgnored", .read = readAs<AcceptCallRequest>(),
                    .args = Items().int32(4).bytes(signalledCallId).int64(1),
                    .text = "AcceptCallRequest[requestId()=4, m_callId=00c0ffee10]", .check = LogCheck::AllLevels},
    MessageReadCase{.name = "AcceptCallWithoutCallId", .read = readAs<AcceptCallRequest>(), .args = Items().int32(4),
                    .isNull = true, .text = "AcceptCallRequest[Null]", .lines = {wrongArgs},
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "AcceptResponseEmptyErrorSlot", .read = readAs<AcceptCallResponse>(),
                    .args = Items().int32(4).bytes(QByteArray()),
                    .text = "AcceptCallResponse[requestId()=4, error()=" + noErrorText + "]", .check = LogCheck::AllLevels},
    MessageReadCase{.name = "AcceptResponseMalformedErrorSlot", .read = readAs<AcceptCallResponse>(),
                    .args = Items().int32(4).bytes(QByteArray::fromHex("ff")),
                    .text = "AcceptCallResponse[requestId()=4, error()=" + noErrorText + "]",
                    .lines = {"Invalid serializedResponseError"}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "EndResponseWithoutErrorSlot", .read = readAs<EndCallResponse>(), .args = Items().int32(4),
                    .isNull = true, .text = "EndCallResponse[Null]", .lines = {wrongArgs},
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "IncomingCall", .read = readAs<IncomingCallEvent>(),
                    .args = Items().bytes(signalledCallId).int64(8).int64(12),
                    .text = "IncomingCallEvent[m_callId=00c0ffee10, m_roomId=8, m_callerUserId=12]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "IncomingCallWithTwoItems", .read = readAs<IncomingCallEvent>(),
                    .args = Items().bytes(signalledCallId).int64(8), .isNull = true, .text = "IncomingCallEvent[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "CallAccepted", .read = readAs<CallAcceptedEvent>(), .args = Items().bytes(signalledCallId),
                    .text = "CallAcceptedEvent[m_callId=00c0ffee10]", .check = LogCheck::AllLevels},
    MessageReadCase{.name = "CallAcceptedEmpty", .read = readAs<CallAcceptedEvent>(), .args = Items(), .isNull = true,
                    .text = "CallAcceptedEvent[Null]", .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "CallEndedAnsweredElsewhere", .read = readAs<CallEndedEvent>(),
                    .args = Items().bytes(signalledCallId).int8(4),
                    .text = "CallEndedEvent[m_callId=00c0ffee10, m_reason=AnsweredElsewhere]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "CallEndedReasonSeven", .read = readAs<CallEndedEvent>(),
                    .args = Items().bytes(signalledCallId).int8(7),
                    .text = "CallEndedEvent[m_callId=00c0ffee10, m_reason=Failed]",
                    .lines = {"Unexpected CallEndReason value: 7"}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "CallEndedReasonMinusOne", .read = readAs<CallEndedEvent>(),
                    .args = Items().bytes(signalledCallId).int8(-1),
                    .text = "CallEndedEvent[m_callId=00c0ffee10, m_reason=Failed]",
                    .lines = {"Unexpected CallEndReason value: -1"}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "CallEndedReasonAsInt32", .read = readAs<CallEndedEvent>(),
                    .args = Items().bytes(signalledCallId).int32(1), .isNull = true, .text = "CallEndedEvent[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels}),
    rowName<MessageReadCase>);

// The expected list spells out int8(4) instead of relying on the round trip alone, because writer
// and reader could change together and still agree with each other. Renumbering AnsweredElsewhere
// therefore fails here even if reading back still works.
TEST(CallSignallingMessagesTest, CallEndedWritesTheReasonAsOneSignedByte)
{
    const CallEndedEvent event(signalledCallId, CallEndReason::AnsweredElsewhere);
    EXPECT_EQ(event.toArgs(), ArgList(Items().bytes(signalledCallId).int8(4)));
    const CallEndedEvent read = CallEndedEvent::fromArgs(event.toArgs());
    EXPECT_EQ(read.reason(), CallEndReason::AnsweredElsewhere);
    EXPECT_EQ(read.callId(), signalledCallId);
}

// Getters may be called on a null message and give neutral values: an empty call id and zero for
// numeric ids. The default end reason is Failed, the same value that an unknown reason byte is
// read as, so the reason alone does not tell a null event from one with an unknown reason.
TEST(CallSignallingMessagesTest, NullMessagesHoldTheirDefaults)
{
    EXPECT_TRUE(CallEndedEvent().callId().isEmpty());
    EXPECT_EQ(CallEndedEvent().reason(), CallEndReason::Failed);
    EXPECT_EQ(IncomingCallEvent().roomId(), 0);
    EXPECT_EQ(IncomingCallEvent().callerUserId(), 0);
    EXPECT_EQ(EndCallRequest().requestId(), 0);
    EXPECT_TRUE(AcceptCallRequest().callId().isEmpty());
    // An event is neither a request nor a response, so both queries have to be false.
    EXPECT_FALSE(CallEndedEvent().isRequest());
    EXPECT_FALSE(CallEndedEvent().isResponse());
}

// Room id and caller id are neighbouring int64 items, so swapping them would pass the type checks.
// The distinct values 8 and 12 make such a swap visible.
TEST(CallSignallingMessagesTest, RequestsAndEventsKeepTheValuesRead)
{
    const EndCallRequest end = EndCallRequest::fromArgs(Items().int32(3).bytes(signalledCallId));
    EXPECT_EQ(end.requestId(), 3);
    EXPECT_EQ(end.callId(), signalledCallId);
    const IncomingCallEvent incoming = IncomingCallEvent::fromArgs(Items().bytes(signalledCallId).int64(8).int64(12));
    EXPECT_EQ(incoming.roomId(), 8);
    EXPECT_EQ(incoming.callerUserId(), 12);
}

} // namespace
