/*
 * Checks how invite messages are read from argument lists, how their fields survive a round trip,
 * and how a refused request gets its response. In the table, a missing or mistyped item gives a
 * null message and the wrongArgs line, while an extra item at the end is accepted. An error item
 * that does not parse is treated differently: the response stays valid, shows no error, and a
 * critical line is logged.
 */
#include "core/Request.h"
#include "messages/invites/AcceptInviteRequest.h"
#include "messages/invites/AcceptInviteResponse.h"
#include "messages/invites/DeclineInviteRequest.h"
#include "messages/invites/DeclineInviteResponse.h"
#include "messages/invites/InviteAcceptedEvent.h"
#include "messages/invites/InviteDeclinedEvent.h"
#include "messages/invites/InviteReceivedEvent.h"
#include "messages/invites/SendInviteRequest.h"
#include "messages/invites/SendInviteResponse.h"

#include "MessageReadCase.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

// The three layouts: requests (Int32, Int64, Int64), responses (Int32, ByteArray), events (Int64, Int64).
INSTANTIATE_TEST_SUITE_P(
    Invites, MessageReadTest,
    testing::Values(
        MessageReadCase{"SendRequestNamesTheRecipient", readAs<SendInviteRequest>(),
                        Items().int32(12).int64(3).int64(8), false,
                        "SendInviteRequest[requestId()=12, m_roomId=3, m_recipientUserId=8]", {}},
        MessageReadCase{"AcceptRequestNamesTheSender", readAs<AcceptInviteRequest>(),
                        Items().int32(12).int64(3).int64(8).int32(1), false,
                        "AcceptInviteRequest[requestId()=12, m_roomId=3, m_senderUserId=8]", {}},
        MessageReadCase{"DeclineRequestNamesTheSender", readAs<DeclineInviteRequest>(),
                        Items().int32(12).int64(3).int64(8), false,
                        "DeclineInviteRequest[requestId()=12, m_roomId=3, m_senderUserId=8]", {}},
        MessageReadCase{"RequestWithAnInt64RequestId", readAs<SendInviteRequest>(),
                        Items().int64(12).int64(3).int64(8), true, "SendInviteRequest[Null]", {wrongArgs}},
        MessageReadCase{"RequestWithoutTheOtherUser", readAs<DeclineInviteRequest>(), Items().int32(12).int64(3),
                        true, "DeclineInviteRequest[Null]", {wrongArgs}},
        MessageReadCase{"ResponseWithAnEmptyErrorItem", readAs<SendInviteResponse>(), Items().int32(12).bytes({}),
                        false, "SendInviteResponse[requestId()=12, " + noErrorField + "]", {}},
        MessageReadCase{"ResponseWithAnErrorThatDoesNotParse", readAs<AcceptInviteResponse>(),
                        Items().int32(12).bytes("\xff"), false, "AcceptInviteResponse[requestId()=12, " + noErrorField + "]",
                        {"Invalid serializedResponseError"}},
        MessageReadCase{"ResponseWithOnlyTheRequestId", readAs<DeclineInviteResponse>(), Items().int32(12), true,
                        "DeclineInviteResponse[Null]", {wrongArgs}},
        MessageReadCase{"ReceivedEventNamesTheSender", readAs<InviteReceivedEvent>(), Items().int64(3).int64(5),
                        false, "InviteReceivedEvent[m_roomId=3, m_senderUserId=5]", {}},
        MessageReadCase{"AcceptedEventNamesTheRecipient", readAs<InviteAcceptedEvent>(),
                        Items().int64(3).int64(8), false, "InviteAcceptedEvent[m_roomId=3, m_recipientUserId=8]",
                        {}},
        MessageReadCase{"DeclinedEventNamesTheRecipient", readAs<InviteDeclinedEvent>(),
                        Items().int64(3).int64(8), false, "InviteDeclinedEvent[m_roomId=3, m_recipientUserId=8]",
                        {}},
        MessageReadCase{"EventWithARequestIdInFront", readAs<InviteDeclinedEvent>(),
                        Items().int32(12).int64(3).int64(8), true, "InviteDeclinedEvent[Null]", {wrongArgs}}),
    rowName<MessageReadCase>);

// The table above feeds hand-made lists to fromArgs; this test adds toArgs and the getters. Both
// are needed, since a round trip alone would not notice two fields swapped in the same way on
// writing and reading.
TEST(InviteMessagesTest, FieldsReadBackInTheirPlaces)
{
    // Three different numbers are used, so a getter that returned the wrong field would show.
    const SendInviteRequest send = SendInviteRequest::fromArgs(SendInviteRequest(12, 3, 8).toArgs());
    EXPECT_EQ(send.requestId(), 12);
    EXPECT_EQ(send.roomId(), 3);
    EXPECT_EQ(send.recipientUserId(), 8);
    const InviteReceivedEvent received = InviteReceivedEvent::fromArgs(InviteReceivedEvent(3, 5).toArgs());
    EXPECT_EQ(received.roomId(), 3);
    EXPECT_EQ(received.senderUserId(), 5);
    // An event starts with the room id and carries no request id, so it must count neither as a
    // request nor as a response.
    EXPECT_FALSE(received.isRequest());
    EXPECT_FALSE(received.isResponse());
}

// Response::create looks at nothing but the type and the id of the request.
class RefusedRequest final : public Request
{
public:
    // Takes the type from the caller, so the object can pose as any request without having that
    // request's fields.
    RefusedRequest(NetworkMessageType type, qint32 requestId) : Request(type, requestId) {}
    // Adds nothing to the head, so no room or user id is available from here.
    ArgList toArgs() const override { return headArgs(); }
    QString toString() const override { return QStringLiteral("RefusedRequest"); }
};

// Follows a refusal from the request type to the finished response: the type selects
// SendInviteResponse, and both the id 12 and the error must reappear in its text.
TEST(InviteMessagesTest, RefusedSendRequestIsAnsweredWithItsResponse)
{
    const ResponseError error = ResponseError::commonError(QStringLiteral("Invitations are not supported"));
    // The request is a temporary that is gone after this statement, so the checks below rely on
    // the response alone.
    const QSharedPointer<Response> response =
        Response::create(RefusedRequest(NetworkMessageType::SendInviteRequest, 12), error);
    // ASSERT stops the test here, because the next lines dereference the pointer.
    ASSERT_FALSE(response.isNull());
    EXPECT_EQ(response->type(), NetworkMessageType::SendInviteResponse);
    // Comparing the whole text covers the class, the request id, the error code set by commonError
    // and the error text in one step.
    EXPECT_EQ(response->toString(), QStringLiteral("SendInviteResponse[requestId()=12, error()=ResponseError["
                                                   "m_errorCode.name()=CommonError, m_errorText=Invitations are not "
                                                   "supported]]"));
}

} // namespace
